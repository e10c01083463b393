/*
 * Writes advert markers into the settings store from button presses. Each button has its own flag,
 * which Raise clears after writing 1, so pressing again writes nothing until Reset sets the flags
 * and puts the markers back to 0. Awake resets too, so earlier markers do not carry over.
 */
#include "ads/ads_check.h"

#include "ads/AdMarkerKeys.h"
#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"

namespace df {

void ads_check::Awake() {
    Reset();
}

void ads_check::Reset() {
    ovia_bool = true;
    heyzap_bool = true;
    chartboost_bool = true;
    SettingsStore& store = engine().settings();
    SettingsStore::WriteGroup markers(store);
    store.SetInt(AdMarkerKeys::kGameover, 0);
    store.SetInt(AdMarkerKeys::kClear, 0);
    store.SetInt(AdMarkerKeys::kPause, 0);
}

void ads_check::Raise(bool& flag, const char* key) {
    if (!flag) {
        return;
    }
    engine().settings().SetInt(key, 1);
    flag = false;
}

void ads_check::On_Button(const std::string& text) {
    if (text == "Ovia") {
        Raise(ovia_bool, AdMarkerKeys::kGameover);
    } else if (text == "Vungle") {
        Raise(heyzap_bool, AdMarkerKeys::kGameover);
    } else if (text == "Chartboost") {
        Raise(chartboost_bool, AdMarkerKeys::kPause);
    } else if (text == "Reset") {
        Reset();
    }
}

}  // namespace df

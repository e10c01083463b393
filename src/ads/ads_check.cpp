#include "ads/ads_check.h"

#include "platform/engine/Engine.h"
#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"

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
    ProgressKeys::Set(store, ProgressKeys::kAdssGameover, 0);
    ProgressKeys::Set(store, ProgressKeys::kAdssClear, 0);
    ProgressKeys::Set(store, ProgressKeys::kAdssPause, 0);
}

void ads_check::Raise(bool& flag, ProgressKeys::IntKey key) {
    if (!flag) {
        return;
    }
    ProgressKeys::Set(engine().settings(), key, 1);
    flag = false;
}

void ads_check::On_Button(const std::string& text) {
    if (text == "Ovia") {
        Raise(ovia_bool, ProgressKeys::kAdssGameover);
    } else if (text == "Vungle") {
        Raise(heyzap_bool, ProgressKeys::kAdssGameover);
    } else if (text == "Chartboost") {
        Raise(chartboost_bool, ProgressKeys::kAdssPause);
    } else if (text == "Reset") {
        Reset();
    }
}

}  // namespace df

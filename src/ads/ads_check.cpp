#include "ads/ads_check.h"

#include "platform/core/Engine.h"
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
    store.SetInt("adss_gameover", 0);
    store.SetInt("adss_clear", 0);
    store.SetInt("adss_pause", 0);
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
        Raise(ovia_bool, "adss_gameover");
    } else if (text == "Vungle") {
        Raise(heyzap_bool, "adss_gameover");
    } else if (text == "Chartboost") {
        Raise(chartboost_bool, "adss_pause");
    } else if (text == "Reset") {
        Reset();
    }
}

}  // namespace df

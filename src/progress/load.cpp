#include "progress/load.h"

#include "ads/AdManager.h"
#include "platform/engine/Engine.h"

namespace df {

void load::Awake() {
    RegisterOperation("LoadAd", [this] { LoadAd(); });
    RegisterOperation("LoadScene", [this] { LoadScene(); });
    Invoke("LoadAd", kAdDelay);
    Invoke("LoadScene", kSceneDelay);
}

void load::LoadAd() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        return;  // a scene run on its own, without the start-up adverts
    }
    ads->ShowInterstitial_SP();
    ads->ShowBanner();
}

void load::LoadScene() {
    engine().scenes().LoadScene(kMainMenuIndex);
}

void load::InitiaAds() {}

}  // namespace df

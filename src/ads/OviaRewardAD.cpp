#include "ads/OviaRewardAD.h"

#include "ads/AdManager.h"
#include "ads/RewardReceiver.h"
#include "platform/ads/VideoAdService.h"
#include "platform/engine/Engine.h"

namespace df {

void OviaRewardAD::Awake() {
    SetInstance(this);
}

void OviaRewardAD::Start() {
    engine().videoAds().Initialize(oviaAdID, false);
}

void OviaRewardAD::OnDestroy() {
    *self_ = nullptr;
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void OviaRewardAD::ShowRewardOviaAd() {
    VideoAdService& service = engine().videoAds();
    if (service.isShowing()) {
        return;
    }
    if (!service.IsReady()) {
        if (_gameManager) {
            _gameManager->NoVideoAvailable();  // a press that does nothing visible reads as broken
        }
        return;
    }
    service.Show("rewardedVideo",
                 [self = std::weak_ptr<OviaRewardAD*>(self_)](OviaAdresult result) {
                     if (auto alive = self.lock(); alive && *alive) {
                         (*alive)->HandleAdResult(result);
                     }
                 });
    // A video the player just sat through keeps unasked adverts away a while longer.
    if (AdManager* ads = AdManager::Instance()) {
        ads->AskedAdvertShown();
    }
}

void OviaRewardAD::HandleAdResult(OviaAdresult result) {
    if (!_gameManager) {
        return;  // no shot budget in this scene: nothing to grant or decline
    }
    switch (result) {
        case OviaAdresult::Finished:
            _gameManager->GetExtraShotWithWatchVideo();
            break;
        case OviaAdresult::Failed:
            // The player asked for a video and got none: the offer stays, with word why.
            _gameManager->NoVideoAvailable();
            break;
        case OviaAdresult::Skipped:
            _gameManager->VideoSkipped();  // the offer stays open, with word why
            break;
    }
}

void OviaRewardAD::ShowOviaAd(VideoAdService& service) {
    if (service.IsReady() && !service.isShowing()) {
        service.Show();
    }
}

void OviaRewardAD::ShowAd(VideoAdService& service) {
    ShowOviaAd(service);
}

}  // namespace df

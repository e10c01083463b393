#pragma once

#include <memory>
#include <string>

#include "ads/OviaAdresult.h"
#include "platform/core/Component.h"

namespace df {

class RewardReceiver;
class VideoAdService;

// Plays the video-advert service's rewarded video that buys the extra shot,
// and hands its result to the shot budget.
class OviaRewardAD : public Component {
  public:
    static OviaRewardAD* Instance() { return instance_; }
    static void SetInstance(OviaRewardAD* ad) { instance_ = ad; }

    // Scene values.
    std::string oviaAdID;
    RewardReceiver* _gameManager = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewardOviaAd();
    void HandleAdResult(OviaAdresult result);
    static void ShowOviaAd(VideoAdService& service);
    static void ShowAd(VideoAdService& service);

  private:
    static inline OviaRewardAD* instance_ = nullptr;
    // Lets a result that arrives after this copy is gone find nobody.
    std::shared_ptr<OviaRewardAD*> self_ = std::make_shared<OviaRewardAD*>(this);
};

}  // namespace df

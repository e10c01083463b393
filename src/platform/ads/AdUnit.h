#pragma once

#include <string>

#include "platform/ads/AdLoader.h"
#include "platform/ads/AdPlayback.h"

namespace df {

class AdRequest;
class AdsSdk;

// What every advert of the ads SDK shares: its unit identifier and its load.
// It registers with the SDK for as long as it lives, so the SDK never advances
// or draws an advert that is gone.
class AdUnit {
  public:
    AdUnit(AdsSdk& sdk, std::string unitId);
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& unitId() const { return unitId_; }
    AdLoader::State loadState() const { return loader_.state(); }
    int loadRequests() const { return loadRequests_; }

  protected:
    friend class AdsSdk;

    void RequestLoad(const AdRequest& request);
    // Raised between frames when a load ends.
    virtual void LoadEnded(bool loaded) = 0;
    // Raised between frames when this advert's full-screen showing ends.
    virtual void ShowEnded(AdPlayback::Outcome /*outcome*/) {}

    AdsSdk& sdk_;
    std::string unitId_;
    AdLoader loader_;
    int loadRequests_ = 0;
};

}  // namespace df

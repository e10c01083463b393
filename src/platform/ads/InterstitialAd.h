#pragma once

#include <string>

#include "platform/ads/FullScreenAd.h"

namespace df {

// A full-screen advert of the ads SDK, with a close button.
class InterstitialAd : public FullScreenAd {
  public:
    InterstitialAd(AdsSdk& sdk, std::string unitId);

    void LoadAd(const AdRequest& request);
};

}  // namespace df

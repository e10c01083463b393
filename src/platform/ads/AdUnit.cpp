/*
 * Registers an advert with its SDK for its whole lifetime, and counts load requests while starting
 * them in the SDK's mode.
 */
#include "platform/ads/AdUnit.h"

#include "platform/ads/AdsSdk.h"

namespace df {

AdUnit::AdUnit(AdsSdk& sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {
    sdk_.Register(this);
}

AdUnit::~AdUnit() {
    sdk_.Unregister(this);
}

void AdUnit::RequestLoad(const AdRequest& /*request*/) {
    ++loadRequests_;
    loader_.Request(sdk_.mode());
}

}  // namespace df

/*
 * Sums play time between adverts: once a section is cleared, the first passes immediately, later
 * ones from 120 seconds.
 */
#include "ads/AdvertCap.h"

namespace df {

void AdvertCap::Play(double seconds) {
    if (seconds > 0.0) {
        sinceLast_ += seconds;
    }
}

void AdvertCap::Shown() {
    anyShown_ = true;
    sinceLast_ = 0.0;
}

bool AdvertCap::Allows() const {
    return cleared_ && (!anyShown_ || sinceLast_ >= kGap);
}

}  // namespace df

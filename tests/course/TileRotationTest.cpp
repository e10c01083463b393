#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "course/TileRotation.h"

namespace df {
namespace {

TEST(TileRotation, StoresTheEngineAngleTruncatedToWholeDegrees) {
    struct Case {
        float degrees;
        int stored;
    };
    const Case cases[] = {
        {0.0f, 0},
        {90.0f, 90},
        {180.0f, 180},
        {270.0f, 270},
        // Quarter turns done in floating point can land a hair short; the file keeps 269.
        {std::nextafter(270.0f, 0.0f), 269},
        {269.99f, 269},
        {89.5f, 89},
        // The engine reports angles in [0, 360).
        {-90.0f, 270},
        {-180.0f, 180},
        {360.0f, 0},
        {450.0f, 90},
        {-0.0001f, 359},
        {-1e-9f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileRotationFromAngle(c.degrees), c.stored) << c.degrees;
    }
}

}  // namespace
}  // namespace df

/*
 * Turns a frame count into the windmill's angle and the gate's place, both cyclic. GateSpeed and
 * GateCovers build on the same phase as GateOffset, so the bar's motion and its cover agree at
 * each frame.
 */
#include "course/ObstacleMotion.h"

#include <cmath>

#include "course/CourseRules.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {

constexpr float kGateTravel = 0.25f;  // cells either side of the middle
constexpr float kBarHalf = 0.25f;     // half the bar's length, cells

float GatePhase(int frame) {
    // The second modulo lifts a negative remainder: with a period of 180, frame -1 gives 179.
    int inPeriod =
        ((frame % CourseRules::kGateFrames) + CourseRules::kGateFrames) % CourseRules::kGateFrames;
    return 2.0f * Mathf::kPi * static_cast<float>(inPeriod) / CourseRules::kGateFrames;
}

}  // namespace

float ObstacleMotion::WindmillDegrees(int frame) {
    int inTurn = ((frame % CourseRules::kWindmillTurnFrames) + CourseRules::kWindmillTurnFrames) %
                 CourseRules::kWindmillTurnFrames;
    return 360.0f * static_cast<float>(inTurn) / CourseRules::kWindmillTurnFrames;
}

float ObstacleMotion::WindmillSpin() {
    return 360.0f / (CourseRules::kWindmillTurnFrames * kFrameSeconds);
}

float ObstacleMotion::GateOffset(int frame) {
    return -kGateTravel * std::cos(GatePhase(frame));
}

// The time derivative of GateOffset: zero at both ends of the travel, fastest at the middle.
// Change the two together.
float ObstacleMotion::GateSpeed(int frame) {
    float perSecond = 2.0f * Mathf::kPi / (CourseRules::kGateFrames * kFrameSeconds);
    return kGateTravel * perSecond * std::sin(GatePhase(frame));
}

bool ObstacleMotion::GateCovers(int frame, float u, float room) {
    float centre = 0.5f + GateOffset(frame);
    return std::abs(u - centre) < kBarHalf + room;
}

}  // namespace df

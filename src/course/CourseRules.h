#pragma once

#include <array>

namespace df {

// What a ball feels on a course: one table, so play, the tests and the README agree.
enum class Surface { Green, Fairway, Rough, Sand, Boards, Water };

struct CourseRules {
    struct SurfaceRule {
        Surface surface;
        const char* name;
        float damping;  // linear damping while the ball's centre is on it, per second
    };
    // From the least resistance to the most; water has no rolling, it takes the ball.
    static constexpr std::array<SurfaceRule, 6> kSurfaces{{
        {Surface::Green, "green", 0.6f},
        {Surface::Fairway, "fairway", 0.9f},
        {Surface::Boards, "bridge boards", 0.9f},
        {Surface::Rough, "rough", 1.8f},
        {Surface::Sand, "sand", 3.6f},
        {Surface::Water, "water", 0.9f},
    }};

    static constexpr float kBallRadius = 0.2f;
    static constexpr float kBallMass = 1.0f;
    // Until the ground under it sets its own.
    static constexpr float kBallDamping = 1.2f;
    // A contact bounces at the larger restitution of its two bodies, so the ball's own must not
    // exceed the walls' for the walls' to be the bounce it meets.
    static constexpr float kBallBounce = 0.6f;
    // The cup takes a ball whose centre is this close and which is slower than this.
    static constexpr float kCupRadius = 0.3f;
    static constexpr float kCupDropSpeed = 5.0f;
    // Water puts the ball back where its shot started, at this cost.
    static constexpr int kWaterPenaltyStrokes = 1;
    // Boost arrows push along their arrow, units per second squared, up to this speed.
    static constexpr float kBoostAcceleration = 30.0f;
    static constexpr float kBoostSpeedCap = 10.0f;
    // A ball slower than this is crawling: it takes this damping, whatever the ground, so it
    // settles within half a second (0.5 to Ball::kRestSpeed 0.1 in ln 5 / 5 = 0.32 s) instead of
    // creeping across the green for seconds. Boost arrows still push a crawling ball.
    static constexpr float kCrawlSpeed = 0.5f;
    static constexpr float kCrawlDamping = 5.0f;
    // A hole ends for a player at this many strokes, recorded as this many.
    static constexpr int kStrokeCap = 10;
    static constexpr float kWallBounce = 0.6f;
    // The fastest a shot sends the ball (full power), units per second.
    static constexpr float kBallTopSpeed = 12.5f;
    // Moving obstacles, in fixed steps of the game's frame (60 a second) from the hole's start.
    static constexpr int kWindmillTurnFrames = 240;  // one whole turn, counter-clockwise
    static constexpr int kGateFrames = 180;          // left half shut, right half, and back
    // A bumper sends the ball back faster than it came, never above the top speed.
    static constexpr float kBumperBounce = 1.5f;
    // A ball is inside a portal within this of its middle (cells), and comes out of the other
    // this many frames later.
    static constexpr float kPortalMouth = 0.22f;
    static constexpr int kPortalDelayFrames = 18;
    // Full power at this share of the play area's width of drag (about 200 px at 540 wide).
    static constexpr float kFullPowerShare = 0.375f;
    static constexpr float kWallFriction = 0.1f;
    static_assert(kBallBounce <= kWallBounce, "the walls' bounce is the one the ball meets");

    static constexpr float DampingOf(Surface surface) {
        for (const SurfaceRule& rule : kSurfaces) {
            if (rule.surface == surface) {
                return rule.damping;
            }
        }
        return 0.9f;
    }
};

}  // namespace df

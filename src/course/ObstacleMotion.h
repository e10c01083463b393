#pragma once

#include "platform/math/Vector2.h"

namespace df {

// Where the moving obstacles stand at a frame of their hole's clock (fixed steps since the hole
// began), and how fast they move there. A pure function of the frame, so every player, replay
// and simulated world sees the same obstacle at the same frame.
class ObstacleMotion {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Every moving obstacle looks the same again after this many frames: the gate's period,
    // and three quarter turns of the four-bladed windmill.
    static constexpr int kPhaseFrames = 180;

    /// The windmill's blade angle at `frame`, degrees counter-clockwise in [0, 360).
    static float WindmillDegrees(int frame);
    /// Its spin, degrees per second.
    static float WindmillSpin();
    /// Where the gate's bar centre stands at `frame`, along the tile's width from its middle,
    /// in cells: -0.25 covers the left half (frame 0), +0.25 the right half (half a period on).
    static float GateOffset(int frame);
    /// The bar's speed along the tile's width at `frame`, cells per second.
    static float GateSpeed(int frame);
    /// Whether the gate's bar covers the unturned tile's point u (0..1 from its left) at
    /// `frame`, with `room` cells of ball beside it.
    static bool GateCovers(int frame, float u, float room);
};

}  // namespace df

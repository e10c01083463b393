#pragma once

#include "platform/math/Vector2.h"

namespace df {

// A shot as the course solver plays it: where the ball rests, the aim and the power the
// pointer gives (0-30), the spin the ball still has, and the moment it is released.
struct SolverShot {
    Vector2 from;       // course space: where the ball rests when the shot is played
    Vector2 direction;  // unit
    float power = 0.0f;
    // How the resting ball still spins (degrees a second): a ball keeps its spin at rest, and
    // spin turns the next bounce.
    float spin = 0.0f;
    // The hole's obstacle clock at the release (frames since the hole began): where the
    // windmills and gates stand. A plan may wait for a better moment.
    int tick = 0;
};

// Where a simulated shot ended.
struct ShotOutcome {
    bool sunk = false;
    bool water = false;  // back at the shot's start, a penalty stroke the poorer
    Vector2 rest;
    float restSpin = 0.0f;
    int restTick = 0;  // the obstacle clock when the ball came to rest
    // The nearest the ball's centre came to the cup's.
    float nearest = 1e9f;
    int frames = 0;
};

}  // namespace df

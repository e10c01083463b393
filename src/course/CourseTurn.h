#pragma once

#include "platform/math/Vector2.h"

namespace df {

// A stroke as it stands when a plan is asked for: whose, on which hole, which of theirs, and
// where the ball rests (course space) with its spin. A plan made for one turn is played only
// on the same stroke.
struct CourseTurn {
    int player = -1;
    int hole = 0;
    int stroke = 0;
    Vector2 at;
    float spin = 0.0f;
    // The hole's obstacle clock at the soonest moment the shot can be played.
    int clock = 0;

    // The same player's same stroke from the same resting place.
    bool SameStroke(const CourseTurn& other) const;
    // Strokes a plan may still spend before the stroke cap (at least this one).
    int StrokesLeft() const;
};

}  // namespace df

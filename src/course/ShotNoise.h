#pragma once

#include "course/CourseSolver.h"
#include "platform/math/Vector2.h"

namespace df {

class Random;

// How a computer seat of one level spoils the shot its plan asks for, the way a person's
// hand does: the aim wanders by a few degrees, and the pace is misjudged by a share that
// grows with the distance to the cup, so a miss ends short or long of the line rather than
// anywhere. Errors are bell-shaped: most shots land near the plan, few far off.
class ShotNoise {
  public:
    struct Level {
        float degrees;      // spread of the aim (one standard deviation), degrees
        float pace;         // spread of the power on a short putt, a share of it
        float pacePerUnit;  // and what each course unit to the cup adds to that share
    };

    /// The spreads of seat kind `kind` (1 easy, 2 fair, 3 sharp; anything else aims true).
    static Level Of(int kind);
    /// The shot a plan for `turn` starts with: its first stroke, else straight at `cup` at
    /// half power when the solver found no way at all.
    static CourseSolver::Shot FromPlan(const CourseSolver::Result& plan, const CourseTurn& turn,
                                       Vector2 cup);
    /// `planned` as seat kind `kind` plays it with the cup `toCup` course units away; draws
    /// from `random`. The power stays within the pointer's range.
    static CourseSolver::Shot Spoil(CourseSolver::Shot planned, int kind, float toCup,
                                    Random& random);

  private:
    static float Bell(Random& random);
};

}  // namespace df

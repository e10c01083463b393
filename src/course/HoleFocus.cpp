/*
 * Checks the flow's hole against the last one focused and, when they differ, walks the holes to
 * leave one cup and one set of obstacles on.
 */
#include "course/HoleFocus.h"

#include "course/CoursePlay.h"
#include "course/Cup.h"
#include "course/HoleObstacles.h"

namespace df {

void HoleFocus::Update() {
    if (course && course->flow().curHole != focused_) {
        FocusOn(course->flow().curHole);
    }
}

void HoleFocus::FocusOn(int hole) {
    focused_ = hole;
    if (!course) {
        return;
    }
    for (int n = 1; n <= course->flow().HoleCount(); ++n) {
        bool live = n == hole;
        if (Cup* cup = course->CupOf(n)) {
            cup->SetEnabled(live);
        }
        if (HoleObstacles* obstacles = course->ObstaclesOf(n)) {
            // Clears the clock too, so these obstacles start again from frame 0.
            if (!live && obstacles->enabled()) {
                obstacles->Rest();
            }
            obstacles->SetEnabled(live);
        }
    }
}

}  // namespace df

#include "course/CourseTurn.h"

#include <algorithm>

#include "course/CourseRules.h"

namespace df {

namespace {
// A resting ball read twice lies within this of itself.
constexpr float kSamePlace = 0.01f;
}  // namespace

bool CourseTurn::SameStroke(const CourseTurn& other) const {
    return player == other.player && hole == other.hole && stroke == other.stroke &&
           Vector2::Distance(at, other.at) < kSamePlace;
}

int CourseTurn::StrokesLeft() const {
    return std::max(1, CourseRules::kStrokeCap - stroke);
}

}  // namespace df

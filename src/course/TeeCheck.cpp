/*
 * Finds holes whose tee lies within the cup's radius, the edge included, by comparing squared
 * distances in the x-y plane; a course without a hole list gives an empty result.
 */
#include "course/TeeCheck.h"

#include "course/CourseRules.h"

namespace df {

bool TeeCheck::InCupReach(const CourseHole& hole) {
    Vector2 way = hole.ballStartPosition.xy() - hole.holePosition.xy();
    return way.SqrMagnitude() <= CourseRules::kCupRadius * CourseRules::kCupRadius;
}

std::vector<int> TeeCheck::HolesInCupReach(const Course& course) {
    std::vector<int> holes;
    if (!course.holes) {
        return holes;
    }
    for (std::size_t i = 0; i < course.holes->size(); ++i) {
        if (InCupReach((*course.holes)[i])) {
            holes.push_back(static_cast<int>(i) + 1);
        }
    }
    return holes;
}

}  // namespace df

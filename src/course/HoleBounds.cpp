/*
 * Checks that a course's stored positions can be played and holds its pars to the accepted range.
 * The course check runs the hole check on one hole after another and stops at the first fault;
 * each position goes through Misplaced, which asks Near how it lies to the hole's slot. The checks
 * leave the course as it is, while HoldPars rewrites pars in place.
 */
#include "course/HoleBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "course/HoleGrid.h"

namespace df {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Shown(const Vector3& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return text;
}

// What is wrong with one stored position, or nothing.
std::optional<std::string> Misplaced(const Vector3& at, int hole, const char* what) {
    // Tested before Near, which also turns NaN away: the message would otherwise call such a
    // position off the hole.
    if (!Finite(at)) {
        return std::string(what) + " has a position that is not a number";
    }
    // Only x and y are held to the slot; z need only be finite.
    if (!HoleBounds::Near(hole, at.xy())) {
        return std::string(what) + " lies off the hole, at " + Shown(at);
    }
    return std::nullopt;
}

}  // namespace

bool HoleBounds::Near(int hole, Vector2 at) {
    float dx = std::fabs(at.x - HoleGrid::SlotX(hole));
    float dy = std::fabs(at.y);
    // Written so that NaN is never near.
    return dx <= HoleGrid::kWidth / 2 + kMargin && dy <= HoleGrid::kHeight / 2 + kMargin;
}

std::optional<std::string> HoleBounds::Problem(const CourseHole& record, int hole) {
    std::string where = "hole " + std::to_string(hole);
    if (auto wrong = Misplaced(record.ballStartPosition, hole, "the tee")) {
        return where + ": " + *wrong;
    }
    if (auto wrong = Misplaced(record.holePosition, hole, "the cup")) {
        return where + ": " + *wrong;
    }
    // A hole without a tile list passes on its tee and cup alone.
    if (!record.tiles) {
        return std::nullopt;
    }
    for (std::size_t t = 0; t < record.tiles->size(); ++t) {
        if (auto wrong = Misplaced((*record.tiles)[t].position, hole, "the tile")) {
            return where + ", tile " + std::to_string(t + 1) + ": " + *wrong;
        }
    }
    return std::nullopt;
}

std::optional<std::string> HoleBounds::Problem(const Course& course) {
    if (!course.holes) {
        return std::nullopt;
    }
    for (std::size_t h = 0; h < course.holes->size(); ++h) {
        if (auto wrong = Problem((*course.holes)[h], static_cast<int>(h) + 1)) {
            return wrong;
        }
    }
    return std::nullopt;
}

std::vector<std::string> HoleBounds::HoldPars(Course& course) {
    std::vector<std::string> warnings;
    if (!course.holes) {
        return warnings;
    }
    for (std::size_t h = 0; h < course.holes->size(); ++h) {
        std::int32_t& par = (*course.holes)[h].par;
        // A par of 0 becomes 1 and one of 25 becomes 20; a par within the range stays and gives no
        // warning.
        std::int32_t held = std::clamp<std::int32_t>(par, kMinPar, kMaxPar);
        if (held != par) {
            warnings.push_back("hole " + std::to_string(h + 1) + ": par " + std::to_string(par) +
                               " is played as " + std::to_string(held));
            par = held;
        }
    }
    return warnings;
}

}  // namespace df

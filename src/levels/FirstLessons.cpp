/*
 * Maps a lesson level to its three section templates and its HUD hint; both lookups go through
 * LessonOf, which gives a zero-based lesson, or -1 past the lessons.
 */
#include "levels/FirstLessons.h"

#include <algorithm>

namespace df {

namespace {

constexpr const char* kHints[FirstLessons::kLevels] = {
    "Straight pot: aim through the target at the pocket",
    "Bank shot: bounce off a rail round what is in the way",
    "Two targets: each one in gives three fresh shots",
    "Hazard: keep every disc out of the red-rimmed hole",
    "Break line: slide your disc until the way is clear",
};

// Level 1 for anything below it; -1 past the lessons.
int LessonOf(int level) {
    return level > FirstLessons::kLevels ? -1 : std::max(level, 1) - 1;
}

}  // namespace

std::optional<std::array<int, 3>> FirstLessons::TemplatesFor(int level) {
    int lesson = LessonOf(level);
    if (lesson < 0) {
        return std::nullopt;
    }
    // Lessons own consecutive triples after the climb's templates: level 3 is lesson 2, so first
    // is 100 + 6 and the result is 106, 107, 108.
    int first = kFirstTemplate + 3 * lesson;
    return std::array<int, 3>{first, first + 1, first + 2};
}

std::string FirstLessons::HintFor(int level) {
    int lesson = LessonOf(level);
    return lesson < 0 ? std::string() : kHints[lesson];
}

}  // namespace df

/*
 * Judges a loaded course in two separate passes that share no state. Problem stops at the first
 * thing the editor cannot take and returns its message, while UnknownTiles goes through the whole
 * course, refuses nothing and gathers hole numbers. Both report holes counted from 1, and in both
 * a hole without a tile list has no tiles to check.
 */
#include "editor/CourseFit.h"

#include <algorithm>

#include "course/HoleBounds.h"

namespace df {

namespace {

// An empty name is an empty cell; any other name must be one of the pictures.
bool Unknown(const Tile& tile, const std::vector<std::string>& pictures) {
    // The conditional yields a temporary string, which this const reference keeps alive until the
    // function returns.
    const std::string& name = tile.spriteName ? *tile.spriteName : std::string();
    return !name.empty() && std::find(pictures.begin(), pictures.end(), name) == pictures.end();
}

}  // namespace

std::optional<std::string> CourseFit::Problem(const Course& course, int grids, int cells) {
    if (!course.holes || course.holes->empty()) {
        return "the course has no holes";
    }
    std::size_t holes = course.holes->size();
    if (holes > static_cast<std::size_t>(grids)) {
        return "the course has " + std::to_string(holes) + " holes; the editor holds " +
               std::to_string(grids);
    }
    for (std::size_t h = 0; h < holes; ++h) {
        const CourseHole& hole = (*course.holes)[h];
        std::string where = "hole " + std::to_string(h + 1);
        // The bounds check gets the number counted from 1, and its message is passed on without
        // the `where` prefix.
        if (auto wrong = HoleBounds::Problem(hole, static_cast<int>(h) + 1)) {
            return *wrong;
        }
        if (!hole.tiles) {
            continue;
        }
        // Only a surplus is refused: a list shorter than the grid passes.
        if (hole.tiles->size() > static_cast<std::size_t>(cells)) {
            return where + " has " + std::to_string(hole.tiles->size()) + " tiles; a hole has " +
                   std::to_string(cells) + " cells";
        }
    }
    return std::nullopt;
}

std::vector<int> CourseFit::UnknownTiles(const Course& course,
                                         const std::vector<std::string>& pictures) {
    std::vector<int> holes;
    if (!course.holes) {
        return holes;
    }
    for (std::size_t h = 0; h < course.holes->size(); ++h) {
        const CourseHole& hole = (*course.holes)[h];
        // The search stops at the first unknown name, so a hole is listed once however many such
        // tiles it has.
        bool unknown = hole.tiles && std::any_of(hole.tiles->begin(), hole.tiles->end(),
                                                 [&pictures](const Tile& tile) {
                                                     return Unknown(tile, pictures);
                                                 });
        if (unknown) {
            holes.push_back(static_cast<int>(h) + 1);
        }
    }
    return holes;
}

}  // namespace df

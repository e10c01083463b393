/*
 * Maps a course-space point to a cell of its hole's grid, that cell to its stored tile, and the
 * tile's name to the catalogue. A hole passes when its tee and cup both get through and it has a
 * par; the course-wide answers rest on that test.
 */
#include "course/FinishedHoles.h"

#include <optional>

#include "course/HoleGrid.h"
#include "course/TileCatalogue.h"

namespace df {

namespace {

// A name the catalogue does not know reads as an empty cell, in play as in the editor.
bool Painted(const Tile& tile) {
    return TileCatalogue::Find(tile.spriteName.value_or("")) != nullptr;
}

}  // namespace

bool FinishedHoles::OnPaintedCell(const CourseHole& hole, int number, Vector3 point) {
    std::optional<HoleGrid::Cell> cell = HoleGrid::CellAt(number, point.xy());
    if (!cell || !hole.tiles) {
        return false;
    }
    auto index = static_cast<std::size_t>(HoleGrid::IndexOf(*cell));
    // A tile list may be shorter than the grid: a cell past its end counts as unpainted.
    return index < hole.tiles->size() && Painted((*hole.tiles)[index]);
}

bool FinishedHoles::IsFinished(const CourseHole& hole, int number) {
    return hole.par >= 1 && OnPaintedCell(hole, number, hole.ballStartPosition) &&
           OnPaintedCell(hole, number, hole.holePosition);
}

std::vector<int> FinishedHoles::Unfinished(const Course& course) {
    std::vector<int> numbers;
    if (!course.holes) {
        return numbers;
    }
    for (std::size_t i = 0; i < course.holes->size(); ++i) {
        int number = static_cast<int>(i) + 1;
        if (!IsFinished((*course.holes)[i], number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

bool FinishedHoles::Playable(const Course& course) {
    // With no holes, none is unfinished either, so emptiness is ruled out first.
    return course.holes && !course.holes->empty() && Unfinished(course).empty();
}

}  // namespace df

/*
 * Gathers, for each kind of problem, the numbers of the holes that have it, and turns each list
 * into one sentence. Warnings drives the work: it tests tee and cup with OnPaintedCell, asks the
 * course helpers about cup reach and portals, and has HoleList shorten the numbers. Nothing is
 * kept between calls.
 */
#include "editor/HoleChecks.h"

#include <optional>

#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HolePortals.h"
#include "course/TeeCheck.h"

namespace df {

bool HoleChecks::OnPaintedCell(const CourseHole& hole, int number, Vector3 point) {
    // The hole's number is needed because the point is in course space; a point that gives no cell
    // counts as unpainted.
    std::optional<HoleGrid::Cell> cell = HoleGrid::CellAt(number, point.xy());
    if (!cell || !hole.tiles) {
        return false;
    }
    auto index = static_cast<std::size_t>(HoleGrid::IndexOf(*cell));
    // The tile list may be shorter than the grid, so the index is checked before the read; a
    // missing name counts as empty.
    return index < hole.tiles->size() && !(*hole.tiles)[index].spriteName.value_or("").empty();
}

// Each pass takes one run of consecutive numbers. For 1, 2, 3, 5 the first run gives "1-3" and the
// second ", 5"; a run of just two, such as 4 and 5, is written "4, 5".
std::string HoleChecks::HoleList(const std::vector<int>& holes) {
    std::string list;
    for (std::size_t i = 0; i < holes.size();) {
        std::size_t run = i;
        while (run + 1 < holes.size() && holes[run + 1] == holes[run] + 1) {
            ++run;
        }
        list += (list.empty() ? "" : ", ") + std::to_string(holes[i]);
        if (run > i) {
            list += (run == i + 1 ? ", " : "-") + std::to_string(holes[run]);
        }
        i = run + 1;
    }
    return list;
}

std::string HoleChecks::Warnings(const Course& course) {
    std::vector<int> tees;
    std::vector<int> cups;
    std::vector<int> pars;
    std::vector<int> portals;
    if (course.holes) {
        for (std::size_t i = 0; i < course.holes->size(); ++i) {
            const CourseHole& hole = (*course.holes)[i];
            int number = static_cast<int>(i) + 1;
            if (!OnPaintedCell(hole, number, hole.ballStartPosition)) {
                tees.push_back(number);
            }
            if (!OnPaintedCell(hole, number, hole.holePosition)) {
                cups.push_back(number);
            }
            if (hole.par < 1) {
                pars.push_back(number);
            }
            if (!HolePortals::Of(HoleLayout::From(hole, number)).Problem().empty()) {
                portals.push_back(number);
            }
        }
    }
    std::string warnings;
    auto add = [&warnings](const std::vector<int>& holes, const std::string& what) {
        if (holes.empty()) {
            return;
        }
        warnings += (warnings.empty() ? "" : " ") + what +
                    (holes.size() == 1 ? " hole " : " holes ") + HoleList(holes) + ".";
    };
    // The order of these calls is the order of the sentences, and an empty list adds none.
    add(tees, "Tee off the painted cells on");
    add(cups, "Cup off the painted cells on");
    add(TeeCheck::HolesInCupReach(course), "Tee within the cup's reach on");
    add(pars, "No par set on");
    add(portals, "Portals not in one pair (the odd one plays as fairway) on");
    return warnings;
}

}  // namespace df

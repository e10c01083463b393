/*
 * Works out a single putt from the hole's layout, the ball and the cup, keeping nothing between
 * calls. A search over the quarter grid finds a way round walls and water, which is thinned to the
 * centres of the larger cells it crosses. The points of that way are then tried from the cup
 * backwards until one can be reached in a straight line. The speed is what the ground on that line
 * takes away, plus what the ball should have left on arrival.
 */
#include "app/CoursePlanner.h"

#include <algorithm>
#include <array>
#include <deque>

#include "course/CourseRules.h"

namespace df {

namespace {

// Distance between samples along a line, shared by the clearance test and the speed sum.
constexpr float kStep = 0.1f;
// Room either side of the line, so the ball itself fits past the walls.
constexpr float kClearance = CourseRules::kBallRadius + 0.03f;
// Nearer than this a waypoint is where the ball already is.
constexpr float kMinShot = 0.3f;

}  // namespace

// A quarter is judged by the ground at its centre; one with no ground there counts as closed, like
// water.
bool CoursePlanner::Open(const HoleLayout& layout, Quarter q) {
    if (layout.Solid(q.column, q.row)) {
        return false;
    }
    auto ground = layout.SurfaceAt(layout.QuarterCentre(q));
    return ground && *ground != Surface::Water;
}

// Breadth first over the quarter grid, from the ball's square to the cup's.
std::vector<Vector2> CoursePlanner::Way(const HoleLayout& layout, Vector2 from, Vector2 to) {
    constexpr int kAcross = HoleLayout::kAcross;
    constexpr int kDown = HoleLayout::kDown;
    Quarter start = layout.QuarterAt(from);
    Quarter goal = layout.QuarterAt(to);
    // For each quarter, the index of the one it was reached from, or -1 while unvisited.
    std::vector<int> came(kAcross * kDown, -1);
    auto index = [](Quarter q) { return q.row * kAcross + q.column; };
    auto inside = [](Quarter q) {
        return q.column >= 0 && q.column < kAcross && q.row >= 0 && q.row < kDown;
    };
    if (!inside(start) || !inside(goal)) {
        return {};
    }
    std::deque<Quarter> open{start};
    // The start points to itself, which marks it visited and gives the walk back its end. It is
    // not tested with Open, so a ball resting in a closed quarter can still plan a way out.
    came[static_cast<std::size_t>(index(start))] = index(start);
    // No diagonal steps, so the way cannot slip between two closed quarters that touch at a
    // corner.
    const std::array<Quarter, 4> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    while (!open.empty() && came[static_cast<std::size_t>(index(goal))] < 0) {
        Quarter q = open.front();
        open.pop_front();
        for (Quarter s : steps) {
            Quarter next{q.column + s.column, q.row + s.row};
            if (inside(next) && came[static_cast<std::size_t>(index(next))] < 0 &&
                Open(layout, next)) {
                came[static_cast<std::size_t>(index(next))] = index(q);
                open.push_back(next);
            }
        }
    }
    if (came[static_cast<std::size_t>(index(goal))] < 0) {
        return {};
    }
    // The way through the middles of the cells it crosses: the middle of a corridor.
    std::vector<Vector2> way{to};
    HoleGrid::Cell last{-1, -1};
    for (int at = came[static_cast<std::size_t>(index(goal))]; at != index(start);
         at = came[static_cast<std::size_t>(at)]) {
        Vector2 centre = layout.QuarterCentre({at % kAcross, at / kAcross});
        auto cell = HoleGrid::CellAt(layout.holeNumber(), centre);
        // Several quarters in a row can share a cell, which then adds one waypoint. The starting
        // value of last matches no cell on the grid.
        if (cell && !(*cell == last)) {
            way.push_back(HoleGrid::CellCentre(layout.holeNumber(), *cell).xy());
            last = *cell;
        }
    }
    // The walk ran from the cup back to the ball. Reversing puts the exact cup position last,
    // which Plan relies on to know a shot at the cup.
    std::reverse(way.begin(), way.end());
    return way;
}

// Samples three parallel lines, the middle and one at room to each side, and fails at the first
// closed quarter.
bool CoursePlanner::Clear(const HoleLayout& layout, Vector2 from, Vector2 to, float room) {
    Vector2 along = to - from;
    float length = along.Magnitude();
    Vector2 unit = along.Normalized();
    Vector2 side{-unit.y, unit.x};
    for (float d = 0.0f; d <= length; d += kStep) {
        for (float offset : {-room, 0.0f, room}) {
            Vector2 p = from + unit * d + side * offset;
            if (!Open(layout, layout.QuarterAt(p))) {
                return false;
            }
        }
    }
    return true;
}

float CoursePlanner::SpeedLost(const HoleLayout& layout, Vector2 from, Vector2 to) {
    // Linear damping k takes k units of speed per unit rolled.
    Vector2 along = to - from;
    float length = along.Magnitude();
    float lost = 0.0f;
    for (float d = 0.0f; d < length; d += kStep) {
        Vector2 p = from + along.Normalized() * d;
        Surface ground = layout.SurfaceAt(p).value_or(Surface::Fairway);
        // The last step counts only what remains: a length of 0.25 adds 0.1, 0.1 and 0.05.
        lost += CourseRules::DampingOf(ground) * std::min(kStep, length - d);
    }
    return lost;
}

std::optional<CoursePlanner::Shot> CoursePlanner::Plan(const HoleLayout& layout, Vector2 ball,
                                                       Vector2 cup) {
    std::vector<Vector2> way = Way(layout, ball, cup);
    if (way.empty()) {
        return std::nullopt;
    }
    // The furthest point seen with room for the ball, else with a little less room.
    for (float room : {kClearance, kClearance / 2}) {
        // Runs from the cup towards the ball. The full clearance is tried on the whole way first,
        // so a nearer point with full room beats a further one with half.
        for (std::size_t i = way.size(); i-- > 0;) {
            if (Vector2::Distance(way[i], ball) < kMinShot || !Clear(layout, ball, way[i], room)) {
                continue;
            }
            bool toCup = i + 1 == way.size();
            // With 3.0 lost on the way, a shot at the cup leaves at 5.0 and one at a waypoint at
            // 3.8. A loss of 11 would need 13 at the cup and is held to 12.5.
            float speed =
                SpeedLost(layout, ball, way[i]) + (toCup ? kArrivalSpeed : kWaypointSpeed);
            return Shot{(way[i] - ball).Normalized(), std::min(speed, kMaxSpeed)};
        }
    }
    return std::nullopt;
}

}  // namespace df

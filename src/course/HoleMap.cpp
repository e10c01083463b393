#include "course/HoleMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

#include "course/CourseRules.h"
#include "course/TileKinds.h"

namespace df {

namespace {

constexpr float kQuarter = HoleGrid::kCellSize / TileKinds::kQuarters;
constexpr float kStep = 0.1f;
constexpr int kAcross = HoleLayout::kAcross;
constexpr int kDown = HoleLayout::kDown;
// No straight line on the grid is longer than its diagonal; the walks along a line stop there
// whatever the points, so a far or non-finite point cannot keep them going (a float that
// no longer grows by a step would).
const float kLongest = std::hypot(HoleGrid::kWidth, HoleGrid::kHeight) + 2 * kQuarter;

bool Inside(HoleGrid::Cell q) {
    return q.column >= 0 && q.column < kAcross && q.row >= 0 && q.row < kDown;
}

}  // namespace

HoleMap::HoleMap(const HoleLayout& layout, Vector2 cup)
    : layout_(layout),
      cup_(cup),
      open_(kAcross * kDown, 0),
      distance_(kAcross * kDown, kUnreachable) {
    for (int row = 0; row < kDown; ++row) {
        for (int column = 0; column < kAcross; ++column) {
            HoleGrid::Cell q{column, row};
            // One sample at the centre decides for the whole square. Unpainted ground gives no
            // surface and so counts as closed, like walls and water.
            auto ground = layout_.SurfaceAt(layout_.QuarterCentre(q));
            open_[static_cast<std::size_t>(IndexOf(q))] =
                !layout_.Solid(column, row) && ground && *ground != Surface::Water;
        }
    }
    // Dijkstra from the cup's square over open squares, eight ways; a diagonal step needs
    // both squares beside it open, or it would cut a wall's corner.
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest distance on top; the default order would give the largest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    HoleGrid::Cell start = layout_.QuarterAt(cup);
    // With the cup off the grid the distances keep their starting value, so no point is reachable.
    if (!Inside(start)) {
        return;
    }
    distance_[static_cast<std::size_t>(IndexOf(start))] = 0.0f;
    open.push({0.0f, IndexOf(start)});
    const std::array<HoleGrid::Cell, 8> steps{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    while (!open.empty()) {
        auto [d, at] = open.top();
        open.pop();
        // Squares are pushed again when a shorter way turns up, and the old entry stays in the
        // queue. This drops such outdated entries.
        if (d > distance_[static_cast<std::size_t>(at)]) {
            continue;
        }
        HoleGrid::Cell q{at % kAcross, at / kAcross};
        for (HoleGrid::Cell s : steps) {
            HoleGrid::Cell next{q.column + s.column, q.row + s.row};
            if (!Open(next)) {
                continue;
            }
            bool diagonal = s.column != 0 && s.row != 0;
            if (diagonal &&
                (!Open({q.column + s.column, q.row}) || !Open({q.column, q.row + s.row}))) {
                continue;
            }
            // A straight step costs 0.375 and a diagonal one about 0.53.
            float step = kQuarter * (diagonal ? 1.41421356f : 1.0f);
            float nd = d + step;
            std::size_t ni = static_cast<std::size_t>(IndexOf(next));
            if (nd < distance_[ni]) {
                distance_[ni] = nd;
                open.push({nd, IndexOf(next)});
            }
        }
    }
}

int HoleMap::IndexOf(HoleGrid::Cell q) const {
    return q.row * kAcross + q.column;
}

// The range test comes first, so neighbours beyond the rim can be asked about without reading
// outside the array.
bool HoleMap::Open(HoleGrid::Cell q) const {
    return Inside(q) && open_[static_cast<std::size_t>(IndexOf(q))] != 0;
}

float HoleMap::DistanceToCup(Vector2 point) const {
    HoleGrid::Cell q = layout_.QuarterAt(point);
    if (!Inside(q)) {
        return kUnreachable;
    }
    float d = distance_[static_cast<std::size_t>(IndexOf(q))];
    if (d >= kUnreachable) {
        return kUnreachable;
    }
    // From the point itself to its square's centre, so points of one square still differ.
    return d + Vector2::Distance(point, layout_.QuarterCentre(q));
}

bool HoleMap::Reachable(Vector2 point) const {
    return DistanceToCup(point) < kUnreachable;
}

std::vector<Vector2> HoleMap::Way(Vector2 from) const {
    std::vector<Vector2> way;
    HoleGrid::Cell q = layout_.QuarterAt(from);
    if (!Reachable(from)) {
        return way;
    }
    HoleGrid::Cell goal = layout_.QuarterAt(cup_);
    // Each move must strictly lower the distance, so the walk cannot circle; the guard also caps
    // it at the number of squares. A start in the cup's own square skips the loop and gives just
    // the cup.
    for (int guard = 0; guard < kAcross * kDown && !(q == goal); ++guard) {
        HoleGrid::Cell best = q;
        float bestD = distance_[static_cast<std::size_t>(IndexOf(q))];
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                HoleGrid::Cell n{q.column + dc, q.row + dr};
                if (Open(n) && distance_[static_cast<std::size_t>(IndexOf(n))] < bestD) {
                    best = n;
                    bestD = distance_[static_cast<std::size_t>(IndexOf(n))];
                }
            }
        }
        // No open neighbour is nearer, so the walk ends here and the cup is added directly.
        if (best == q) {
            break;
        }
        q = best;
        way.push_back(layout_.QuarterCentre(q));
    }
    way.push_back(cup_);
    return way;
}

bool HoleMap::Clear(Vector2 a, Vector2 b, float room) const {
    Vector2 along = b - a;
    float length = along.Magnitude();
    if (!(length <= kLongest)) {
        return false;  // leaves the grid, or goes nowhere a number can say
    }
    if (length < 1e-4f) {
        return Open(layout_.QuarterAt(a));
    }
    Vector2 unit = along / length;
    Vector2 side{-unit.y, unit.x};
    for (float d = 0.0f; d <= length + kStep * 0.5f; d += kStep) {
        Vector2 centre = a + unit * std::min(d, length);
        for (float offset : {-room, 0.0f, room}) {
            if (!Open(layout_.QuarterAt(centre + side * offset))) {
                return false;
            }
        }
    }
    return true;
}

float HoleMap::SpeedLost(Vector2 a, Vector2 b) const {
    Vector2 along = b - a;
    float length = along.Magnitude();
    if (!std::isfinite(length) || length < 1e-4f) {
        return 0.0f;
    }
    Vector2 unit = along / length;
    float lost = 0.0f;
    // Off the grid the ground is fairway, so a line longer than the grid costs fairway for the
    // rest without walking it.
    float walked = std::min(length, kLongest);
    for (float d = 0.0f; d < walked; d += kStep) {
        Surface ground = layout_.SurfaceAt(a + unit * d).value_or(Surface::Fairway);
        lost += CourseRules::DampingOf(ground) * std::min(kStep, walked - d);
    }
    return lost + CourseRules::DampingOf(Surface::Fairway) * (length - walked);
}

}  // namespace df

/*
 * Tests the segment from tee to cup in three passes, giving up at the first hindrance: walls, then
 * the ground under the line, then bumpers. Walls and bumpers are measured against the path of the
 * ball's centre, so they must stay a ball's radius clear of it.
 */
#include "support/SightLine.h"

#include <algorithm>
#include <cmath>

#include "course/CourseRules.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/TileKinds.h"

namespace df {

namespace {

constexpr float kBumperReach = 0.22f * HoleGrid::kCellSize;  // the bumper post's radius
constexpr float kStep = 0.05f;

// Projects p on the segment and clamps to its ends. With a (0,0), b (2,0) and p (5,4), t is 2.5,
// cut to 1, and the distance from b is 5. A segment of no length counts as the point a.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0
                  ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f)
                  : 0.0f;
    Vector2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// How close two segments come: 0 when they cross.
float SegmentDistance(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto cross = [](Vector2 o, Vector2 p, Vector2 q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    float d1 = cross(a, b, c);
    float d2 = cross(a, b, d);
    float d3 = cross(c, d, a);
    float d4 = cross(c, d, b);
    // They cross when each has its ends on opposite sides of the other. Segments that only touch
    // may fail this test, but then an end distance below comes out as 0.
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) {
        return 0.0f;
    }
    return std::min({DistanceToSegment(a, c, d), DistanceToSegment(b, c, d),
                     DistanceToSegment(c, a, b), DistanceToSegment(d, a, b)});
}

}  // namespace

bool SightLine::Open(const CourseHole& hole, int holeNumber) {
    HoleLayout layout = HoleLayout::From(hole, holeNumber);
    Vector2 tee = hole.ballStartPosition.xy();
    Vector2 cup = hole.holePosition.xy();
    // Chain points are relative to the hole's slot, while tee and cup already include its offset.
    Vector2 slot{HoleGrid::SlotX(holeNumber), 0.0f};
    for (const HoleLayout::Chain& chain : layout.WallChains()) {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            if (SegmentDistance(tee, cup, slot + chain[i - 1], slot + chain[i]) <
                CourseRules::kBallRadius) {
                return false;
            }
        }
    }
    Vector2 way = cup - tee;
    float length = std::sqrt(way.x * way.x + way.y * way.y);
    // A length of 0.98 gives 19 steps and 20 samples, both ends included. At least one step avoids
    // dividing by zero when tee and cup coincide.
    int steps = std::max(1, static_cast<int>(length / kStep));
    for (int i = 0; i <= steps; ++i) {
        Vector2 at = tee + way * (static_cast<float>(i) / static_cast<float>(steps));
        auto ground = layout.SurfaceAt(at);
        if (!ground || *ground == Surface::Water) {
            return false;
        }
    }
    for (int index = 0; index < HoleGrid::kCells; ++index) {
        HoleGrid::Cell cell = HoleGrid::CellOf(index);
        if (TileKinds::ObstacleOf(layout.At(cell).number) == TileCatalogue::Obstacle::Bumper) {
            Vector3 centre = HoleGrid::CellCentre(holeNumber, cell);
            if (DistanceToSegment({centre.x, centre.y}, tee, cup) <
                kBumperReach + CourseRules::kBallRadius) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace df

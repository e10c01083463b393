/*
 * Picks the shot a plan opens with and then spoils its aim and power by seeded bell-shaped draws.
 * FromPlan yields the exact shot; Spoil looks up the level's spreads and applies them to a copy.
 */
#include "course/ShotNoise.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {

// Bell-shaped draws are clipped here (standard deviations): no shot is wildly off.
constexpr float kClip = 2.5f;

Vector2 Turned(Vector2 d, float degrees) {
    float rad = degrees * Mathf::kDeg2Rad;
    return {d.x * std::cos(rad) - d.y * std::sin(rad), d.x * std::sin(rad) + d.y * std::cos(rad)};
}

}  // namespace

ShotNoise::Level ShotNoise::Of(int kind) {
    switch (kind) {
        case 1:
            return {3.0f, 0.14f, 0.025f};
        case 2:
            return {0.6f, 0.04f, 0.008f};
        case 3:
            return {0.3f, 0.015f, 0.003f};
        default:
            return {0.0f, 0.0f, 0.0f};
    }
}

// A sum of three uniform draws: near a normal draw of spread one, and repeatable.
float ShotNoise::Bell(Random& random) {
    // Each draw has variance 1/3, so three add up to one; the raw sum reaches 3 at most.
    float sum = random.Range(-1.0f, 1.0f) + random.Range(-1.0f, 1.0f) + random.Range(-1.0f, 1.0f);
    return std::clamp(sum, -kClip, kClip);
}

CourseSolver::Shot ShotNoise::FromPlan(const CourseSolver::Result& plan, const CourseTurn& turn,
                                       Vector2 cup) {
    const auto& line = plan.sunk ? plan.shots : plan.bestLine;
    if (!line.empty()) {
        return line.front();
    }
    Vector2 way = cup - turn.at;
    // A ball exactly on the cup has no direction to normalise, so it aims along +y.
    Vector2 direction = way.SqrMagnitude() > 0.0f ? way.Normalized() : Vector2{0.0f, 1.0f};
    return {turn.at, direction, CourseSolver::kMaxPower / 2, turn.spin, turn.clock};
}

CourseSolver::Shot ShotNoise::Spoil(CourseSolver::Shot planned, int kind, float toCup,
                                    Random& random) {
    Level level = Of(kind);
    // Kind 2 at 10 units: 0.04 + 0.008 * 10 = 0.12, so a draw of 2.5 alters the power by 30%.
    float pace = level.pace + level.pacePerUnit * std::max(0.0f, toCup);
    // Aim draws before power, and even a zero spread draws; changing either shifts what a seeded
    // generator gives later shots.
    planned.direction = Turned(planned.direction, level.degrees * Bell(random));
    planned.power = std::clamp(planned.power * (1.0f + pace * Bell(random)),
                               CourseSolver::kMinPower, CourseSolver::kMaxPower);
    return planned;
}

}  // namespace df

#include "course/CourseTiles.h"

#include <string>

#include "course/CourseRules.h"
#include "course/CourseUpdateOrder.h"
#include "course/Cup.h"
#include "course/HoleGrid.h"
#include "course/TileCatalogue.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/ShootableDisc.h"

namespace df {

namespace {

constexpr int kTileOrder = -20;
constexpr int kCupOrder = -15;
constexpr int kFlagOrder = 20;
// Tiles overlap by a hair so no seam of background shows between neighbours.
constexpr float kTileOverlap = 0.02f;
// The overlap above is under a pixel in a small window; this one holds at any size.
constexpr float kTileBleedPixels = 1.0f;
// Balls never touch each other: players share one tee.
constexpr int kBallGroup = -1;

}  // namespace

std::vector<Template> CourseTiles::Tiles() {
    std::vector<Template> tiles;
    for (const TileCatalogue::Row& row : TileCatalogue::kRows) {
        std::string name = row.picture;
        tiles.emplace_back([name](Scene& scene) {
            GameObject* tile = scene.CreateObject(name);
            float side = HoleGrid::kCellSize + kTileOverlap;
            auto* picture = tile->AddComponent<SpriteRenderer>(name, Vector2{side, side});
            picture->SetSortingOrder(kTileOrder);
            picture->bleedPixels = kTileBleedPixels;
            return tile;
        });
    }
    return tiles;
}

Template CourseTiles::CupTemplate() {
    return Template([](Scene& scene) {
        GameObject* cup = scene.CreateObject("Cup");
        float across = 2.3f * CourseRules::kBallRadius;
        cup->AddComponent<SpriteRenderer>("cup", Vector2{across, across})
            ->SetSortingOrder(kCupOrder);
        // The cup looks before the balls decide they have stopped.
        cup->AddComponent<Cup>()->SetExecutionOrder(OrderOf(CourseUpdateOrder::kCup));
        GameObject* flag = scene.CreateObject("Flag", &cup->transform());
        flag->transform().SetLocalPosition({0.32f, 0.42f, 0.0f});
        auto* picture = flag->AddComponent<SpriteRenderer>("flag", Vector2{0.7f, 0.9f});
        picture->SetSortingOrder(kFlagOrder);
        picture->color = Color(1, 1, 1, 0.85f);
        return cup;
    });
}

Template CourseTiles::GolfBall(const char* name) {
    std::string copy = name;
    return Template([copy](Scene& scene) {
        GameObject* ball = ShootableDisc::Build(
            scene, copy.c_str(), {0, 0}, CourseRules::kBallRadius,
            {CourseRules::kBallMass, CourseRules::kBallDamping, CourseRules::kBallBounce});
        ball->GetComponent<CircleCollider2D>()->SetCollisionGroup(kBallGroup);
        // The course is seen from further away than the table: a bolder back line.
        if (Transform* line = ball->transform().Find("Line")) {
            line->gameObject()->GetComponent<LineRenderer>()->SetWidth(0.24f);
        }
        return ball;
    });
}

}  // namespace df

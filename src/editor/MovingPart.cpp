/*
 * Keeps an animated child object over an editor cell and poses it from the engine's frame count.
 * Show finds or builds the child, gives it the picture, size and colour for the obstacle and poses
 * it at once; Update then poses it again from the current frame. Pose computes the whole pose from
 * the frame number and the cell's present angle, so no motion is accumulated between calls.
 */
#include "editor/MovingPart.h"

#include "course/HoleGrid.h"
#include "course/HoleObstacles.h"
#include "course/ObstacleMotion.h"
#include "course/TileKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

namespace {

using Obstacle = TileCatalogue::Obstacle;

// A picture without a tile number is treated as having no obstacle.
Obstacle ObstacleOfPicture(const std::string& picture) {
    std::optional<int> number = TileKinds::NumberOf(picture);
    return number ? TileKinds::ObstacleOf(*number) : Obstacle::None;
}

}  // namespace

void MovingPart::Show(GameObject& cell, const std::string& picture) {
    Obstacle kind = ObstacleOfPicture(picture);
    Transform* child = cell.transform().Find(kObjectName);
    // The child is only switched off, so a later obstacle picture on this cell can use it again.
    if (kind == Obstacle::None) {
        if (child) {
            child->gameObject()->SetActive(false);
        }
        return;
    }
    GameObject* object = child ? child->gameObject() : nullptr;
    if (!object) {
        object = cell.scene()->CreateObject(kObjectName, &cell.transform());
        object->AddComponent<MovingPart>();
        // Just over the cell's own picture, in whatever order the cell is drawn.
        auto* under = cell.GetComponent<SpriteRenderer>();
        object->AddComponent<SpriteRenderer>("", Vector2{})
            ->SetSortingOrder(under ? under->sortingOrder() + 1 : 0);
    }
    // These are set on every call, since a reused child may still show another obstacle; the
    // sorting order is set only when the child is built.
    auto* sprite = object->GetComponent<SpriteRenderer>();
    sprite->sprite = HoleObstacles::PartPicture(kind);
    sprite->size = HoleObstacles::PartSize(kind);
    if (auto* under = cell.GetComponent<SpriteRenderer>()) {
        sprite->color = under->color;
    }
    auto* part = object->GetComponent<MovingPart>();
    part->kind = kind;
    object->SetActive(true);
    // Posing here keeps the part from showing an earlier kind's pose until the next Update.
    part->Pose(static_cast<int>(cell.scene()->engine().time().frameCount()));
}

void MovingPart::Update() {
    Pose(static_cast<int>(engine().time().frameCount()));
}

// Play poses the part in the hole's frame; the cell has turned by its quarter turns already.
void MovingPart::Pose(int frame) {
    Transform* cell = transform().parent();
    float turned = cell ? cell->localEulerAngles().z : 0.0f;
    Vector3 at{};
    // Starting from minus the cell's angle cancels the turn inherited from the parent. On a cell
    // turned by 90, blades at 30 get a local angle of -60 and appear at 30.
    float degrees = -turned;
    switch (kind) {
        case Obstacle::Windmill:
            degrees += ObstacleMotion::WindmillDegrees(frame);
            break;
        case Obstacle::Gate:
            // The gate keeps the cell's turn, so its local x offset runs along the turned cell: on
            // a cell at 90 degrees the bar slides vertically.
            at.x = ObstacleMotion::GateOffset(frame) * HoleGrid::kCellSize;
            degrees = 0.0f;
            break;
        case Obstacle::Portal:
            degrees += HoleObstacles::SwirlDegrees(frame);
            break;
        case Obstacle::Bumper:
        case Obstacle::None:
            degrees = 0.0f;
            break;
    }
    transform().SetLocalPosition(at);
    transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace df

/*
 * Builds the moving and bouncing parts of one hole from its painted cells and runs them from a
 * single frame counter, clock_. Build makes the component and its child objects; after that Update
 * advances the clock, Pose places the movers and swirls for it, and CarryThroughPortals takes
 * balls from one portal to its partner. Poses depend on the clock and not on the previous pose, so
 * SetClock can jump to a frame directly. Each player has a Transit entry, indexed as in the
 * roster, that remembers a ball being held or just let out.
 */
#include "course/HoleObstacles.h"

#include "assets/SoundBank.h"
#include "assets/TileArt.h"
#include "course/Bumper.h"
#include "course/CoursePlay.h"
#include "course/CourseUpdateOrder.h"
#include "course/ObstacleMotion.h"
#include "course/TileKinds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/Ball.h"

namespace df {

namespace {

using Obstacle = TileCatalogue::Obstacle;

constexpr float kCell = HoleGrid::kCellSize;
// Over the tiles, under the balls.
constexpr int kPartOrder = -12;
// The part sizes here are in cells and are multiplied by kCell where they are used: 0.9 cells is
// 1.35 units.
constexpr float kBladeLength = 0.9f;  // cells, tip to tip
constexpr float kBladeWidth = 0.1f;
constexpr float kBarLength = 0.5f;
constexpr float kBarWidth = 0.1f;
constexpr float kBumperRadius = 0.22f;
constexpr float kPortalAcross = 0.72f;
constexpr float kSwirlDegreesPerFrame = -3.0f;
// Slower than this a ball is not rolling into a portal, it is lying by it.
constexpr float kPortalSpeed = 0.3f;

}  // namespace

std::string HoleObstacles::PartPicture(Obstacle kind) {
    switch (kind) {
        case Obstacle::Windmill:
            return TileArt::PartName(TileArt::Part::WindmillBlades);
        case Obstacle::Gate:
            return TileArt::PartName(TileArt::Part::GateBar);
        case Obstacle::Bumper:
            return TileArt::PartName(TileArt::Part::Bumper);
        case Obstacle::Portal:
            return TileArt::PartName(TileArt::Part::PortalSwirl);
        case Obstacle::None:
            break;
    }
    return {};
}

// The result is in course units, so a gate bar of 0.5 by 0.1 cells gives 0.75 by 0.15. A windmill
// takes the whole cell because its picture does, though its blades are shorter.
Vector2 HoleObstacles::PartSize(Obstacle kind) {
    switch (kind) {
        case Obstacle::Windmill:
            return {kCell, kCell};
        case Obstacle::Gate:
            return Vector2{kBarLength, kBarWidth} * kCell;
        case Obstacle::Bumper:
            return Vector2{2 * kBumperRadius, 2 * kBumperRadius} * kCell;
        case Obstacle::Portal:
            return Vector2{kPortalAcross, kPortalAcross} * kCell;
        case Obstacle::None:
            break;
    }
    return {};
}

float HoleObstacles::SwirlDegrees(int frame) {
    // 120 frames at 3 degrees make a full turn, so the wrap does not show and the angle stays
    // small: frame 121 gives -3, as frame 1 does. A change of speed must keep the wrap on whole
    // turns.
    return kSwirlDegreesPerFrame * static_cast<float>(frame % 120);
}

// Returns null for a hole without obstacles, as the component is only added at the first one
// found. The course may be null for a picture: Update then does nothing and SetClock leaves the
// parts without speed.
HoleObstacles* HoleObstacles::Build(Scene& scene, GameObject& hole, const HoleLayout& layout,
                                    CoursePlay* course) {
    HolePortals portals = HolePortals::Of(layout);
    HoleObstacles* obstacles = nullptr;
    for (int index = 0; index < HoleGrid::kCells; ++index) {
        HoleGrid::Cell cell = HoleGrid::CellOf(index);
        const HoleLayout::Painted& painted = layout.At(cell);
        Obstacle kind = TileKinds::ObstacleOf(painted.number);
        if (kind == Obstacle::None) {
            continue;
        }
        if (!obstacles) {
            obstacles = hole.AddComponent<HoleObstacles>();
            obstacles->course = course;
            obstacles->holeNumber = layout.holeNumber();
            obstacles->portals_ = portals;
            obstacles->SetExecutionOrder(OrderOf(CourseUpdateOrder::kObstacles));
        }
        Vector3 at = HoleGrid::CellCentre(layout.holeNumber(), cell);
        // Parts are children of the hole's object, so the slot's x is taken off.
        Vector2 centre{at.x - HoleGrid::SlotX(layout.holeNumber()), at.y};
        switch (kind) {
            case Obstacle::Windmill:
                obstacles->AddMover(scene, Kind::Windmill, centre, painted.quarterTurns);
                break;
            case Obstacle::Gate:
                obstacles->AddMover(scene, Kind::Gate, centre, painted.quarterTurns);
                break;
            case Obstacle::Bumper:
                obstacles->AddBumper(scene, centre);
                break;
            case Obstacle::Portal: {
                // The pair are the first two portals in cell order.
                const auto& all = portals.all();
                auto same = [&](std::size_t i) {
                    return all.size() >= 2 && all[i].cell.column == cell.column &&
                           all[i].cell.row == cell.row;
                };
                obstacles->AddPortal(scene, centre, painted.quarterTurns, same(0) || same(1));
                break;
            }
            case Obstacle::None:
                break;
        }
    }
    if (obstacles) {
        // AddMover leaves its parts unplaced, so they need this first pose to reach their cells.
        obstacles->Pose();
    }
    return obstacles;
}

// A kinematic body the clock moves: it pushes the ball and nothing pushes it.
void HoleObstacles::AddMover(Scene& scene, Kind kind, Vector2 centre, int quarterTurns) {
    bool windmill = kind == Kind::Windmill;
    GameObject* part = scene.CreateObject(windmill ? "Windmill" : "Gate", &transform());
    part->SetTag("Wall");
    auto* rig = part->AddComponent<Rigidbody2D>();
    rig->SetBodyType(RigidbodyType2D::Kinematic);
    auto addBox = [&](Vector2 size) {
        auto* box = part->AddComponent<BoxCollider2D>();
        box->SetSize(size * kCell);
        box->SetRestitution(CourseRules::kWallBounce);
        box->SetFriction(CourseRules::kWallFriction);
    };
    if (windmill) {
        // Two crossed boxes on one body, each 1.35 by 0.15 units, turn together as the blades.
        addBox({kBladeLength, kBladeWidth});
        addBox({kBladeWidth, kBladeLength});
        part->AddComponent<SpriteRenderer>(TileArt::PartName(TileArt::Part::WindmillBlades),
                                           Vector2{kCell, kCell})
            ->SetSortingOrder(kPartOrder);
    } else {
        addBox({kBarLength, kBarWidth});
        part->AddComponent<SpriteRenderer>(TileArt::PartName(TileArt::Part::GateBar),
                                           Vector2{kBarLength, kBarWidth} * kCell)
            ->SetSortingOrder(kPartOrder);
    }
    // The centre and turns are kept because Pose works out the place afresh from them; a windmill
    // ignores its turns.
    movers_.push_back({kind, &part->transform(), rig, centre, quarterTurns});
}

void HoleObstacles::AddBumper(Scene& scene, Vector2 centre) {
    GameObject* part = scene.CreateObject("Bumper", &transform());
    part->SetTag("Wall");
    // Placed once here, since Pose does not touch bumpers.
    part->transform().SetLocalPosition({centre.x, centre.y, 0.0f});
    part->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* post = part->AddComponent<CircleCollider2D>();
    post->SetRadius(kBumperRadius * kCell);
    post->SetRestitution(CourseRules::kBumperBounce);
    post->SetFriction(0.0f);
    float across = 2 * kBumperRadius * kCell;
    auto* picture = part->AddComponent<SpriteRenderer>(TileArt::PartName(TileArt::Part::Bumper),
                                                       Vector2{across, across});
    picture->SetSortingOrder(kPartOrder);
    picture->dropShadow = true;
    auto* bumper = part->AddComponent<Bumper>();
    GameObject* glow = scene.CreateObject("Flash", &part->transform());
    bumper->flash =
        glow->AddComponent<SpriteRenderer>("soft_circle", Vector2{across, across} * 1.6f);
    bumper->flash->SetSortingOrder(kPartOrder + 1);
    // Alpha 0 keeps the flash unseen until its colour is changed.
    bumper->flash->color = Color(1.0f, 0.95f, 0.6f, 0.0f);
    bumper->sound = part->AddComponent<AudioSource>();
    bumper->sound->clip = &SoundBank::Get().bumperPing;
}

void HoleObstacles::AddPortal(Scene& scene, Vector2 centre, int quarterTurns, bool paired) {
    GameObject* part = scene.CreateObject("Portal", &transform());
    part->transform().SetLocalPosition({centre.x, centre.y, 0.0f});
    part->transform().SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(quarterTurns)});
    float across = kPortalAcross * kCell;
    auto* swirl = part->AddComponent<SpriteRenderer>(TileArt::PartName(TileArt::Part::PortalSwirl),
                                                     Vector2{across, across});
    swirl->SetSortingOrder(kPartOrder);
    if (paired) {
        // Cells are visited in index order, so both lists follow the order of the pair in
        // portals_: entry 0 belongs to the first portal. Carry relies on this to pick the sound.
        swirls_.push_back(&part->transform());
        auto* sound = part->AddComponent<AudioSource>();
        sound->clip = &SoundBank::Get().portalWhoosh;
        portalSounds_.push_back(sound);
    } else {
        // Unpaired, it is only fairway: shown dead.
        swirl->color = Color(0.45f, 0.45f, 0.45f, 0.6f);
    }
}

bool HoleObstacles::InPortal(std::size_t player) const {
    // Zero still counts as inside, because the ball is only let out on the frame after the count
    // reaches it. The size check covers players who have no entry yet.
    return player < transits_.size() && transits_[player].framesLeft >= 0;
}

void HoleObstacles::SetClock(int frame) {
    clock_ = frame;
    // A picture's parts stand still where the clock puts them.
    running_ = course != nullptr;
    for (std::size_t i = 0; i < transits_.size(); ++i) {
        if (InPortal(i)) {
            // Held balls are let go before the list is cleared; without their entries nothing
            // would switch their bodies and pictures on again.
            Hold(i, false);
        }
    }
    transits_.clear();
    Pose();
}

void HoleObstacles::Rest() {
    running_ = false;
    clock_ = 0;
}

void HoleObstacles::Update() {
    if (!course || !course->flow().course) {
        return;
    }
    bool current = course->flow().curHole == holeNumber;
    if (!current) {
        Rest();
        return;
    }
    if (engine().time().deltaTime() <= 0.0f) {
        return;  // paused: the obstacles wait too
    }
    // The first live frame after Rest shows clock 0 and the next ones 1, 2 and so on. After
    // SetClock(50) with a course, the next frame is 51.
    clock_ = running_ ? clock_ + 1 : 0;
    running_ = true;
    Pose();
    CarryThroughPortals();
}

// Every mover where the clock puts it, moving as fast as it goes there so a ball it meets is
// pushed, not overlapped.
void HoleObstacles::Pose() {
    for (const Mover& m : movers_) {
        if (m.kind == Kind::Windmill) {
            m.transform->SetLocalPosition({m.centre.x, m.centre.y, 0.0f});
            m.transform->SetLocalEulerAngles({0, 0, ObstacleMotion::WindmillDegrees(clock_)});
            // A stopped clock needs zero speed too, or the body would go on turning away from its
            // pose.
            m.rig->SetAngularVelocity(running_ ? ObstacleMotion::WindmillSpin() : 0.0f);
            continue;
        }
        Vector2 along = TileKinds::Turn({1.0f, 0.0f}, m.quarterTurns);
        // The offset is in cells along the tile's own x axis, so a gate turned once slides up and
        // down instead of sideways.
        Vector2 at = m.centre + along * (ObstacleMotion::GateOffset(clock_) * kCell);
        m.transform->SetLocalPosition({at.x, at.y, 0.0f});
        m.transform->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(m.quarterTurns)});
        m.rig->SetVelocity(running_ ? along * (ObstacleMotion::GateSpeed(clock_) * kCell)
                                    : Vector2{0, 0});
    }
    for (Transform* swirl : swirls_) {
        Vector3 e = swirl->localEulerAngles();
        // This replaces the quarter turn set by AddPortal, which therefore lasts only on unpaired
        // portals, as they are not in swirls_.
        e.z = SwirlDegrees(clock_);
        swirl->SetLocalEulerAngles(e);
    }
}

void HoleObstacles::CarryThroughPortals() {
    if (portals_.all().size() < 2) {
        return;
    }
    if (!course) {
        return;
    }
    std::size_t players = course->roster().Players().size();
    // Sized to the roster on each call, so Carry can index transits_ by player; entries already
    // there keep their state.
    transits_.resize(players);
    for (std::size_t i = 0; i < players; ++i) {
        Carry(i);
    }
}

// Into a paired portal's mouth: held out of play for a moment, then out of the other end at
// the speed it went in, along that end's facing.
void HoleObstacles::Carry(std::size_t i) {
    const Player& player = course->roster().Players()[i];
    Ball* ball = player.ball;
    Transit& t = transits_[i];
    // Hold switches off the body and picture but not the object, so a held ball still gets past
    // this check and its countdown goes on.
    if (player.sunkBall || !ball || !ball->rig || !ball->gameObject()->activeInHierarchy()) {
        return;
    }
    // The ball's local position is compared with the portal centres as it stands, so both must be
    // in the same space.
    Vector2 at = ball->transform().localPosition().xy();
    const float mouth = CourseRules::kPortalMouth * kCell;
    // The entry frame does not count down. With a delay of 3, a ball taken at clock 10 counts on
    // 11, 12 and 13 and comes out on 14.
    if (t.framesLeft > 0) {
        --t.framesLeft;
        return;
    }
    if (t.framesLeft == 0) {
        const HolePortals::Portal& exit = portals_.all()[t.exit];
        ball->transform().SetLocalPosition({exit.centre.x, exit.centre.y, 0.0f});
        Hold(i, false);
        ball->rig->SetVelocity(exit.facing * t.speed);
        t.framesLeft = -1;
        // The ball now lies in the exit's own mouth; without this mark the next frame would send
        // it straight back.
        t.leaving = static_cast<int>(t.exit);
        return;
    }
    if (t.leaving >= 0) {
        // The mark is cleared a ball's radius beyond the catching distance, so a ball on the rim
        // is not caught again at once.
        if (Vector2::Distance(at, portals_.all()[static_cast<std::size_t>(t.leaving)].centre) <=
            mouth + CourseRules::kBallRadius) {
            return;
        }
        t.leaving = -1;
    }
    float speed = ball->rig->velocity().Magnitude();
    // The entry speed is also the exit speed, so this limit keeps a ball from being let out at a
    // crawl.
    if (ball->canHit() || speed < kPortalSpeed) {
        return;
    }
    for (std::size_t p = 0; p < 2; ++p) {
        if (Vector2::Distance(at, portals_.all()[p].centre) <= mouth) {
            // PartnerOf is read without a check, which holds because CarryThroughPortals stops
            // when there are fewer than two portals. The speed is stored now and given back along
            // the exit's facing.
            t = {CourseRules::kPortalDelayFrames, *portals_.PartnerOf(p), speed, -1};
            Hold(i, true);
            if (p < portalSounds_.size()) {
                portalSounds_[p]->Play();
            }
            return;
        }
    }
}

// A held ball is out of sight and out of the world; its body keeps its velocity, so it still
// counts as rolling.
void HoleObstacles::Hold(std::size_t i, bool held) {
    // The caller must know that the course, ball and body exist: Carry tests them before a ball is
    // first held. The picture is optional.
    Ball* ball = course->roster().Players()[i].ball;
    ball->rig->SetEnabled(!held);
    if (auto* picture = ball->gameObject()->GetComponent<SpriteRenderer>()) {
        picture->SetEnabled(!held);
    }
}

}  // namespace df

#include "course/HoleSimulator.h"

#include <algorithm>
#include <utility>

#include "course/CourseGround.h"
#include "course/CoursePlay.h"
#include "course/CourseTiles.h"
#include "course/CourseUpdateOrder.h"
#include "course/HoleGrid.h"
#include "course/HoleObstacles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace df {

namespace {

constexpr const char* kSceneName = "SolverHole";

}  // namespace

HoleSimulator::HoleSimulator(Course course) : course_(std::move(course)) {
    EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.memoryStore = true;  // a simulated world keeps no settings
    config.ads = "none";
    engine_ = std::make_unique<Engine>(config);
    engine_->scenes().Add(kSceneName, [this](Scene& scene) { Build(scene); });
}

HoleSimulator::~HoleSimulator() = default;

// What the course scene holds for play, less the pictures and the HUD: the game manager
// builds the hole's walls and cup itself, the ground rules the ball's roll.
void HoleSimulator::Build(Scene& scene) {
    GameObject* parent = scene.CreateObject("CourseParent");
    GameObject* ball = CourseTiles::GolfBall("Player").Build(scene);
    ball->SetTag("Ball");
    GameObject* managers = scene.CreateObject("_GameManager");
    gm_ = managers->AddComponent<GameManager>();
    play_ = managers->AddComponent<CoursePlay>();
    play_->Attach(*gm_);
    // The course as it is in memory, played by one player, as a test play from the editor;
    // the other holes have no tiles, so the world holds nothing but this hole.
    Course only = course_;
    for (std::size_t i = 0; only.holes && i < only.holes->size(); ++i) {
        if (static_cast<int>(i) + 1 != built_) {
            (*only.holes)[i].tiles.emplace();
        }
    }
    play_->flow().course = std::move(only);
    gm_->onePlayer = true;
    gm_->ballObj = ball;
    gm_->courseParent = parent;
    play_->holePrefab = CourseTiles::CupTemplate();
    auto* ground = parent->AddComponent<CourseGround>();
    ground->course = play_;
    ground->SetExecutionOrder(OrderOf(CourseUpdateOrder::kGround));
    ball_ = ball->GetComponent<Ball>();
}

void HoleSimulator::Load(int hole) {
    built_ = hole;
    engine_->scenes().LoadScene(kSceneName);
    engine_->scenes().ApplyPending();
    engine_->Step();  // the game manager reads the course and builds the hole
}

bool HoleSimulator::Moving(int hole) {
    if (built_ != hole) {
        Load(hole);
    }
    const HoleObstacles* obstacles = play_->ObstaclesOf(hole);
    return obstacles && obstacles->moving();
}

ShotOutcome HoleSimulator::Play(int hole, const SolverShot& shot, int maxFrames,
                                const std::atomic<bool>* cancel, std::vector<Vector2>* track) {
    if (built_ != hole) {
        Load(hole);
    }
    ShotOutcome outcome;
    const Player& player = gm_->Players()[0];
    HoleFlow& flow = play_->flow();
    flow.curHole = hole;
    gm_->SetStroke(0, 0);
    // The hole where play shows it, so the bodies stand where they stand in play.
    gm_->courseParent->transform().SetPosition(HoleGrid::HolderPositionFor(hole));
    ball_->transform().SetLocalPosition({shot.from.x, shot.from.y, 0.0f});
    ball_->rig->SetEnabled(true);  // a portal may have held it when the last trial ended
    // A new physics world: nothing of the shots before (contacts, a push of the ground in
    // their last frame, the broad phase's order) reaches this one.
    engine_->activeScene().physics().Restart();
    ball_->rig->SetVelocity({0, 0});
    ball_->rig->SetAngularVelocity(shot.spin);
    // The two steps below bring the obstacles to the shot's moment.
    HoleObstacles* obstacles = play_->ObstaclesOf(hole);
    if (obstacles) {
        obstacles->SetClock(shot.tick - 2);
    }
    // The ball comes to rest there as after a shot: the ground gives it the damping of the
    // ground under it, then notes where the next shot starts.
    ball_->AllowShot(false);
    engine_->Step();
    engine_->Step();
    // What the aim does on release.
    ball_->HitBall(shot.direction, shot.power);
    ball_->AllowShot(false);
    gm_->AddStroke(0, 1);
    const Vector2 cup = (*course_.holes)[static_cast<std::size_t>(hole - 1)].holePosition.xy();
    int frame = 0;
    for (; frame < maxFrames; ++frame) {
        // A stop asked for mid-shot ends the shot too, so quitting never waits for a roll.
        if (cancel && *cancel) {
            break;
        }
        engine_->Step();
        if (flow.curHole != hole || flow.courseFinished ||
            !ball_->gameObject()->activeInHierarchy()) {
            outcome.sunk = true;
            built_ = 0;
            break;
        }
        Vector2 at = ball_->transform().localPosition().xy();
        if (track) {
            track->push_back(at);
        }
        outcome.nearest = std::min(outcome.nearest, Vector2::Distance(at, cup));
        if (player.curStroke > 1) {
            outcome.water = true;
            break;
        }
        if (ball_->canHit()) {
            break;
        }
    }
    outcome.frames = frame + 1;
    frames_ += outcome.frames;
    outcome.rest = outcome.sunk ? cup : ball_->transform().localPosition().xy();
    outcome.restSpin = ball_->rig->angularVelocity();
    outcome.restTick = shot.tick + outcome.frames;
    return outcome;
}

}  // namespace df

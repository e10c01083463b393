#include "course/CourseSolver.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "course/CourseGround.h"
#include "course/CoursePlay.h"
#include "course/CourseTiles.h"
#include "course/CourseUpdateOrder.h"
#include "course/HoleBounds.h"
#include "course/HoleGrid.h"
#include "course/HoleLayout.h"
#include "course/HoleMap.h"
#include "course/HoleObstacles.h"
#include "course/ObstacleMotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"

namespace df {

namespace {

constexpr const char* kSceneName = "SolverHole";
constexpr float kImpulsePerPower = 25.0f / 60.0f;  // Ball::powerMultiplier times the frame time
constexpr float kPi = 3.14159265f;
// Room a straight roll keeps from walls and water.
constexpr float kRoom = CourseRules::kBallRadius * 0.9f;
// Resting places this close count as one.
constexpr float kSamePlace = 0.15f;
// A place without the cup in sight counts as this much further away.
constexpr float kOutOfSight = 3.0f;
// Places kept for the next stroke stand at least this far apart.
constexpr float kApart = 0.6f;
// Waits before a shot worth trying where obstacles move, frames: within one period of them.
constexpr int kWaits[] = {0, 15, 30, 45, 60, 90, 120, 150};
static_assert(kWaits[std::size(kWaits) - 1] < ObstacleMotion::kPhaseFrames);

Vector2 Turned(Vector2 d, float degrees) {
    float rad = degrees * kPi / 180.0f;
    float c = std::cos(rad);
    float s = std::sin(rad);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace

float CourseSolver::SpeedOf(float power) {
    return power * kImpulsePerPower;
}

float CourseSolver::PowerFor(float speed) {
    return std::clamp(speed / kImpulsePerPower, kMinPower, kMaxPower);
}

CourseSolver::CourseSolver(Course course) : CourseSolver(std::move(course), {}) {}

CourseSolver::CourseSolver(Course course, Options options)
    : course_(std::move(course)), options_(options) {
    EngineConfig config;
    config.headless = true;
    config.echoLog = false;
    config.memoryStore = true;  // a simulated world keeps no settings
    config.ads = "none";
    engine_ = std::make_unique<Engine>(config);
    engine_->scenes().Add(kSceneName, [this](Scene& scene) { Build(scene); });
}

CourseSolver::~CourseSolver() = default;

int CourseSolver::holeCount() const {
    return course_.holes ? static_cast<int>(course_.holes->size()) : 0;
}

// What the course scene holds for play, less the pictures and the HUD: the game manager
// builds every hole's walls and cup itself, the ground rules the ball's roll.
void CourseSolver::Build(Scene& scene) {
    GameObject* parent = scene.CreateObject("CourseParent");
    GameObject* ball = CourseTiles::GolfBall("Player").Build(scene);
    ball->SetTag("Ball");
    GameObject* managers = scene.CreateObject("_GameManager");
    gm_ = managers->AddComponent<GameManager>();
    play_ = managers->AddComponent<CoursePlay>();
    play_->Attach(*gm_);
    // The course as it is in memory, played by one player, as a test play from the editor.
    play_->flow().course = course_;
    gm_->onePlayer = true;
    gm_->ballObj = ball;
    gm_->courseParent = parent;
    play_->holePrefab = CourseTiles::CupTemplate();
    auto* ground = parent->AddComponent<CourseGround>();
    ground->course = play_;
    ground->SetExecutionOrder(OrderOf(CourseUpdateOrder::kGround));
    ball_ = ball->GetComponent<Ball>();
}

void CourseSolver::Load() {
    engine_->scenes().LoadScene(kSceneName);
    engine_->scenes().ApplyPending();
    engine_->Step();  // the game manager reads the course and builds the holes
    stale_ = false;
}

CourseSolver::Outcome CourseSolver::Play(int hole, const Shot& shot) {
    if (stale_) {
        Load();
    }
    ++trials_;
    Outcome outcome;
    const Player& player = gm_->Players()[0];
    HoleFlow& flow = play_->flow();
    flow.curHole = hole;
    gm_->SetStroke(0, 0);
    // The hole where play shows it, so the bodies stand where they stand in play.
    gm_->courseParent->transform().SetPosition(HoleGrid::HolderPositionFor(hole));
    // Off and on again: the ball's body forgets the contacts of the last shot.
    ball_->gameObject()->SetActive(false);
    ball_->gameObject()->SetActive(true);
    ball_->transform().SetLocalPosition({shot.from.x, shot.from.y, 0.0f});
    ball_->rig->SetEnabled(true);  // a portal may have held it when the last trial ended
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
    for (; frame < options_.maxFramesPerShot; ++frame) {
        // A stop asked for mid-shot ends the shot too, so quitting never waits for a roll.
        if (options_.cancel && *options_.cancel) {
            break;
        }
        engine_->Step();
        if (flow.curHole != hole || flow.courseFinished ||
            !ball_->gameObject()->activeInHierarchy()) {
            outcome.sunk = true;
            stale_ = true;
            break;
        }
        Vector2 at = ball_->transform().localPosition().xy();
        if (track_) {
            track_->push_back(at);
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
    framesTotal_ += outcome.frames;
    outcome.rest = outcome.sunk ? cup : ball_->transform().localPosition().xy();
    outcome.restSpin = ball_->rig->angularVelocity();
    outcome.restTick = shot.tick + outcome.frames;
    if (!outcome.sunk) {
        closestMiss_ = std::min(closestMiss_, outcome.nearest);
    }
    return outcome;
}

CourseSolver::Outcome CourseSolver::Trace(int hole, const Shot& shot, std::vector<Vector2>& track) {
    track.assign(1, shot.from);
    track_ = &track;
    Outcome o = Play(hole, shot);
    track_ = nullptr;
    if (o.sunk) {
        track.push_back(o.rest);
    }
    return o;
}

// Aimed shots first: at the cup when it is in sight, at the furthest point of the way round
// the walls that is in sight; then a sweep round the compass for banks and boosts.
std::vector<CourseSolver::Shot> CourseSolver::Candidates(const HoleMap& map, const Node& node,
                                                         bool aimed) const {
    const Vector2 at = node.at;
    const float spin = node.spin;
    const int tick = node.tick;
    std::vector<Shot> shots;
    if (!aimed) {
        for (int i = 0; i < 72; ++i) {
            Vector2 direction = Turned({1, 0}, 5.0f * static_cast<float>(i));
            for (float power : {7.0f, 13.0f, 19.0f, 25.0f, kMaxPower}) {
                shots.push_back({at, direction, power, spin, tick});
            }
        }
        return shots;
    }
    auto aimAt = [&](Vector2 point, std::initializer_list<float> arrivals,
                     std::initializer_list<float> jitters) {
        Vector2 along = point - at;
        if (along.Magnitude() < 0.05f) {
            return;
        }
        float lost = map.SpeedLost(at, point);
        for (float arrival : arrivals) {
            float power = PowerFor(lost + arrival);
            for (float jitter : jitters) {
                shots.push_back({at, Turned(along.Normalized(), jitter), power, spin, tick});
            }
        }
    };
    const Vector2 cup = map.cup();
    if (map.Clear(at, cup, kRoom * 0.5f)) {
        aimAt(cup, {1.4f, 2.4f, 0.8f, 3.4f, 4.4f}, {0.0f, 0.6f, -0.6f, 1.5f, -1.5f, 3.0f, -3.0f});
    }
    std::vector<Vector2> way = map.Way(at);
    std::size_t furthest = 0;
    bool seen = false;
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        if (map.Clear(at, way[i], kRoom)) {
            furthest = i;
            seen = true;
        }
    }
    if (seen) {
        aimAt(way[furthest], {0.4f, 1.5f, 3.0f}, {0.0f, 2.0f, -2.0f});
        aimAt(way[furthest * 2 / 3], {0.4f, 2.0f}, {0.0f});
    }
    return shots;
}

std::vector<CourseSolver::Shot> CourseSolver::Timed(int hole, std::vector<Shot> shots) const {
    HoleObstacles* obstacles = play_ ? play_->ObstaclesOf(hole) : nullptr;
    if (!obstacles || !obstacles->moving()) {
        return shots;
    }
    std::vector<Shot> timed;
    timed.reserve(shots.size() * std::size(kWaits));
    for (const Shot& shot : shots) {
        for (int wait : kWaits) {
            Shot later = shot;
            later.tick += wait;
            timed.push_back(later);
        }
    }
    return timed;
}

// How good a place is to putt from: near the cup by the way round, and better still with
// the cup in plain sight.
float CourseSolver::Promise(const HoleMap& map, Vector2 at) {
    float score = map.DistanceToCup(at);
    if (!map.Clear(at, map.cup(), kRoom)) {
        score += kOutOfSight;
    }
    return score;
}

// The best resting places, but not all in one spot: a kept place keeps its neighbours out.
std::vector<CourseSolver::Node> CourseSolver::Spread(std::vector<Node> places) const {
    std::stable_sort(places.begin(), places.end(),
                     [](const Node& a, const Node& b) { return a.score < b.score; });
    std::vector<Node> kept;
    for (Node& place : places) {
        if (kept.size() >= static_cast<std::size_t>(options_.frontier)) {
            break;
        }
        bool apart = std::all_of(kept.begin(), kept.end(), [&](const Node& k) {
            return Vector2::Distance(k.at, place.at) >= kApart;
        });
        if (apart) {
            kept.push_back(std::move(place));
        }
    }
    return kept;
}

bool CourseSolver::Robust(int hole, const Shot& shot) {
    const std::pair<float, float> nudges[] = {
        {0.5f, 1.0f}, {-0.5f, 1.0f}, {0.0f, 0.96f}, {0.0f, 1.04f}};
    int held = 0;
    for (auto [degrees, scale] : nudges) {
        Shot nudged{shot.from, Turned(shot.direction, degrees),
                    std::clamp(shot.power * scale, kMinPower, kMaxPower), shot.spin, shot.tick};
        held += Play(hole, nudged).sunk ? 1 : 0;
    }
    return held >= 3;
}

CourseSolver::Result CourseSolver::Solve(int hole, int maxStrokes) {
    const CourseHole& h = (*course_.holes)[static_cast<std::size_t>(hole - 1)];
    return SolveFrom(hole, h.ballStartPosition.xy(), maxStrokes);
}

CourseSolver::Result CourseSolver::SolveTurn(const CourseTurn& turn, bool robust,
                                             const std::atomic<bool>& cancel) {
    const std::atomic<bool>* before = options_.cancel;
    options_.cancel = &cancel;
    Result result =
        SolveFrom(turn.hole, turn.at, turn.StrokesLeft(), robust, turn.spin, turn.clock);
    options_.cancel = before;
    return result;
}

// Stroke by stroke: every shot from the places kept so far is simulated; the first that
// drops ends the search, otherwise the distinct resting places nearest the cup (by the way
// round the walls) are kept for the next stroke.
CourseSolver::Result CourseSolver::SolveFrom(int hole, Vector2 ball, int maxStrokes, bool robust,
                                             float spin, int tick) {
    robust = robust || options_.robust;
    trials_ = 0;
    closestMiss_ = 1e9f;
    std::int64_t framesBefore = framesTotal_;
    Result result;
    if (hole < 1 || hole > holeCount()) {
        return result;
    }
    const CourseHole& h = (*course_.holes)[static_cast<std::size_t>(hole - 1)];
    // Nothing to plan from or to off the hole: the ball would never come to rest anywhere.
    if (!HoleBounds::Near(hole, ball) || !HoleBounds::Near(hole, h.holePosition.xy())) {
        return result;
    }
    HoleMap map(HoleLayout::From(h, hole), h.holePosition.xy());
    if (stale_) {
        Load();  // the obstacles are known once the holes are built
    }
    std::vector<Node> frontier{{ball, spin, tick, {}, Promise(map, ball)}};
    Node best = frontier.front();
    std::set<std::pair<int, int>> visited;
    auto placeOf = [](Vector2 p) {
        // Held to the hole's neighbourhood so every place is an int, NaN included.
        auto square = [](float at) {
            float held = std::clamp(std::floor(at / kSamePlace), -1e6f, 1e6f);
            return held == held ? static_cast<int>(held) : 0;
        };
        return std::make_pair(square(p.x), square(p.y));
    };
    visited.insert(placeOf(ball));
    for (int stroke = 1; stroke <= maxStrokes && !frontier.empty() && !OutOfTrials(); ++stroke) {
        std::vector<Node> next;
        // Every place's aimed shots before any place's sweep.
        for (int pass = 0; pass < 2 && !result.sunk; ++pass) {
            for (const Node& node : frontier) {
                for (const Shot& shot : Timed(hole, Candidates(map, node, pass == 0))) {
                    if (OutOfTrials()) {
                        break;
                    }
                    Outcome o = Play(hole, shot);
                    if (o.sunk && (!robust || Robust(hole, shot))) {
                        result.sunk = true;
                        result.strokes = stroke;
                        result.shots = node.line;
                        result.shots.push_back(shot);
                        break;
                    }
                    if (o.sunk || o.water || !map.Reachable(o.rest) ||
                        !visited.insert(placeOf(o.rest)).second) {
                        continue;
                    }
                    Node child{o.rest, o.restSpin, o.restTick, node.line, Promise(map, o.rest)};
                    child.line.push_back(shot);
                    if (child.score < best.score) {
                        best = child;
                    }
                    next.push_back(std::move(child));
                }
                if (result.sunk) {
                    break;
                }
            }
        }
        if (result.sunk) {
            break;
        }
        frontier = Spread(std::move(next));
    }
    if (!result.sunk) {
        result.bestLine = best.line;
    }
    result.closestMiss = closestMiss_;
    result.trials = trials_;
    result.frames = framesTotal_ - framesBefore;
    return result;
}

}  // namespace df

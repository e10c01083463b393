#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "budget/UIGameManager.h"
#include "course/ComputerPlayer.h"
#include "course/CoursePlay.h"
#include "course/HoleObstacles.h"
#include "course/ObstacleMotion.h"
#include "levels/BreakPoint.h"
#include "levels/SectionManger.h"
#include "levels/TableLayout.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/GameManager.h"
#include "shot/MouseManager.h"

namespace df {

namespace {

// Frames the player waits between moves, as a person would.
constexpr int kThinkFrames = 20;
constexpr int kDragFrames = 8;
// Frames from queueing a drag to its release: the press, the moves, the last move, the lift.
constexpr int kDragLead = kDragFrames + 3;
// How near the screen's edge a drag may end, in pixels.
constexpr float kEdge = 4.0f;
constexpr float kDamping = 1.2f;  // the discs' linear damping
// Targets slower than this count as resting when a shot is planned.
// (The solver starts them still, so the last creep is waited out.)
constexpr float kRestSpeed = 0.003f;
// Simulated shots the course solver may spend on one plan.
constexpr int kCourseTrials = 6000;
// How near the break slider must bring the cue disc to the planned start, and
// how many looks it gets to do so.
constexpr float kPlacedWithin = 0.01f;
constexpr int kPlacementWaits = 5;
constexpr float kImpulsePerPower = 25.0f / 60.0f;
constexpr float kMaxPower = 30.0f;

struct Candidate {
    Vector2 aim;     // where the cue disc should be sent
    float score;     // lower is better
    float distance;  // cue travel plus target travel
};

GameObject* FirstActive(Scene& scene, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (GameObject* object = scene.Find(name)) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

void AutoPlayer::Feed(std::int64_t /*frame*/, Input& input) {
    if (!queue_.empty()) {
        Gesture g = queue_.front();
        queue_.pop_front();
        InputEvent e;
        e.kind = g.kind;
        e.position = g.screen;
        input.Push(e);
        return;
    }
    if (!engine_.scenes().hasActiveScene()) {
        return;
    }
    Scene& scene = engine_.activeScene();
    ReportProgress(scene);
    if (++idleFrames_ < kThinkFrames) {
        return;
    }
    Decide(scene);
}

void AutoPlayer::Decide(Scene& scene) {
    if (CoursePlay* course = CourseGame(scene)) {
        if (PlanCourseShot(scene, *course)) {
            idleFrames_ = 0;
        }
        return;
    }
    if (TapPanelButton(scene)) {
        idleFrames_ = 0;
        return;
    }
    if (scene.name() == "MainMenu" && TapNamed(scene, "Play")) {
        idleFrames_ = 0;
        return;
    }
    if (PlanShot(scene)) {
        idleFrames_ = 0;
    }
}

CoursePlay* AutoPlayer::CourseGame(Scene& scene) const {
    GameObject* managers = scene.Find("_GameManager");
    auto* play = managers ? managers->GetComponent<CoursePlay>() : nullptr;
    return play && play->gameManager && !play->gameManager->levelMode ? play : nullptr;
}

// A putt for whoever's turn it is, once every ball rests and the course stands still.
bool AutoPlayer::PlanCourseShot(Scene& scene, CoursePlay& play) {
    const Camera* camera = Camera::main(scene);
    const GameManager& gm = *play.gameManager;
    const HoleFlow& flow = play.flow();
    const CourseHole* hole = flow.CurrentHole();
    Ball* ball = gm.CurrentBall();
    if (!camera || !hole || flow.courseFinished || !gm.aim || !gm.aim->enabled() || !ball ||
        !ball->gameObject()->activeInHierarchy()) {
        return false;
    }
    for (const Player& player : gm.Players()) {
        if (!player.ball->canHit()) {
            return false;
        }
    }
    // The computer's seats play themselves.
    if (auto* computer = gm.gameObject()->GetComponent<ComputerPlayer>();
        computer && computer->Controls(gm.CurrentPlayer())) {
        return false;
    }
    const Player& player = gm.Players()[static_cast<std::size_t>(gm.CurrentPlayer())];
    Vector2 at = ball->transform().localPosition().xy();
    Vector2 cup = hole->holePosition.xy();
    const HoleObstacles* obstacles = play.ObstaclesOf(flow.curHole);
    CourseTurn turn{gm.CurrentPlayer(), flow.curHole, player.curStroke, at,
                    ball->rig->angularVelocity()};
    turn.clock = obstacles ? obstacles->clock() + kDragLead : 0;
    if (!courseWaiting_ || !courseWaiting_->turn.SameStroke(turn)) {
        std::optional<CourseSolver::Result> plan = CoursePlanFor(play, turn);
        if (!plan) {
            return false;
        }
        const std::vector<CourseSolver::Shot>& line = plan->sunk ? plan->shots : plan->bestLine;
        CourseSolver::Shot shot{at, (cup - at).Normalized(), kMaxPower / 2, 0.0f, turn.clock};
        courseWaiting_ = {turn, line.empty() ? shot : line.front()};
        // The rest of a line that drops is tried first at the player's next stroke.
        std::size_t seat = static_cast<std::size_t>(turn.player);
        courseLines_.resize(std::max(courseLines_.size(), seat + 1));
        courseLines_[seat] = {turn.hole, turn.stroke + 1, {}};
        if (plan->sunk && line.size() > 1) {
            courseLines_[seat].shots.assign(line.begin() + 1, line.end());
        }
    }
    // Where obstacles move, the drag lets go at the moment the plan was made for (or a
    // period of theirs later).
    if (obstacles && obstacles->moving()) {
        int late = turn.clock - courseWaiting_->shot.tick;
        if (late < 0 || late % ObstacleMotion::kPhaseFrames != 0) {
            return false;
        }
    }
    Aim aim{courseWaiting_->shot.direction, courseWaiting_->shot.power};
    courseWaiting_.reset();
    QueueDrag(*camera, ball->transform().position().xy(), aim);
    ++shots_;
    return true;
}

// The plan for this stroke: worked out on the frame, or off it while the game runs on, started
// again when the turn it was asked for is not this one.
std::optional<CourseSolver::Result> AutoPlayer::CoursePlanFor(const CoursePlay& play,
                                                              const CourseTurn& turn) {
    if (!coursePlan_.busy() || !courseAsked_.SameStroke(turn)) {
        // The search in progress uses the solver that SolverFor may replace.
        coursePlan_.Cancel();
        CourseSolver* solver = &SolverFor(play);
        courseAsked_ = turn;
        std::vector<CourseSolver::Shot> rest;
        std::size_t seat = static_cast<std::size_t>(turn.player);
        if (seat < courseLines_.size() && courseLines_[seat].hole == turn.hole &&
            courseLines_[seat].stroke == turn.stroke) {
            rest = courseLines_[seat].shots;
        }
        coursePlan_.Start([solver, turn, rest](const std::atomic<bool>& cancel) {
            // The rest of the line the last shot began, when it still drops from here.
            if (!rest.empty()) {
                CourseSolver::Result plan = solver->Follow(turn, rest, true);
                if (plan.sunk || cancel) {
                    return plan;
                }
            }
            // A line that still drops when the drag is a hair off, else any line: the first
            // drop of the search, where one without the robust check would have stopped.
            CourseSolver::Result plan = solver->SolveTurn(turn, true, cancel);
            if (!plan.sunk && !plan.firstDrop.empty()) {
                plan.sunk = true;
                plan.shots = plan.firstDrop;
                plan.strokes = static_cast<int>(plan.shots.size());
            }
            return plan;
        });
    }
    return coursePlan_.Take(!planOffFrame_);
}

// One solver a course, kept while the same course is played.
CourseSolver& AutoPlayer::SolverFor(const CoursePlay& play) {
    const HoleFlow& flow = play.flow();
    std::string name =
        flow.course->courseName.value_or("") + "/" + std::to_string(flow.HoleCount());
    if (!courseSolver_ || solvedCourse_ != name) {
        CourseSolver::Options options;
        options.maxTrials = kCourseTrials;
        options.threads = TrialPool::DefaultThreads();
        courseSolver_ = std::make_unique<CourseSolver>(*flow.course, options);
        solvedCourse_ = name;
    }
    return *courseSolver_;
}

void AutoPlayer::Tap(Vector2 screen) {
    queue_.push_back({InputEvent::Kind::PointerDown, screen});
    queue_.push_back({InputEvent::Kind::PointerUp, screen});
}

bool AutoPlayer::TapNamed(Scene& scene, const char* name) {
    GameObject* button = scene.Find(name);
    if (!button) {
        return false;
    }
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect) {
        return false;
    }
    Tap(rect->screenRect().center());
    return true;
}

bool AutoPlayer::BonusShotToTake(Scene& scene) {
    auto* budget = scene.FindComponent<UIGameManager>("UIGameManager");
    return budget && budget->IsBonusFailed && !budget->bonusShotTaken();
}

// The offer said no video could be played: declining is the way on.
bool AutoPlayer::NoVideo(Scene& scene) {
    auto* status = scene.FindComponent<Text>("VideoStatus");
    return status && !status->text.empty();
}

// Whatever panel is up, take its way forward.
bool AutoPlayer::TapPanelButton(Scene& scene) {
    struct Way {
        const char* panel;
        const char* button;
    };
    const Way ways[] = {
        {"DontHaveCoin", "Ok"},
        {"PausedPanel", "Resume"},
        {"LevelComplete", "Continue"},
        {"BonusShotPanel", "Play"},
        {"ExtraAttempPanel", NoVideo(scene) ? "Skip" : "WatchVideo"},
        {"FailedPanel", "Restart"},
    };
    for (const Way& way : ways) {
        GameObject* panel = scene.Find(way.panel);
        if (!panel) {
            continue;
        }
        Transform* card = panel->transform().Find("Card");
        Transform* button = card ? card->Find(way.button) : nullptr;
        if (button && button->gameObject()->activeInHierarchy()) {
            Tap(button->gameObject()->GetComponent<RectTransform>()->screenRect().center());
            return true;
        }
    }
    return false;
}

// Everything still before a plan: the solver starts from resting discs.
bool AutoPlayer::TableAtRest(Scene& scene) const {
    for (GameObject* target : scene.FindGameObjectsWithTag("Target")) {
        auto* body = target->GetComponent<Rigidbody2D>();
        if (body && body->IsAwake() && body->velocity().Magnitude() >= kRestSpeed) {
            return false;
        }
    }
    return true;
}

// The template of the section on show: its root is named "Section NN".
const SectionTemplate* AutoPlayer::LiveSection(Scene& scene) {
    GameObject* parent = scene.Find("SectionParent");
    if (!parent) {
        return nullptr;
    }
    for (Transform* child : parent->transform().children()) {
        const std::string& name = child->gameObject()->name();
        if (!child->gameObject()->activeInHierarchy() || name.rfind("Section ", 0) != 0) {
            continue;
        }
        if (!library_) {
            library_.emplace();
            library_->Load(engine_.config().dataDir / "sections");
        }
        return library_->Get(std::atoi(name.c_str() + 8));
    }
    return nullptr;
}

// What the solver needs to know, read off the table as it rests.
ShotPlanner::Request AutoPlayer::RequestFor(Scene& scene, const SectionTemplate& section,
                                            Vector2 from) const {
    ShotPlanner::Request request;
    request.section = section;
    request.table.cue = from;
    if (auto* body = scene.FindComponent<Rigidbody2D>("Player")) {
        request.table.cueSpin = body->angularVelocity();
    }
    for (GameObject* target : scene.FindGameObjectsWithTag("Target")) {
        request.table.targets.push_back(target->transform().position().xy());
        auto* body = target->GetComponent<Rigidbody2D>();
        request.table.targetSpins.push_back(body ? body->angularVelocity() : 0.0f);
    }
    request.bonus = request.table.targets.empty();
    request.breaking = !request.bonus && Breaking(scene);
    if (auto* ui = scene.FindComponent<UIGameManager>("UIGameManager")) {
        request.shotsLeft = std::clamp(ui->shotsRemaining, 1, SectionSolver::kShotBudget);
    }
    return request;
}

// The cue disc can still be slid along the break line.
bool AutoPlayer::Breaking(Scene& scene) const {
    auto* breakPoint = scene.FindComponent<BreakPoint>("BreakLine");
    return breakPoint && breakPoint->IsBreakPoint;
}

// A press on the slider jumps its handle to the pointer.
bool AutoPlayer::PlaceOnBreakLine(Scene& scene, float x) {
    auto* rect = scene.FindComponent<RectTransform>("BreakSlider");
    if (!rect) {
        return false;
    }
    UiRect r = rect->screenRect();
    float value = std::clamp(x / BreakPoint::kSpan + 0.5f, 0.0f, 1.0f);
    Tap({r.x + value * r.width, r.center().y});
    return true;
}

// The bonus shot without a found line: straight at the pocket.
AutoPlayer::Aim AutoPlayer::StraightAtPocket(const SectionTemplate& section, Vector2 from) {
    Vector2 toPocket = section.pocket->position - from;
    float speed = kDamping * toPocket.Magnitude() + 1.0f;
    return Aim{toPocket.Normalized(), std::min(kMaxPower, speed / kImpulsePerPower)};
}

// Ghost-disc aiming: send the cue disc to the spot from which the target
// rolls straight into the pocket; prefer straight, short shots.
std::optional<AutoPlayer::Aim> AutoPlayer::GhostAim(Scene& scene, Vector2 from) const {
    GameObject* pocket = FirstActive(scene, {"Pocket"});
    std::vector<GameObject*> targets = scene.FindGameObjectsWithTag("Target");
    if (!pocket || targets.empty()) {
        return std::nullopt;
    }
    Vector2 hole = pocket->transform().position().xy();
    std::optional<Candidate> best;
    for (GameObject* target : targets) {
        Vector2 t = target->transform().position().xy();
        Vector2 toHole = (hole - t).Normalized();
        Vector2 ghost = t - toHole * (2.0f * TableLayout::kDiscRadius);
        Vector2 toGhost = ghost - from;
        float cut = Vector2::Dot(toGhost.Normalized(), toHole);
        if (cut <= 0.1f) {
            continue;  // the target would go the wrong way
        }
        float distance = toGhost.Magnitude() + Vector2::Distance(t, hole) / cut;
        float score = distance / cut;
        if (!best || score < best->score) {
            best = Candidate{ghost, score, distance};
        }
    }
    if (!best) {
        // No clean cut: nudge the nearest target toward the middle of the table.
        Vector2 t = targets.front()->transform().position().xy();
        best = Candidate{t, 0.0f, Vector2::Distance(from, t) + 1.0f};
    }
    // Enough speed to carry both discs that far against the felt's damping.
    float speed = kDamping * best->distance * 1.6f + 1.0f;
    return Aim{(best->aim - from).Normalized(), std::min(kMaxPower, speed / kImpulsePerPower)};
}

// Press, drag away from the shot over several frames (a drag that is too
// short by the previous frame's arrow is cancelled), release.
void AutoPlayer::QueueDrag(const Camera& camera, Vector2 from, const Aim& aim) {
    float power = std::clamp(aim.power, SectionSolver::kMinPower, kMaxPower);
    // The scene's own hand turns the power into a drag, so a plan lands in either mode.
    const auto* mouse = camera.scene().FindComponent<MouseManager>("_GameManager");
    float drag = mouse ? mouse->DragForPower(power) : power / MouseManager::kPowerPerUnit;
    Vector3 back{aim.direction.x, aim.direction.y, 0};
    auto screen = [&camera](Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    };
    // A long drag from a ball near the edge would leave the play area: press short of the ball
    // instead, as a person would, so the whole drag stays on the screen.
    Vector3 startWorld{from.x, from.y, 0};
    Vector2 size = camera.view().screen;
    Vector2 end = screen(startWorld - back * drag);
    Vector2 inside{std::clamp(end.x, kEdge, size.x - kEdge),
                   std::clamp(end.y, kEdge, size.y - kEdge)};
    Vector2 shift = inside - end;
    auto at = [&](float along) { return screen(startWorld - back * along) + shift; };
    queue_.push_back({InputEvent::Kind::PointerDown, at(0.0f)});
    for (int i = 1; i <= kDragFrames; ++i) {
        queue_.push_back(
            {InputEvent::Kind::PointerMove, at(drag * static_cast<float>(i) / kDragFrames)});
    }
    queue_.push_back({InputEvent::Kind::PointerMove, at(drag)});
    queue_.push_back({InputEvent::Kind::PointerUp, at(drag)});
}

bool AutoPlayer::PlanShot(Scene& scene) {
    GameObject* cueObject = scene.Find("Player");
    const Camera* camera = Camera::main(scene);
    if (!cueObject || !camera || !camera->orthographic) {
        return false;
    }
    auto* cue = cueObject->GetComponent<Ball>();
    if (!cue || !cue->canHit() || !TableAtRest(scene)) {
        return false;
    }
    Vector2 from = cueObject->transform().position().xy();
    if (pending_) {
        // The slider was tapped: shoot once the disc stands on its start.
        if (Vector2::Distance(from, pending_->from) < kPlacedWithin) {
            QueueDrag(*camera, from, pending_->aim);
            pending_.reset();
            ++shots_;
            return true;
        }
        if (++pendingWaits_ < kPlacementWaits) {
            return false;
        }
        pending_.reset();  // the slider did not take: plan from where the disc is
    }
    const SectionTemplate* section = LiveSection(scene);
    if (!section) {
        return Shoot(*camera, from, GhostAim(scene, from));
    }
    // Every target is down: the section clears by itself unless a bonus shot is
    // on offer, and a cue disc sent into the pocket without one is a foul.
    if (scene.FindGameObjectsWithTag("Target").empty() && !BonusShotToTake(scene)) {
        return false;
    }
    if (!planner_.busy()) {
        planner_.Start(RequestFor(scene, *section, from));
        planFor_ = section;
    }
    std::optional<ShotPlanner::Plan> plan = planner_.Take(!planOffFrame_);
    if (!plan) {
        return false;  // still thinking: the disc waits
    }
    const ShotPlanner::Request& asked = planner_.request();
    if (planFor_ != section || Vector2::Distance(asked.table.cue, from) >= kPlacedWithin ||
        asked.bonus != scene.FindGameObjectsWithTag("Target").empty()) {
        return false;  // the table changed while it thought: plan again
    }
    return PlayPlan(scene, *camera, *section, from, *plan);
}

bool AutoPlayer::PlayPlan(Scene& scene, const Camera& camera, const SectionTemplate& section,
                          Vector2 from, const ShotPlanner::Plan& plan) {
    if (planner_.request().bonus) {
        ++bonusShots_;
        return Shoot(camera, from,
                     plan ? Aim{plan->direction, plan->power} : StraightAtPocket(section, from));
    }
    if (!plan) {
        return Shoot(camera, from, GhostAim(scene, from));
    }
    ++solvedShots_;
    Planned planned{{plan->direction, plan->power}, plan->from};
    if (planner_.request().breaking && Vector2::Distance(planned.from, from) >= kPlacedWithin &&
        PlaceOnBreakLine(scene, planned.from.x)) {
        pending_ = planned;
        pendingWaits_ = 0;
        return true;
    }
    return Shoot(camera, from, planned.aim);
}

bool AutoPlayer::Shoot(const Camera& camera, Vector2 from, const std::optional<Aim>& aim) {
    if (!aim) {
        return false;
    }
    QueueDrag(camera, from, *aim);
    ++shots_;
    return true;
}

void AutoPlayer::ReportProgress(Scene& scene) {
    auto* sequence = scene.FindComponent<SectionManger>("SectionManager");
    if (!sequence) {
        return;
    }
    int level = ProgressKeys::Get(engine_.settings(), ProgressKeys::kLevelIndex);
    int section = sequence->sectionIndex();
    if (sequence != lastSequence_) {
        // A fresh scene: the start of a run, or a restart after a failure.
        if (lastSequence_) {
            engine_.log().Write("autoplay: level " + std::to_string(level) + " restarted");
        }
        lastSequence_ = sequence;
        lastLevel_ = level;
        lastSection_ = section;
        return;
    }
    if (level != lastLevel_) {
        engine_.log().Write("autoplay: level " + std::to_string(lastLevel_) + " cleared at frame " +
                            std::to_string(engine_.time().frameCount()) + " (" +
                            std::to_string(shots_) + " shots so far)");
    } else if (section != lastSection_) {
        engine_.log().Write("autoplay: section " + std::to_string(lastSection_ + 1) + " of level " +
                            std::to_string(level) + " cleared");
    }
    lastLevel_ = level;
    lastSection_ = section;
}

}  // namespace df

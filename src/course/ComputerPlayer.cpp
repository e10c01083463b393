#include "course/ComputerPlayer.h"

#include <algorithm>
#include <cmath>

#include "course/CoursePlay.h"
#include "course/GameUI.h"
#include "course/HoleObstacles.h"
#include "course/ObstacleMotion.h"
#include "course/ShotNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressKeys.h"
#include "shot/Ball.h"
#include "shot/MouseManager.h"

namespace df {

namespace {}  // namespace

const char* ComputerPlayer::KindName(int kind) {
    switch (kind) {
        case 1:
            return "Computer: easy";
        case 2:
            return "Computer: fair";
        case 3:
            return "Computer: sharp";
        default:
            return "Person";
    }
}

void ComputerPlayer::ReadKinds() {
    read_ = true;
    // A window keeps its frames while the computer thinks; headless runs repeat exactly.
    offFrame_ = !engine().config().headless;
    const SettingsStore& store = engine().settings();
    kinds.clear();
    if (!course || !course->roster().Multiplayer()) {
        return;
    }
    int seats = static_cast<int>(course->roster().Players().size());
    for (int i = 0; i < seats; ++i) {
        kinds.push_back(KindOf(store, i));
    }
}

int ComputerPlayer::KindOf(const SettingsStore& store, int seat) {
    int kind = store.GetInt(ProgressKeys::PlayerKind(seat), kPerson);
    // A stored value out of range is a person: nobody loses a seat to a broken key.
    return kind >= 1 && kind <= kLevels ? kind : kPerson;
}

bool ComputerPlayer::Controls(int player) const {
    return player >= 0 && player < static_cast<int>(kinds.size()) &&
           kinds[static_cast<std::size_t>(player)] != kPerson;
}

// The computer's turn, every ball resting and the aim live (not during a glide).
bool ComputerPlayer::Ready() const {
    const Roster& roster = course->roster();
    if (!course->flow().course || course->flow().courseFinished || !aim->enabled() ||
        !roster.CurrentBall()) {
        return false;
    }
    for (const Player& p : roster.Players()) {
        if (!p.sunkBall && p.ball && !p.ball->canHit()) {
            return false;
        }
    }
    return roster.CurrentBall()->gameObject()->activeInHierarchy();
}

ComputerPlayer::~ComputerPlayer() {
    // The worker uses the solver until it stops.
    task_.Cancel();
}

CourseTurn ComputerPlayer::CurrentTurn() const {
    int player = course->roster().CurrentPlayer();
    const Player& p = course->roster().Players()[static_cast<std::size_t>(player)];
    CourseTurn turn{player, course->flow().curHole, p.curStroke,
                    p.ball->transform().localPosition().xy(), p.ball->rig->angularVelocity()};
    // The soonest the shot can go: after the aim has shown.
    if (const HoleObstacles* obstacles = course->ObstaclesOf(turn.hole)) {
        turn.clock = obstacles->clock() + static_cast<int>(std::ceil(kAimSeconds * 60.0f)) + 1;
    }
    return turn;
}

// Where obstacles move the shot goes at the moment it was planned for, or a whole period of
// theirs later when that moment has passed (a think in a window may take longer).
bool ComputerPlayer::OnTime(const CourseSolver::Shot& shot) const {
    const HoleObstacles* obstacles = course->ObstaclesOf(course->flow().curHole);
    if (!obstacles || !obstacles->moving()) {
        return true;
    }
    int late = obstacles->clock() - shot.tick;
    return late >= 0 && late % ObstacleMotion::kPhaseFrames == 0;
}

void ComputerPlayer::Update() {
    if (!course || !aim) {
        return;
    }
    if (!read_) {
        ReadKinds();
    }
    int player = course->roster().CurrentPlayer();
    aim->guided = Controls(player);
    if (!aim->guided || !Ready()) {
        StopThinking();
        planned_.reset();
        return;
    }
    if (!planned_) {
        CourseTurn turn = CurrentTurn();
        if (!task_.busy() || !asked_.SameStroke(turn)) {
            Think(turn);
        }
        std::optional<CourseSolver::Result> plan = task_.Take(!offFrame_);
        if (!plan) {
            waited_ += engine().time().deltaTime();
            ShowCue(waited_ >= kCueSeconds);
            return;
        }
        ShowCue(false);
        planned_ = Spoil(asked_, std::move(*plan));
        shown_ = 0.0f;
    }
    // The drag grows for most of the time shown, then holds a moment before the release.
    shown_ += engine().time().deltaTime();
    float drawn = std::min(1.0f, shown_ / (kAimSeconds * 0.7f));
    aim->GuideAim(planned_->direction, std::max(CourseSolver::kMinPower, planned_->power * drawn));
    if (shown_ >= kAimSeconds && OnTime(*planned_)) {
        aim->ReleaseGuided();
        planned_.reset();
        ++shots_;
    }
}

// One search on the worker: a robust drop when it finds one, else the way toward the cup.
void ComputerPlayer::Think(const CourseTurn& turn) {
    if (!solver_) {
        CourseSolver::Options options;
        options.maxTrials = kPlanTrials;
        options.threads = TrialPool::DefaultThreads();
        solver_ = std::make_unique<CourseSolver>(*course->flow().course, options);
    }
    ShowCue(false);
    asked_ = turn;
    waited_ = 0.0f;
    CourseSolver* solver = solver_.get();
    task_.Start(
        [solver, turn](const std::atomic<bool>& cancel) {
            return solver->SolveTurn(turn, true, cancel);
        },
        kThinkThread);
}

void ComputerPlayer::StopThinking() {
    task_.Cancel();
    ShowCue(false);
    waited_ = 0.0f;
}

// A long think says so on the turn line, and the line comes back when it is over (unless the
// game has written another since).
void ComputerPlayer::ShowCue(bool thinking) {
    Text* line = course->ui ? course->ui->playerTurnText : nullptr;
    if (!line || thinking == !cue_.empty()) {
        return;
    }
    if (thinking) {
        turnLine_ = line->text;
        cue_ = course->roster().Players()[static_cast<std::size_t>(asked_.player)].name +
               " is thinking...";
        line->text = cue_;
        return;
    }
    if (line->text == cue_) {
        line->text = turnLine_;
    }
    cue_.clear();
}

// The plan's first shot, spoiled by the noise of the seat's level.
CourseSolver::Shot ComputerPlayer::Spoil(const CourseTurn& turn, CourseSolver::Result plan) {
    const CourseHole* hole = course->flow().CurrentHole();
    Vector2 cup = hole ? hole->holePosition.xy() : turn.at;
    CourseSolver::Shot shot = ShotNoise::FromPlan(plan, turn, cup);
    return ShotNoise::Spoil(shot, kinds[static_cast<std::size_t>(turn.player)],
                            Vector2::Distance(turn.at, cup), engine().random());
}

}  // namespace df

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/CourseSolver.h"
#include "course/CourseTurn.h"
#include "platform/core/BackgroundTask.h"
#include "platform/core/Component.h"

namespace df {

class CoursePlay;
class MouseManager;
class SettingsStore;

// The computer in the seats of a hot-seat game that the menu gave it. On its turn, once
// every ball rests, it plans the shot with the course solver, spoils it with aim and pace
// noise of its level (ShotNoise), shows the aim for a moment as a drag would, and shoots through
// the aim's own release. A person's pointer is left alone meanwhile. In a window the solver thinks
// on a worker thread, in its own simulated world, while the frames go on; headless, the frame waits
// for the plan, so runs repeat exactly.
class ComputerPlayer : public Component {
  public:
    // Seat kinds as the settings store holds them.
    static constexpr int kPerson = 0;
    static constexpr int kLevels = 3;
    // How long the aim shows before the shot, seconds.
    static constexpr float kAimSeconds = 0.9f;
    // A think longer than this says so on the turn line, seconds.
    static constexpr float kCueSeconds = 0.3f;

    // Simulated shots one plan may take: enough to find a line in on the longest holes,
    // about half a second there on a desktop's worker pool (a headless run spends it inside
    // one frame).
    static constexpr int kPlanTrials = 4000;
    // The worker thread's name while the computer thinks.
    static constexpr const char* kThinkThread = "computer-think";
    /// Who plays seat `seat` (0-based) of a hot-seat game, as the store holds it: kPerson or
    /// a level from 1 to kLevels; a value out of range is a person.
    static int KindOf(const SettingsStore& store, int seat);
    // "Person", or the computer's level as the menu names it.
    static const char* KindName(int kind);

    CoursePlay* course = nullptr;
    MouseManager* aim = nullptr;
    // One entry per seat, read from the settings store once the roster is built.
    std::vector<int> kinds;

    ~ComputerPlayer() override;
    void Update() override;

    bool Controls(int player) const;
    int shotsTaken() const { return shots_; }
    // The solver is working on a plan (off the frame).
    bool thinking() const { return task_.busy(); }

  private:
    void ReadKinds();
    bool Ready() const;
    CourseTurn CurrentTurn() const;
    void Think(const CourseTurn& turn);
    void StopThinking();
    void ShowCue(bool thinking);
    bool OnTime(const CourseSolver::Shot& shot) const;
    CourseSolver::Shot Spoil(const CourseTurn& turn, CourseSolver::Result plan);

    // Used only by the worker while a plan is made; it outlives the task.
    std::unique_ptr<CourseSolver> solver_;
    BackgroundTask<CourseSolver::Result> task_;
    // Where the turn stood when the plan was asked for: a plan for anything else is dropped.
    CourseTurn asked_;
    float waited_ = 0.0f;
    std::string turnLine_;  // the turn line as it was before the cue
    std::string cue_;       // the cue shown, if any
    std::optional<CourseSolver::Shot> planned_;
    float shown_ = 0.0f;
    int shots_ = 0;
    bool read_ = false;
    bool offFrame_ = false;
};

}  // namespace df

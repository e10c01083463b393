#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShotPlanner.h"
#include "course/CourseSolver.h"
#include "levels/SectionLibrary.h"
#include "levels/SectionSolver.h"
#include "platform/core/BackgroundTask.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace df {

class Camera;
class Engine;
class Scene;
class CoursePlay;
class SectionManger;

// A built-in player. It reads the table like a person would (where the discs,
// the pocket and the buttons are), plans each shot with the section solver
// from the discs' resting places, and plays through the same pointer events
// a person makes: a press on the cue disc, a drag away from the shot
// direction, a release; taps on the buttons of whatever panel is up. Where
// the solver finds no line it falls back on ghost-disc aiming. On a course it
// plans every player's shot with the course solver from where the ball rests.
class AutoPlayer {
  public:
    explicit AutoPlayer(Engine& engine) : engine_(engine) {}

    // A runner source: pushes this frame's pointer events.
    void Feed(std::int64_t frame, Input& input);

    // Off the frame, the game runs on while a plan is worked out and the disc
    // waits for it (a window's frames keep their pace); otherwise the frame
    // that asks waits for the plan, so a run is the same every time.
    void SetPlanOffFrame(bool offFrame) { planOffFrame_ = offFrame; }
    bool planning() const { return planner_.busy() || coursePlan_.busy(); }

    int shotsTaken() const { return shots_; }
    // Shots whose aim came from the solver (the rest were ghost-disc aims).
    int solvedShots() const { return solvedShots_; }
    // Bonus shots taken after a cleared section (the cue disc aimed at the pocket).
    int bonusShots() const { return bonusShots_; }

  private:
    struct Gesture {
        InputEvent::Kind kind;
        Vector2 screen;
    };

    void Decide(Scene& scene);
    CoursePlay* CourseGame(Scene& scene) const;
    bool PlanCourseShot(Scene& scene, CoursePlay& play);
    std::optional<CourseSolver::Result> CoursePlanFor(const CoursePlay& play,
                                                      const CourseTurn& turn);
    CourseSolver& SolverFor(const CoursePlay& play);
    bool TapPanelButton(Scene& scene);
    bool TapNamed(Scene& scene, const char* name);
    static bool NoVideo(Scene& scene);
    static bool BonusShotToTake(Scene& scene);
    struct Aim {
        Vector2 direction;
        float power = 0.0f;
    };

    bool PlanShot(Scene& scene);
    bool TableAtRest(Scene& scene) const;
    const SectionTemplate* LiveSection(Scene& scene);
    // A shot from the solver, and where on the break line it starts from when
    // the cue disc may still be placed.
    struct Planned {
        Aim aim;
        Vector2 from;
    };
    ShotPlanner::Request RequestFor(Scene& scene, const SectionTemplate& section,
                                    Vector2 from) const;
    bool PlayPlan(Scene& scene, const Camera& camera, const SectionTemplate& section, Vector2 from,
                  const ShotPlanner::Plan& plan);
    bool Breaking(Scene& scene) const;
    bool PlaceOnBreakLine(Scene& scene, float x);
    static Aim StraightAtPocket(const SectionTemplate& section, Vector2 from);
    std::optional<Aim> GhostAim(Scene& scene, Vector2 from) const;
    bool Shoot(const Camera& camera, Vector2 from, const std::optional<Aim>& aim);
    void QueueDrag(const Camera& camera, Vector2 from, const Aim& aim);
    void Tap(Vector2 screen);
    void ReportProgress(Scene& scene);

    Engine& engine_;
    std::deque<Gesture> queue_;
    int idleFrames_ = 0;
    int shots_ = 0;
    int solvedShots_ = 0;
    int bonusShots_ = 0;
    // A shot waiting for the break slider to bring the cue disc to its start.
    std::optional<Planned> pending_;
    int pendingWaits_ = 0;
    std::optional<SectionLibrary> library_;
    ShotPlanner planner_;
    const SectionTemplate* planFor_ = nullptr;  // the section of the plan in progress
    bool planOffFrame_ = false;
    const SectionManger* lastSequence_ = nullptr;
    int lastSection_ = -1;
    int lastLevel_ = -1;
    std::unique_ptr<CourseSolver> courseSolver_;
    std::string solvedCourse_;
    // Declared after the solver it uses, so it stops before the solver goes.
    BackgroundTask<CourseSolver::Result> coursePlan_;
    CourseTurn courseAsked_;  // whose stroke the plan in progress is for
    // A planned course shot waiting for its moment.
    struct TimedShot {
        CourseTurn turn;
        CourseSolver::Shot shot;
    };
    std::optional<TimedShot> courseWaiting_;
    // Per seat, the rest of the line its last shot began, for the stroke after it.
    struct LineLeft {
        int hole = 0;
        int stroke = 0;
        std::vector<CourseSolver::Shot> shots;
    };
    std::vector<LineLeft> courseLines_;
};

}  // namespace df

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "course/Course.h"
#include "course/CourseRules.h"
#include "course/CourseTurn.h"
#include "platform/math/Vector2.h"

namespace df {

class Ball;
class Engine;
class CoursePlay;
class GameManager;
class HoleMap;
class Scene;

// Plays the holes of a course the way a player must, with the course scene's own game
// manager, ground, cup, walls and golf ball stepped headless: from where the ball rests it
// tries shots (direction and power, as the pointer gives them), simulates each to rest, and
// searches stroke by stroke, keeping the few resting places nearest the cup by the way round
// the walls, until a shot drops. Water costs its penalty and puts the ball back, so a line
// never goes through it. Deterministic: the same course and hole give the same line.
class CourseSolver {
  public:
    static constexpr float kMaxPower = 30.0f;
    // Below this power the drag is too short to fire (the cancel rule).
    static constexpr float kMinPower = 3.0f;

    struct Options {
        // Simulated shots allowed for one Solve before it gives up.
        int maxTrials = 12000;
        int maxFramesPerShot = 1800;
        // Resting places followed up from one stroke to the next.
        int frontier = 4;
        // Accept a drop only if slightly wrong aims and powers drop too, so a shot played
        // through the pointer (or a person's hand) still goes in.
        bool robust = false;
        // When set (from another thread), the search stops as if out of trials.
        const std::atomic<bool>* cancel = nullptr;
    };

    struct Shot {
        Vector2 from;       // course space: where the ball rests when the shot is played
        Vector2 direction;  // unit
        float power = 0.0f;
        // How the resting ball still spins (degrees a second): a ball keeps its spin at
        // rest, and spin turns the next bounce.
        float spin = 0.0f;
        // The hole's obstacle clock at the release (frames since the hole began): where the
        // windmills and gates stand. A plan may wait for a better moment.
        int tick = 0;
    };

    struct Outcome {
        bool sunk = false;
        bool water = false;  // back at the shot's start, a penalty stroke the poorer
        Vector2 rest;
        float restSpin = 0.0f;
        int restTick = 0;  // the obstacle clock when the ball came to rest
        // The nearest the ball's centre came to the cup's.
        float nearest = 1e9f;
        int frames = 0;
    };

    struct Result {
        bool sunk = false;
        int strokes = 0;  // of the line found, when sunk
        std::vector<Shot> shots;
        // When not sunk: the line to the place nearest the cup (empty if no shot got anywhere).
        std::vector<Shot> bestLine;
        // Nearest a ball that did not drop came to the cup, centre to centre.
        float closestMiss = 1e9f;
        int trials = 0;
        std::int64_t frames = 0;
    };

    explicit CourseSolver(Course course);
    CourseSolver(Course course, Options options);
    ~CourseSolver();
    CourseSolver(const CourseSolver&) = delete;
    CourseSolver& operator=(const CourseSolver&) = delete;

    int holeCount() const;
    // Hole n (from 1) from its tee, in at most maxStrokes strokes.
    Result Solve(int hole, int maxStrokes = CourseRules::kStrokeCap);
    // Hole n from a resting ball (course space) with its spin; robust asks for robust drops
    // this once.
    // `tick` is the obstacle clock at which the first shot can be played soonest.
    Result SolveFrom(int hole, Vector2 ball, int maxStrokes, bool robust = false, float spin = 0.0f,
                     int tick = 0);
    // A turn's stroke from where its ball rests, with the strokes it has left; the search
    // stops early once cancel is set (it is the solver's stop flag for this call only).
    Result SolveTurn(const CourseTurn& turn, bool robust, const std::atomic<bool>& cancel);
    // One shot on hole n simulated to rest, to the cup or to the water.
    Outcome Play(int hole, const Shot& shot);
    // The same, with where the ball was every frame.
    Outcome Trace(int hole, const Shot& shot, std::vector<Vector2>& track);

    const Options& options() const { return options_; }
    // The flag that stops the searches from now on (null: none does).
    void SetCancel(const std::atomic<bool>* cancel) { options_.cancel = cancel; }
    std::int64_t framesSimulated() const { return framesTotal_; }

    // The speed a shot of this power gives the ball.
    static float SpeedOf(float power);
    static float PowerFor(float speed);

  private:
    struct Node {
        Vector2 at;
        float spin = 0.0f;
        int tick = 0;
        std::vector<Shot> line;
        float score = 0.0f;
    };

    void Load();
    void Build(Scene& scene);
    // The shots aimed by the map, or the sweep round the compass.
    std::vector<Shot> Candidates(const HoleMap& map, const Node& node, bool aimed) const;
    // Each shot again after every wait worth trying on a hole whose obstacles move.
    std::vector<Shot> Timed(int hole, std::vector<Shot> shots) const;
    static float Promise(const HoleMap& map, Vector2 at);
    std::vector<Node> Spread(std::vector<Node> places) const;
    bool Robust(int hole, const Shot& shot);
    bool OutOfTrials() const {
        return trials_ >= options_.maxTrials || (options_.cancel && *options_.cancel);
    }

    Course course_;
    Options options_;
    std::unique_ptr<Engine> engine_;
    GameManager* gm_ = nullptr;
    CoursePlay* play_ = nullptr;
    Ball* ball_ = nullptr;
    // A drop ends the hole in the game manager's flow: the next shot needs a fresh scene.
    bool stale_ = true;
    int trials_ = 0;
    std::int64_t framesTotal_ = 0;
    float closestMiss_ = 1e9f;
    std::vector<Vector2>* track_ = nullptr;
};

}  // namespace df

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "course/Course.h"
#include "course/CourseRules.h"
#include "course/CourseTurn.h"
#include "course/SolverShot.h"
#include "course/TrialPool.h"
#include "platform/math/Vector2.h"

namespace df {

class HoleMap;

// Plays the holes of a course the way a player must, with the course scene's own game
// manager, ground, cup, walls and golf ball stepped headless: from where the ball rests it
// tries shots (direction and power, as the pointer gives them), simulates each to rest, and
// searches stroke by stroke, keeping the few resting places nearest the cup by the way round
// the walls, until a shot drops. Water costs its penalty and puts the ball back, so a line
// never goes through it. Deterministic: the same course and hole give the same line, on any
// number of threads and whatever was solved before.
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
        int frontier = 5;
        // Accept a drop only if slightly wrong aims and powers drop too, so a shot played
        // through the pointer (or a person's hand) still goes in.
        bool robust = false;
        // When set (from another thread), the search stops as if out of trials.
        const std::atomic<bool>* cancel = nullptr;
        // Threads that simulate the trials (TrialPool); the results are the same on any number.
        int threads = 1;
    };

    using Shot = SolverShot;
    using Outcome = ShotOutcome;

    struct Result {
        bool sunk = false;
        int strokes = 0;  // of the line found, when sunk
        std::vector<Shot> shots;
        // When not sunk: the line to the place nearest the cup (empty if no shot got anywhere).
        std::vector<Shot> bestLine;
        // The first line that dropped, robust or not: where the same search without the
        // robust check would have stopped.
        std::vector<Shot> firstDrop;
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
    /// The rest of a line found before, played on from where the turn's ball rests (its first
    /// shot from there, each next from where the one before stopped): the line from here when
    /// its last shot still drops (robustly when asked) and no shot before it drops or finds
    /// water; not sunk otherwise, and always on holes whose obstacles move, where a line's
    /// moments do not carry over. A few trials instead of a search.
    Result Follow(const CourseTurn& turn, std::vector<Shot> line, bool robust);
    // One shot on hole n simulated to rest, to the cup or to the water.
    Outcome Play(int hole, const Shot& shot);
    // The same, with where the ball was every frame.
    Outcome Trace(int hole, const Shot& shot, std::vector<Vector2>& track);

    const Options& options() const { return options_; }
    // The flag that stops the searches from now on (null: none does).
    void SetCancel(const std::atomic<bool>* cancel) { options_.cancel = cancel; }
    /// Frames simulated so far, on every thread.
    std::int64_t framesSimulated() const;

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
    struct Search;
    // A search already made, by what it was asked: an outcome depends on its shot alone, so
    // the same question gets the same answer (two players on one tee ask it in turn).
    struct Asked {
        int hole = 0;
        Vector2 ball;
        int maxStrokes = 0;
        bool robust = false;
        float spin = 0.0f;
        int tick = 0;
        // Bit for bit: the same bits give the same search.
        bool Same(const Asked& other) const;
    };
    static constexpr std::size_t kRemembered = 16;

    Result Explore(const Asked& asked);
    // One pass of a stroke's shots from every place kept (aimed, or the sweep).
    void TryShots(int hole, int stroke, const std::vector<Node>& frontier, bool aimed,
                  Search& search);
    // The shots aimed by the map, or the sweep round the compass.
    std::vector<Shot> Candidates(const HoleMap& map, const Node& node, bool aimed) const;
    // Each shot again after every wait worth trying on a hole whose obstacles move.
    std::vector<Shot> Timed(int hole, std::vector<Shot> shots);
    static float Promise(const HoleMap& map, Vector2 at);
    std::vector<Node> Spread(std::vector<Node> places) const;
    bool Robust(int hole, const Shot& shot);
    void Take(int hole, int stroke, const Node& node, const Shot& shot, const Outcome& o,
              Search& search);
    void Count(const Outcome& outcome);
    bool OutOfTrials() const {
        return trials_ >= options_.maxTrials || (options_.cancel && *options_.cancel);
    }

    Course course_;
    Options options_;
    std::unique_ptr<TrialPool> pool_;
    std::vector<std::pair<Asked, Result>> answered_;  // the latest last
    int trials_ = 0;
    std::int64_t frames_ = 0;  // of the trials counted in this search
    float closestMiss_ = 1e9f;
};

}  // namespace df

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "course/Course.h"
#include "course/SolverShot.h"

namespace df {

class Ball;
class CoursePlay;
class Engine;
class GameManager;
class Scene;

// One hole of a course played headless the way the course scene plays it: its game manager,
// ground, cup, walls, obstacles and one golf ball, stepped frame by frame. Only the hole being
// played is built (the others stand empty), and every shot starts in a new physics world, so
// an outcome depends on its shot alone, never on the shots simulated before it. Used by one
// thread at a time (any thread).
class HoleSimulator {
  public:
    explicit HoleSimulator(Course course);
    ~HoleSimulator();
    HoleSimulator(const HoleSimulator&) = delete;
    HoleSimulator& operator=(const HoleSimulator&) = delete;

    /// Plays one shot on hole n (from 1) to rest, into the cup or into the water, for at most
    /// maxFrames frames (1/60 s each); stops at once when `cancel` (may be null) is raised.
    /// With `track`, the ball's place (course space) is appended every frame.
    ShotOutcome Play(int hole, const SolverShot& shot, int maxFrames,
                     const std::atomic<bool>* cancel, std::vector<Vector2>* track = nullptr);
    /// Whether hole n has parts that move, so the moment of a shot matters.
    bool Moving(int hole);
    /// Frames simulated so far.
    std::int64_t frames() const { return frames_; }

  private:
    void Load(int hole);
    void Build(Scene& scene);

    Course course_;
    std::unique_ptr<Engine> engine_;
    GameManager* gm_ = nullptr;
    CoursePlay* play_ = nullptr;
    Ball* ball_ = nullptr;
    // The hole the scene holds; 0 before the first, and after a drop, which ends the hole in
    // the game manager's flow, so the next shot needs a fresh scene.
    int built_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace df

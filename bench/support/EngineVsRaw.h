#pragma once

#include <box2d/box2d.h>

#include <chrono>
#include <cstddef>
#include <random>

namespace df {

// Times a scene's engine frame against a raw Box2D world holding copies of the same bodies
// stepped alone, in the same run, with the moving bodies kicked now and then to keep them
// rolling.
class EngineVsRaw {
  public:
    // A random velocity to kick a body with.
    static b2Vec2 KickVelocity(std::mt19937& rng);

    // Times the engine's frames (step), kick() called before every kKickEvery-th.
    template <typename Kick, typename Step>
    void TimeEngine(Kick kick, Step step) {
        frame_ = MeanMicros(kick, step);
    }
    // Copies every enabled body of the scene's world into a raw one and times its bare
    // step, its moving bodies kicked as the engine's were.
    void TimeRaw(b2World& world);

    std::size_t rawMoving() const { return rawMoving_; }
    int rawBodies() const { return rawBodies_; }

    // The frame, the raw step and their ratio.
    void PrintFigures() const;
    // The frame's share of a 60 Hz frame, percent; the frame over the raw step.
    double share() const { return 100.0 * frame_ / kFrameBudget; }
    double ratio() const { return frame_ / step_; }

  private:
    static constexpr int kFrames = 3000;
    static constexpr int kKickEvery = 90;
    static constexpr double kFrameBudget = 1e6 / 60.0;

    template <typename Kick, typename Step>
    static double MeanMicros(Kick kick, Step step) {
        double sum = 0;
        for (int i = 0; i < kFrames; ++i) {
            if (i % kKickEvery == 0) {
                kick();
            }
            auto start = std::chrono::steady_clock::now();
            step();
            sum +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        return sum / kFrames;
    }
    static void CopyWorld(b2World& from, b2World& into);

    double frame_ = 0.0;
    double step_ = 0.0;
    std::size_t rawMoving_ = 0;
    int rawBodies_ = 0;
};

}  // namespace df

// Frame cost of 1,000 objects, each with one component that moves its
// transform, run headless through the whole engine frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace {

class Orbiter : public df::Component {
  public:
    // Adds the frame's time to the angle and writes the matching point on a circle of radius 1, so
    // each object costs one transform write per update.
    void Update() override {
        angle_ += engine().time().deltaTime();
        transform().SetLocalPosition({std::cos(angle_), std::sin(angle_), 0.0f});
    }

  private:
    float angle_ = 0.0f;
};

}  // namespace

int main() {
    constexpr int kObjects = 1000;
    constexpr int kWarmup = 200;
    constexpr int kFrames = 5000;
    auto prefs = std::filesystem::temp_directory_path() / "discfall-bench-frame.db";
    df::EngineConfig config;
    config.prefsPath = prefs;
    config.headless = true;
    config.echoLog = false;
    df::Engine engine(config);
    engine.scenes().Add("Bench", [](df::Scene& scene) {
        for (int i = 0; i < kObjects; ++i) {
            scene.CreateObject("o" + std::to_string(i))->AddComponent<Orbiter>();
        }
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ApplyPending();
    // These frames run untimed, so first-use costs stay out of the samples.
    for (int i = 0; i < kWarmup; ++i) {
        engine.Step();
    }
    std::vector<double> micros;
    // Room for all the samples is taken up front, so no push_back has to reallocate between two
    // timed frames.
    micros.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        engine.Step();
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    // The percentiles are plain indices into the sorted samples. With 5000 of them p50 is element
    // 2500 and p99 is element 4950, which leaves 49 slower frames above it.
    double p50 = micros[micros.size() / 2];
    double p99 = micros[micros.size() * 99 / 100];
    double mean = 0;
    for (double m : micros) {
        mean += m;
    }
    mean /= static_cast<double>(micros.size());
    // In microseconds, like the samples: about 16,666.7. A mean of 50 us, the goal's limit, prints
    // as 0.300% of the frame.
    constexpr double kFrameBudget = 1e6 / 60.0;
    std::printf("frame_cost: %d objects, %d frames\n", kObjects, kFrames);
    std::printf("  mean %.1f us  p50 %.1f us  p99 %.1f us per frame\n", mean, p50, p99);
    std::printf("  share of a 16.7 ms frame: %.3f%% (mean)\n", 100.0 * mean / kFrameBudget);
    std::printf("verdict: mean_frame_us %.3f goal <=50 %s\n", mean,
                mean <= 50.0 ? "met" : "missed");
    std::filesystem::remove(prefs);
    return 0;
}

#pragma once

#include <cstdint>
#include <random>

namespace df {

// The one seedable random generator of the engine.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform integer with a included and b excluded; a when the range is empty.
    int Range(int a, int b);
    // Uniform real with both ends included.
    float Range(float a, float b);

  private:
    std::mt19937_64 engine_;
};

}  // namespace df

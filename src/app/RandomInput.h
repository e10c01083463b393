#pragma once

#include <cstdint>
#include <random>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace df {

class Engine;

// A monkey at the screen, for soak runs: random presses, drags, touches with up to three
// fingers, taps on whatever buttons are up, key presses, typed text and changes of the screen
// size, all from one seed so a run that breaks can be replayed exactly. It never confirms
// quitting, so a run lasts its frames.
class RandomInput {
  public:
    RandomInput(Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {}

    // A runner source: pushes this frame's events.
    void Feed(std::int64_t frame, Input& input);

  private:
    enum class Gesture { None, Drag, Touch };

    void Start(Input& input);
    void Continue(Input& input);
    void TapWidget(Input& input);
    void PressKey(Input& input);
    void Type(Input& input);
    void Resize();

    Vector2 AnyPoint();
    int Draw(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
    float Fraction() { return static_cast<float>(random_() % 10001) / 10000.0f; }
    void Push(Input& input, InputEvent::Kind kind, Vector2 at, int finger = 0);

    Engine& engine_;
    std::mt19937_64 random_;
    Gesture gesture_ = Gesture::None;
    int framesLeft_ = 0;
    int fingers_ = 0;
    Vector2 at_;
    Vector2 step_;
};

}  // namespace df

#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/Input.h"
#include "platform/Vector2.h"

namespace df {

class Engine;
class Scene;
class SectionManger;

// A built-in player. It reads the table like a person would (where the discs,
// the pocket and the buttons are) and plays through the same pointer events
// a person makes: a press on the cue disc, a drag away from the shot
// direction, a release; taps on the buttons of whatever panel is up.
class AutoPlayer {
  public:
    explicit AutoPlayer(Engine& engine) : engine_(engine) {}

    // A runner source: pushes this frame's pointer events.
    void Feed(std::int64_t frame, Input& input);

    int shotsTaken() const { return shots_; }

  private:
    struct Gesture {
        InputEvent::Kind kind;
        Vector2 screen;
    };

    void Decide(Scene& scene);
    bool TapPanelButton(Scene& scene);
    bool TapNamed(Scene& scene, const char* name);
    bool PlanShot(Scene& scene);
    void Tap(Vector2 screen);
    void ReportProgress(Scene& scene);

    Engine& engine_;
    std::deque<Gesture> queue_;
    int idleFrames_ = 0;
    int shots_ = 0;
    const SectionManger* lastSequence_ = nullptr;
    int lastSection_ = -1;
    int lastLevel_ = -1;
};

}  // namespace df

#pragma once

#include <map>
#include <string>

#include "platform/core/Component.h"

namespace df {

class GameObject;

// Named states, each a short tween of scale and alpha. Sprites and widgets on
// this object or below it multiply the current values in.
class Animator : public Component {
  public:
    enum class Ease { Linear, OutQuad, OutBack };
    struct State {
        float fromScale = 1.0f;
        float toScale = 1.0f;
        float fromAlpha = 1.0f;
        float toAlpha = 1.0f;
        float duration = 0.3f;
        Ease ease = Ease::OutQuad;
        bool loop = false;
    };

    // Panels animate while play is paused, so real time is the default.
    bool useUnscaledTime = true;

    void AddState(const std::string& name, State state);
    bool HasState(const std::string& name) const { return states_.count(name) != 0; }
    // Unknown names are ignored, as a missing state should not stop play.
    void Play(const std::string& name);
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playing_; }

    float currentScale() const;
    float currentAlpha() const;
    // Advances the tween; Update calls it with the frame's time.
    void Advance(float seconds);

    void Update() override;

    // The nearest enabled Animator on the object or a parent.
    static const Animator* Find(const GameObject* object);
    static float ScaleFor(const GameObject* object);
    static float AlphaFor(const GameObject* object);

  private:
    float Progress() const;

    std::map<std::string, State> states_;
    std::string current_;
    State state_{};
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace df

#pragma once

#include "platform/core/Component.h"

namespace df {

class AudioSource;
class SpriteRenderer;

// A course bumper's answer to a ball: its collider bounces harder than it was hit (the
// physics does that); this caps the ball at its top speed, flashes the post and plays the
// bumper's sound.
class Bumper : public Component {
  public:
    SpriteRenderer* flash = nullptr;  // a glow over the post, shown for a moment
    AudioSource* sound = nullptr;

    static constexpr float kFlashSeconds = 0.25f;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Update() override;

    /// Contacts answered so far.
    int hits() const { return hits_; }

  private:
    float flashLeft_ = 0.0f;
    int hits_ = 0;
};

}  // namespace df

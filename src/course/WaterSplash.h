#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace df {

class Ball;
class Camera;
class GameUI;
class LineRenderer;
class ParticleSystem;
class SoundManager;
class SpriteRenderer;

// What a player sees of a ball lost in water: a splash and a ripple where it went in, a splash
// sound, "Water! +1" by it, and the ball carried back to where its shot started; the stroke count
// shows the penalty once it is back. The rules (where the ball rests, the stroke) are applied at
// once by the ground; this only shows them.
class WaterSplash : public Component {
  public:
    static constexpr float kReturnSeconds = 0.6f;
    static constexpr float kRippleSeconds = 0.8f;
    static constexpr float kRippleRadius = 0.9f;

    GameUI* ui = nullptr;  // its waterText is the word shown
    SoundManager* sounds = nullptr;

    void Awake() override;
    /// Shows `ball` going in at `entered` and back to `start` (world points). The ball itself
    /// already rests at the start; it is hidden until its picture gets there. Course ground only.
    void Show(Ball& ball, Vector3 entered, Vector3 start);
    /// Whether a return is on screen.
    bool showing() const { return showing_; }

  private:
    Routine Return(Ball* ball, Vector3 entered, Vector3 start);
    void PlaceRipple(Vector3 at, float radius, float alpha);
    void PlaceWord(Vector3 at);

    GameObject* ghost_ = nullptr;
    SpriteRenderer* ghostSprite_ = nullptr;
    ParticleSystem* drops_ = nullptr;
    LineRenderer* ripple_ = nullptr;
    const Camera* camera_ = nullptr;
    bool showing_ = false;
};

}  // namespace df

#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace df {

class Camera;
class GameObject;
class Transform;

// The level camera's two glides: out from the cue ball to the framing spot
// (then orthographic for play), and in from the framing spot to the ball.
class cameraAnim : public Component {
  public:
    GameObject* target = nullptr;
    Transform* CameraPosition = nullptr;
    Vector3 offset{};
    bool IsStart = false;
    bool Isend = false;

    static constexpr float kOpeningStep = 0.25f;  // units per frame
    static constexpr float kClosingStep = 0.35f;

    void Start() override;
    void Update() override;

    void StarLeveltAnim();
    void EndLeveltAnim();
    void FindTarget();

  private:
    Camera* camera() const;
};

}  // namespace df

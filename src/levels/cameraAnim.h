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

    static constexpr float kOpeningStep = 0.25f;  // units per frame at normal speed
    static constexpr float kClosingStep = 0.35f;
    // How near the glides come to the ball: in the table's own plane the
    // camera would see nothing at all.
    static constexpr float kCloseUp = 2.0f;

    void Start() override;
    void Update() override;

    void StarLeveltAnim();
    void EndLeveltAnim();
    void FindTarget();

  private:
    Camera* camera() const;
    Vector3 CloseUp() const;
};

}  // namespace df

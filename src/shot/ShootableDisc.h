#pragma once

#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace df {

class GameObject;
class Scene;

// A disc the aim can shoot, as both modes build it: the body and its picture, the dotted back
// line, the direction marker, the ball's own logic and its contact burst.
class ShootableDisc {
  public:
    // What the disc's body is made of.
    struct Material {
        float mass;
        float damping;  // linear damping, per second
        float bounce;   // restitution
    };

    static constexpr int kDiscOrder = 10;
    static constexpr int kLineOrder = 5;

    /// A disc body with its picture `sprite`, centred at `at` (world units), of `radius`.
    static GameObject* BuildDisc(Scene& scene, const char* name, Vector2 at, const char* sprite,
                                 float radius, const Material& material);
    /// The cue disc or a player's ball: a disc with the aiming line and the ball logic.
    static GameObject* Build(Scene& scene, const char* name, Vector2 at, float radius,
                             const Material& material);
    /// The contact burst a ball copies onto itself.
    static Template HitEffect();
};

}  // namespace df

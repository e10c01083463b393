#pragma once

#include <functional>

#include "levels/SectionTemplate.h"
#include "platform/core/Template.h"

namespace df {

class GameObject;
class Scene;

// What the level mode adds to the holes of a section copy. The recipe builds
// the bodies and triggers; the pocket logic lives elsewhere and is attached
// through these calls while the copy is being built.
struct SectionHooks {
    // The pocket and the number of targets that clear the section.
    std::function<void(GameObject* pocket, int targetCount)> pocket;
    std::function<void(GameObject* hazard)> hazard;
};

// Turns a section template into a template object: one root named
// "Section NN" at the origin with the section's pieces as children at their
// template positions.
//   "Target"  tag "Target", dynamic disc body (mass 1, damping 1.2), lively bounce
//   "Pocket"  tag "Pocket", trigger circle of the pocket radius
//   "Hazard"  tag "DeathHole", trigger circle of the hazard radius
//   "Wall", "Block", "Bumper"  tag "Wall", static colliders
class SectionRecipe {
  public:
    static constexpr float kDiscMass = 1.0f;
    static constexpr float kDiscDamping = 1.2f;
    static constexpr float kDiscBounce = 0.8f;
    static constexpr float kWallBounce = 0.6f;
    static constexpr float kBumperBounce = 1.0f;

    static Template Make(SectionTemplate section, SectionHooks hooks = {});
    static GameObject* Build(Scene& scene, const SectionTemplate& section,
                             const SectionHooks& hooks = {});
};

}  // namespace df

#pragma once

#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace df {

class GameObject;
class Scene;
struct TableTheme;

// The pool table the level mode plays on, in world units: the inner playing
// rectangle, the rails around it, and the discs that roll on it.
struct TableLayout {
    static constexpr float kLeft = -2.55f;
    static constexpr float kRight = 2.55f;
    static constexpr float kBottom = -4.2f;
    static constexpr float kTop = 3.6f;
    static constexpr float kRail = 0.24f;
    static constexpr float kDiscRadius = 0.17f;
    static constexpr Vector2 kCueStart{0.0f, -3.3f};

    // Felt and the four rails (static bodies) under one root named "Table".
    static GameObject* BuildTable(Scene& scene);
    /// Dresses the scene's table (built by BuildTable) and the camera's ground in a band's
    /// theme; the level builder calls it for every level it builds.
    static void DressTable(Scene& scene, const TableTheme& theme);
    // A disc body with its picture.
    static GameObject* BuildDisc(Scene& scene, const char* name, Vector2 at, const char* sprite,
                                 float radius = kDiscRadius);
    // A disc with its aiming line and ball logic: the cue ball and the players' balls.
    static GameObject* BuildShootableDisc(Scene& scene, const char* name, Vector2 at,
                                          float radius = kDiscRadius);
    // The contact burst a ball copies onto itself.
    static Template HitEffect();
};

}  // namespace df

#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace df {

class GameObject;
class Scene;
class Widget;

// Which widget is under the pointer. Static, so game components ask it
// straight from their Update:
//
//     if (EventSystem::IsPointerOverGameObject(scene())) return;        // mouse / primary
//     if (EventSystem::IsPointerOverGameObject(scene(), touch.fingerId)) // one finger
//
// Widgets of the given scene and of the objects kept across loads count,
// when active, enabled and marked raycastTarget (images, buttons, sliders,
// input fields, drop-downs; labels only when marked). Nothing needs to be
// placed in the scene for this.
class EventSystem {
  public:
    // The primary pointer (the mouse, or the first touch).
    static bool IsPointerOverGameObject(const Scene& scene);
    // The touch with this finger id; false when no such finger is down.
    static bool IsPointerOverGameObject(const Scene& scene, int fingerId);
    static bool IsPointOverGameObject(const Scene& scene, Vector2 screenPoint);

    // The object on top under a play-area pixel that catches the pointer.
    static GameObject* RaycastTopmost(const Scene& scene, Vector2 screenPoint);
    // The widget a press at this pixel goes to: the nearest interactive
    // widget on the topmost object or above it.
    static Widget* PressTarget(const Scene& scene, Vector2 screenPoint);

    // Active objects in drawing order: the scene's roots in creation order,
    // each followed by its children depth first; then the objects kept
    // across loads.
    static std::vector<GameObject*> DrawOrder(const Scene& scene);
};

}  // namespace df

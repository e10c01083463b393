/*
 * Finds what lies under a point by listing active objects in drawing order and searching that list
 * backwards, so the last drawn is asked first. The pointer queries all end in RaycastTopmost, and
 * PressTarget then climbs from its result to a widget that accepts presses. Nothing is cached:
 * each query walks the hierarchy afresh and sees changes made earlier in the same frame.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Widget.h"

namespace df {
namespace {

void Walk(GameObject* object, std::vector<GameObject*>& out) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object->activeInHierarchy() || object->destroyed()) {
        return;
    }
    out.push_back(object);
    for (Transform* child : object->transform().children()) {
        Walk(child->gameObject(), out);
    }
}

void AddRoots(const Scene& scene, std::vector<GameObject*>& out) {
    for (const auto& object : scene.objects()) {
        // Children are reached through Walk; starting from them as well would list them twice.
        if (object->transform().parent() == nullptr) {
            Walk(object.get(), out);
        }
    }
}

bool Catches(const Widget& w, Vector2 p) {
    return w.raycastTarget && w.isActiveAndEnabled() && w.HitTest(p);
}

bool AnyWidgetCatches(const GameObject& object, Vector2 p, bool overlaysOnly) {
    for (const auto& c : object.components()) {
        if (auto* w = dynamic_cast<const Widget*>(c.get());
            w && (!overlaysOnly || w->overlay()) && Catches(*w, p)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<GameObject*> EventSystem::DrawOrder(const Scene& scene) {
    std::vector<GameObject*> out;
    AddRoots(scene, out);
    SceneManager& scenes = scene.core().scenes();
    const Scene& kept = scenes.persistentScene();
    // When the given scene is itself the persistent one, its objects are already in the list.
    if (&kept != &scene) {
        AddRoots(kept, out);
    }
    return out;
}

GameObject* EventSystem::RaycastTopmost(const Scene& scene, Vector2 p) {
    std::vector<GameObject*> order = DrawOrder(scene);
    // Overlays are tried over the whole order before anything else, so one beats an ordinary
    // widget drawn later. The second pass asks every widget, overlay or not.
    for (bool overlays : {true, false}) {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (AnyWidgetCatches(**it, p, overlays)) {
                return *it;
            }
        }
    }
    return nullptr;
}

Widget* EventSystem::PressTarget(const Scene& scene, Vector2 p) {
    GameObject* hit = RaycastTopmost(scene, p);
    // A label on a button passes the press up to the button. Only ancestors are tried, never
    // objects behind the hit, so a plain panel stops presses from reaching what it covers.
    for (GameObject* o = hit; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : o->components()) {
            if (auto* w = dynamic_cast<Widget*>(c.get());
                w && w->interactive() && w->isActiveAndEnabled()) {
                return w;
            }
        }
    }
    return nullptr;
}

bool EventSystem::IsPointOverGameObject(const Scene& scene, Vector2 p) {
    return RaycastTopmost(scene, p) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(const Scene& scene) {
    return IsPointOverGameObject(scene, scene.core().Get<Input>().mousePosition());
}

bool EventSystem::IsPointerOverGameObject(const Scene& scene, int fingerId) {
    const Input& input = scene.core().Get<Input>();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.fingerId == fingerId) {
            return IsPointOverGameObject(scene, t.position);
        }
    }
    return false;
}

}  // namespace df

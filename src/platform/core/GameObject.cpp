/*
 * Keeps a scene object's active state and components in step with its scene. SetActive tells the
 * scene only about changes that take effect through the hierarchy, and Attach hands each new
 * component to it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace df {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) {
            return false;
        }
    }
    return !destroyed_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    bool nowActive = activeInHierarchy();
    // Under an inactive parent the flag flips but nothing changes in effect, so the scene is not
    // told.
    if (wasActive == nowActive) {
        return;
    }
    if (nowActive) {
        scene_->OnHierarchyActivated(this);
    } else {
        scene_->OnHierarchyDeactivated(this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before Register, so the scene receives a component that already knows its
    // object.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(raw);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* child : transform_.children()) {
        child->gameObject()->CollectSubtree(out);
    }
}

}  // namespace df

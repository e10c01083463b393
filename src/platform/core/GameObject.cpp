/*
 * Owns an object's components and works out whether it is active, which needs its own flag and
 * that of every ancestor. The answer is cached against a global hierarchy stamp, and SetActive
 * tells the scene only when the effective state changes.
 */
#include "platform/core/GameObject.h"

#include "platform/core/HierarchyStamp.h"
#include "platform/core/Scene.h"

namespace df {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    HierarchyStamp::Value now = HierarchyStamp::Now();
    // An unchanged stamp means the cached answer still holds, so the walk up the parents is
    // skipped.
    if (now == activeSeenAt_) {
        return activeSeen_;
    }
    activeSeen_ = !destroyed_;
    for (const Transform* t = &transform_; t && activeSeen_; t = t->parent()) {
        activeSeen_ = t->gameObject()->activeSelf_;
    }
    activeSeenAt_ = now;
    return activeSeen_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    // Taken before the flag changes. Under an inactive parent both answers are false, so the scene
    // hears nothing.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    HierarchyStamp::Changed();
    bool nowActive = activeInHierarchy();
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
    // Set before Register, so the component can already reach its object and scene.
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

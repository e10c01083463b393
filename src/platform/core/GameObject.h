/*
 * Holds what makes up one scene object and finds components by type. AddComponent builds a
 * component and hands its ownership to Attach; the lookups go through components_ and then down
 * the transform's children, passing over components marked destroyed. The scene is a friend and
 * works on the private state directly when it wakes, moves or destroys objects. The cached active
 * state is tied to a HierarchyStamp value, so a change of shape has to be noted there for the
 * cache to stay right.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HierarchyStamp.h"
#include "platform/core/Transform.h"

namespace df {

class Scene;

// A scene object: name, tag, active flag, transform and components.
class GameObject {
  public:
    GameObject(Scene* scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and through every parent.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties owned; the caller gets a pointer it does not own.
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // The cast also matches classes derived from T. A destroyed component stays in
            // components_ until its object is freed, so the flag has to be checked here.
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                return t;
            }
        }
        return nullptr;
    }

    // This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, since nothing below it can be
        // active in the hierarchy.
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        // The recursion appends to one shared vector, so the order is this object's components,
        // then each child's branch in turn.
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                found.push_back(t);
            }
        }
        for (Transform* child : transform_.children()) {
            child->gameObject()->CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void CollectSubtree(std::vector<GameObject*>& out);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Set by Scene::DestroyImmediate; the memory stays until Scene::EndOfFrame.
    bool destroyed_ = false;
    // activeInHierarchy as last walked, while the shape of the scenes stays the same.
    mutable bool activeSeen_ = false;
    // Starts with thread 0, while threads are numbered from 1, so it equals no real stamp at
    // first.
    mutable HierarchyStamp::Value activeSeenAt_;
    Transform transform_;
    // Declared after transform_, so the components are destroyed while the transform still exists.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace df

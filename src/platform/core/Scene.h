#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/PhaseList.h"
#include "platform/core/PhysicsWorldMaker.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace df {

class Engine;
class EngineCore;
class PhysicsWorld;

// The objects of one loaded scene and the phases of its frame.
class Scene {
  public:
    Scene(EngineCore* core, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The whole engine; only code that includes platform/engine/Engine.h can use it.
    Engine& engine() const;
    /// What the engine's own folders share (clock, log, scenes, screen size, parts).
    EngineCore& core() const { return *core_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool started() const { return started_; }
    // What the scene was loaded for; empty unless the loader said.
    const std::string& intent() const { return intent_; }
    void SetIntent(std::string intent) { intent_ = std::move(intent); }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Copies a template at a world position and rotation, optionally under a
    // parent. Its components wake up once the whole copy is built.
    GameObject* Instantiate(const Template& recipe, Vector3 position, Vector3 euler = {},
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& recipe, Transform* parent);

    // At the end of the frame.
    void Destroy(GameObject* object);
    // At once: the object and its children leave the scene now; their memory
    // is released at the end of the frame so running code stays valid.
    void DestroyImmediate(GameObject* object);

    // Active objects only; this scene first, then the objects kept across loads.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // The component T of the object found by name (or by tag); null when either is missing.
    template <typename T>
    T* FindComponent(const std::string& name) const {
        GameObject* object = Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <typename T>
    T* FindComponentWithTag(const std::string& tag) const {
        GameObject* object = FindWithTag(tag);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : Live()) {
            if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) {
                return t;
            }
        }
        return nullptr;
    }
    // Live components of a class, active or not.
    template <typename T>
    std::size_t CountComponents() const {
        std::size_t n = 0;
        for (Component* c : Live()) {
            n += dynamic_cast<T*>(c) != nullptr ? 1 : 0;
        }
        return n;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }

    // Holds back first creation steps while a recipe builds several objects.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
    };

    // Frame phases, called by the engine in this order (the physics world steps first).
    void Start();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunSequences(double now);
    void EndOfFrame();

    // Moves an object tree into another scene (objects kept across loads).
    void TransferTo(GameObject* root, Scene& other);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    std::vector<Component*> Live() const;
    // Puts a component on the phase lists its state needs: when it moves in from another
    // scene, or it or its object is switched on.
    void Track(Component* component);
    // An object moved under another parent, which may have switched it on.
    void OnReparented(GameObject* object, bool switchedOn);
    // A component started a timed sequence or a delayed call.
    void MarkBusy(Component* component) { busy_.Add(component); }
    void Register(Component* component);
    void InsertSorted(Component* component);
    void Unregister(Component* component);
    void ReorderComponent(Component* component);
    void WakeIfReady(Component* component);
    void FlushPendingAwake();
    void OnHierarchyActivated(GameObject* object);
    void OnHierarchyDeactivated(GameObject* object);
    void RemoveFromScene(GameObject* object);
    const Scene* persistent() const;

    EngineCore* core_;
    std::string name_;
    int buildIndex_;
    std::string intent_;
    bool started_ = false;
    int buildDepth_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // sorted by execution order, then creation
    // Each frame phase visits only these: awoken but not yet started, started and not
    // known to be quiet in Update or LateUpdate, and waiting on a sequence or a call.
    PhaseList unstarted_;
    PhaseList updaters_;
    PhaseList lateUpdaters_;
    PhaseList busy_;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    PhysicsWorldPtr physics_{nullptr, nullptr};
};

}  // namespace df

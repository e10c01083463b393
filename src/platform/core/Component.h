#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace df {

class Engine;
class EngineCore;
class GameObject;
class Scene;
class Transform;
struct Collision2D;
class Collider2D;

// A behaviour attached to a scene object. The engine calls the hooks:
// Awake (first creation step), Start (second, before the first Update),
// Update and LateUpdate every frame, and the contact hooks after physics.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Scene& scene() const;
    /// The whole engine; only code that includes platform/engine/Engine.h can use it.
    Engine& engine() const;
    /// What the engine's own folders share; components below the engine use this.
    EngineCore& core() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lower runs earlier within each phase; equal orders keep creation order.
    int executionOrder() const { return executionOrder_; }
    void SetExecutionOrder(int order);

    // Timed sequences: run on the frame loop, stopped when the object is
    // deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    std::size_t RunningCoroutines() const;

    // Calls a registered operation by name after a delay in game time.
    void Invoke(const std::string& operation, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking() const { return !pendingCalls_.empty(); }

    virtual void Awake() {}
    virtual void Start() {}
    // A component that does not override these is not asked again: scenes of
    // many quiet objects (tiles, labels) then cost nothing per frame.
    virtual void Update() { quietUpdate_ = true; }
    virtual void LateUpdate() { quietLateUpdate_ = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

  protected:
    // Fills the name -> operation table used by Invoke.
    void RegisterOperation(const std::string& name, std::function<void()> operation);

  private:
    friend class GameObject;
    friend class PhaseList;
    friend class Scene;

    struct PendingCall {
        std::string operation;
        double dueTime;
    };

    void TickCoroutines(double now);
    void TickInvokes(double now);
    void FreeFinished();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool quietUpdate_ = false;
    bool quietLateUpdate_ = false;
    int tickDepth_ = 0;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;
    // Boxed so a running sequence keeps its address when others start.
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<std::unique_ptr<Routine>> stoppedRoutines_;  // freed after the current tick
    std::vector<PendingCall> pendingCalls_;
    std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace df

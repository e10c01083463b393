/*
 * Handles a component's enabled state, its coroutines and its delayed calls by name. Starting a
 * coroutine or scheduling a call marks the component busy in its scene; TickCoroutines and
 * TickInvokes then advance that work to the time they are given. Coroutines may start or stop
 * others while running, so finished ones are freed only once no tick is in progress.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace df {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return *owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene()->engine();
}
EngineCore& Component::core() const {
    return owner_->scene()->core();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || !owner_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        scene().Track(this);
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::SetExecutionOrder(int order) {
    executionOrder_ = order;
    // The order may be set before the component is attached, when there is no scene to tell.
    if (owner_) {
        owner_->scene()->ReorderComponent(this);
    }
}

void Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        return;  // a sequence never starts on an inactive object
    }
    routines_.push_back(std::make_unique<Routine>(std::move(routine)));
    scene().MarkBusy(this);
    Routine* started = routines_.back().get();
    // The first step may stop this very sequence; the raised depth keeps FreeFinished from
    // destroying it while Begin is still on the stack.
    ++tickDepth_;
    started->Begin(core().time().time());
    --tickDepth_;
    FreeFinished();
}

void Component::StopAllCoroutines() {
    // A sequence may stop itself while it runs: keep its frame until the tick ends.
    for (auto& r : routines_) {
        stoppedRoutines_.push_back(std::move(r));
    }
    routines_.clear();
    FreeFinished();
}

std::size_t Component::RunningCoroutines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& r) { return r && !r->Done(); }));
}

void Component::TickCoroutines(double now) {
    ++tickDepth_;
    // Indexed, with the size read each round, because a sequence may add to the list or empty it.
    // One started during the pass is also ticked in it.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Routine* r = routines_[i].get();
        if (r && !r->Done()) {
            r->Tick(now);
        }
    }
    --tickDepth_;
    FreeFinished();
}

void Component::FreeFinished() {
    if (tickDepth_ > 0) {
        return;
    }
    stoppedRoutines_.clear();
    std::erase_if(routines_, [](const auto& r) { return !r || r->Done(); });
}

void Component::Invoke(const std::string& operation, float delaySeconds) {
    pendingCalls_.push_back({operation, core().time().time() + delaySeconds});
    scene().MarkBusy(this);
}

void Component::CancelInvoke() {
    pendingCalls_.clear();
}

void Component::RegisterOperation(const std::string& name, std::function<void()> operation) {
    operations_[name] = std::move(operation);
}

void Component::TickInvokes(double now) {
    if (pendingCalls_.empty()) {
        return;
    }
    std::vector<std::string> due;
    // Due calls leave the list before any runs, since an operation may call Invoke or
    // CancelInvoke. They run in the order they were scheduled, not by due time, and a call added
    // meanwhile waits for the next tick.
    std::erase_if(pendingCalls_, [&](const PendingCall& call) {
        if (call.dueTime > now) {
            return false;
        }
        due.push_back(call.operation);
        return true;
    });
    for (const std::string& name : due) {
        // An earlier operation in this batch may have destroyed the component.
        if (destroyed_) {
            return;
        }
        auto it = operations_.find(name);
        // A name without a registered operation is dropped silently.
        if (it != operations_.end()) {
            it->second();
        }
    }
}

}  // namespace df

/*
 * Owns a scene's objects and takes their components through waking, starting, updating and
 * destruction. A registered component gets a sequence number and a place in components_, wakes at
 * once or waits in pendingAwake_, and then sits on the phase lists that have work for it. The Run
 * methods visit those lists and drop members with nothing left to do; Track puts them back.
 * Destroyed objects move to graveyard_ and are freed in EndOfFrame, so pointers to them held
 * during a frame stay valid until then.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/EngineCore.h"
#include "platform/core/HierarchyStamp.h"
#include "platform/core/SceneManager.h"

namespace df {

Scene::Scene(EngineCore* core, std::string name, int buildIndex)
    : core_(core), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects first: their bodies belong to the physics world.
    for (auto& object : objects_) {
        // Done in separate passes so that each OnDestroy runs while the other objects still exist;
        // memory is freed only after the routines have been stopped too.
        for (auto& c : object->components_) {
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    }
    for (auto& object : objects_) {
        for (auto& c : object->components_) {
            c->StopAllCoroutines();
        }
    }
    objects_.clear();
    graveyard_.clear();
    components_.clear();
    physics_.reset();
}

Engine& Scene::engine() const {
    return core_->engine();
}

PhysicsWorld& Scene::physics() {
    // Made on first use, so a scene that never asks for physics has no world.
    if (!physics_) {
        physics_ = core_->MakePhysicsWorld();
    }
    return *physics_;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* object = objects_.back().get();
    if (parent) {
        object->transform().SetParent(parent, false);
    }
    return object;
}

GameObject* Scene::Instantiate(const Template& recipe, Vector3 position, Vector3 euler,
                               Transform* parent) {
    GameObject* root = nullptr;
    {
        // The inner block ends the scope before the return. In a started scene the new components
        // therefore wake after the parent, position and angles are set, and Awake sees the final
        // placement.
        BuildScope scope(*this);
        root = recipe.Build(*this);
        if (parent) {
            root->transform().SetParent(parent, false);
        }
        root->transform().SetPosition(position);
        root->transform().SetEulerAngles(euler);
    }
    return root;
}

GameObject* Scene::Instantiate(const Template& recipe, Transform* parent) {
    GameObject* root = nullptr;
    {
        // As above, Awake waits until the parent is set.
        BuildScope scope(*this);
        root = recipe.Build(*this);
        if (parent) {
            root->transform().SetParent(parent, false);
        }
    }
    return root;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope wakes anything: a build inside another takes the depth from 2 to 1
    // and leaves its components waiting. Before Start they stay in pendingAwake_ until Start
    // flushes it.
    if (--scene_.buildDepth_ == 0 && scene_.started_) {
        scene_.FlushPendingAwake();
    }
}

void Scene::Register(Component* component) {
    HierarchyStamp::Changed();
    // Numbered before the insertion, because the sequence is part of the sort key.
    component->sequence_ = nextSequence_++;
    InsertSorted(component);
    if (started_ && buildDepth_ == 0) {
        WakeIfReady(component);
    } else {
        pendingAwake_.push_back(component);
    }
}

void Scene::InsertSorted(Component* component) {
    // With (order, sequence) pairs (0,1), (0,4), (10,2) in the list, a new (0,7) goes in before
    // (10,2).
    auto at = std::upper_bound(components_.begin(), components_.end(), component,
                               [](const Component* a, const Component* b) {
                                   if (a->executionOrder_ != b->executionOrder_) {
                                       return a->executionOrder_ < b->executionOrder_;
                                   }
                                   return a->sequence_ < b->sequence_;
                               });
    components_.insert(at, component);
}

// Takes the component's raw pointer out of all the scene's lists; the object still owns the
// component. This has to happen before the component is freed.
void Scene::Unregister(Component* component) {
    HierarchyStamp::Changed();
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
    for (PhaseList* list : {&unstarted_, &updaters_, &lateUpdaters_, &busy_}) {
        list->Remove(component);
    }
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), component),
                        pendingAwake_.end());
}

void Scene::ReorderComponent(Component* component) {
    // Removed by pointer, not by key, since the component's order may already differ from the one
    // it was sorted by.
    components_.erase(std::remove(components_.begin(), components_.end(), component),
                      components_.end());
    InsertSorted(component);
    for (PhaseList* list : {&unstarted_, &updaters_, &lateUpdaters_, &busy_}) {
        list->Reorder(component);
    }
}

void Scene::Track(Component* c) {
    // Uses the lists of the owner's scene, which need not be this one. Adding a component that is
    // already listed does nothing, so Track can be called again at any time.
    Scene& home = *c->owner_->scene();
    // An awake component goes on unstarted_ or on the update lists, never both, depending on
    // started_.
    if (c->awoken_ && !c->started_) {
        home.unstarted_.Add(c);
    }
    if (c->started_ && !c->quietUpdate_) {
        home.updaters_.Add(c);
    }
    if (c->started_ && !c->quietLateUpdate_) {
        home.lateUpdaters_.Add(c);
    }
    if (!c->pendingCalls_.empty() || !c->routines_.empty()) {
        home.busy_.Add(c);
    }
}

void Scene::OnReparented(GameObject* object, bool switchedOn) {
    HierarchyStamp::Changed();
    if (!switchedOn) {
        return;
    }
    // The phases drop components that are switched off, so those now active under the new parent
    // have to be listed again or they would miss their Start and updates.
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (c->awoken_ && c->isActiveAndEnabled()) {
                Track(c.get());
            }
        }
    }
}

// The first creation step runs once, when the object is first active.
void Scene::WakeIfReady(Component* component) {
    // A component on an inactive object keeps awoken_ false, so a later activation can still wake
    // it.
    if (component->awoken_ || component->destroyed_ || !component->owner_->activeInHierarchy()) {
        return;
    }
    // Set before Awake, so that code called from Awake cannot wake the component a second time.
    component->awoken_ = true;
    // Its own scene's list: a component woken in a batch may have moved to the kept objects.
    component->owner_->scene()->unstarted_.Add(component);
    component->Awake();
    // Checked again because Awake may have disabled or destroyed the component or switched its
    // object off.
    if (component->enabled_ && !component->destroyed_ && component->owner_->activeInHierarchy()) {
        component->OnEnable();
    }
}

void Scene::FlushPendingAwake() {
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        // Awake can build more objects and so change pendingAwake_; the swap keeps this loop off
        // the changing vector, and the outer loop picks up what was added. An object destroyed
        // meanwhile is still in graveyard_, so its pointers in the batch can be read.
        batch.swap(pendingAwake_);
        for (Component* c : batch) {
            WakeIfReady(c);
        }
    }
}

void Scene::Start() {
    // Set before the flush, so components added by an Awake wake straight away instead of
    // queueing.
    started_ = true;
    FlushPendingAwake();
}

void Scene::OnHierarchyActivated(GameObject* object) {
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        // A child can be switched off itself, or by a callback earlier in this loop.
        if (!o->activeInHierarchy()) {
            continue;
        }
        // By index, because Awake or OnEnable may add components to this object and reallocate the
        // vector.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->awoken_) {
                if (started_ && buildDepth_ == 0) {
                    WakeIfReady(c);
                }
            } else if (c->enabled_ && !c->destroyed_) {
                // Listed again before OnEnable, since the phases may have dropped it while it was
                // off.
                Track(c);
                c->OnEnable();
            }
        }
    }
}

// Leaves the update lists alone: RunUpdates and RunLateUpdates skip a switched-off component and
// drop it after the pass.
void Scene::OnHierarchyDeactivated(GameObject* object) {
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && c->enabled_ && !c->destroyed_) {
                c->OnDisable();
            }
            c->StopAllCoroutines();
        }
    }
}

void Scene::Destroy(GameObject* object) {
    // Only queues the object, once however often it is asked for; EndOfFrame does the work.
    if (object && !object->destroyed_ &&
        std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) ==
            pendingDestroy_.end()) {
        pendingDestroy_.push_back(object);
    }
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) {
        return;
    }
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        // Read once before the callbacks, which could change it partway through the object's
        // components.
        bool wasActive = o->activeInHierarchy();
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) {
                continue;
            }
            if (c->awoken_ && wasActive && c->enabled_) {
                c->OnDisable();
            }
            c->StopAllCoroutines();
            c->pendingCalls_.clear();
            // A component that never woke gets no OnDestroy.
            if (c->awoken_) {
                c->OnDestroy();
            }
            c->destroyed_ = true;
            // Off the lists at once but not freed, so a phase that is visiting this component can
            // finish its call.
            Unregister(c);
        }
    }
    // Marked after all the callbacks, so during them the objects of the subtree do not yet report
    // themselves destroyed.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
    }
    HierarchyStamp::Changed();
    // Only the root is cut loose; links within the subtree stay. Otherwise the parent would keep a
    // pointer to a transform that EndOfFrame frees.
    if (Transform* parent = object->transform().parent()) {
        parent->DetachChild(&object->transform());
        object->transform().parent_ = nullptr;
        object->transform().MarkMoved();
        HierarchyStamp::Changed();
    }
    for (GameObject* o : subtree) {
        RemoveFromScene(o);
    }
}

void Scene::RemoveFromScene(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == object; });
    // A child that a callback has already destroyed is no longer in objects_, and nothing happens
    // for it here.
    if (it != objects_.end()) {
        graveyard_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

const Scene* Scene::persistent() const {
    const Scene* p = &core_->scenes().persistentScene();
    // Null for the persistent scene itself, which ends the recursion in the Find methods after one
    // step.
    return p == this ? nullptr : p;
}

GameObject* Scene::Find(const std::string& name) const {
    // Objects of this scene win over persistent ones, and inactive ones are never returned.
    for (const auto& o : objects_) {
        if (o->name_ == name && o->activeInHierarchy()) {
            return o.get();
        }
    }
    const Scene* p = persistent();
    return p ? p->Find(name) : nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (o->tag_ == tag && o->activeInHierarchy()) {
            return o.get();
        }
    }
    const Scene* p = persistent();
    return p ? p->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (o->tag_ == tag && o->activeInHierarchy()) {
            found.push_back(o.get());
        }
    }
    if (const Scene* p = persistent()) {
        auto more = p->FindGameObjectsWithTag(tag);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

std::vector<Component*> Scene::Live() const {
    // A copy, so the caller can go through it while components come and go. The persistent scene's
    // components follow this scene's; the two are not merged into one run order.
    std::vector<Component*> live = components_;
    if (const Scene* p = persistent()) {
        live.insert(live.end(), p->components_.begin(), p->components_.end());
    }
    return live;
}

// Components made during a phase wait for the next frame's: the lists skip any created
// from the phase's start on.
void Scene::RunStarts() {
    // If nextSequence_ is 40 here, a component created by some Start gets 40 or more and is
    // skipped, while number 39 still starts.
    unstarted_.Run(nextSequence_, [this](Component* c) {
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            // Set before Track, which then puts the component on the update lists instead of
            // unstarted_.
            c->started_ = true;
            Track(c);
            c->Start();
        }
    });
    // Those that cannot start wait off the list until their object or they are switched on.
    unstarted_.RemoveIf([](const Component* c) { return c->started_ || !c->isActiveAndEnabled(); });
}

void Scene::RunUpdates() {
    // Records whether some member has to go, so a pass without leavers skips the removal scan.
    bool leaving = false;
    updaters_.Run(nextSequence_, [&leaving](Component* c) {
        // Checked at each visit, because an earlier Update in the same pass may have switched this
        // component off.
        if (c->quietUpdate_ || !c->started_ || !c->isActiveAndEnabled()) {
            leaving = true;
            return;
        }
        c->Update();
        // Read again after the call, since the flag may have been set during it.
        leaving = leaving || c->quietUpdate_;
    });
    // Quiet ones leave for good; switched-off ones come back when switched on.
    if (leaving) {
        updaters_.RemoveIf(
            [](const Component* c) { return c->quietUpdate_ || !c->isActiveAndEnabled(); });
    }
}

void Scene::RunLateUpdates() {
    bool leaving = false;
    // Works as RunUpdates does, with its own list and quiet flag, so a component can leave one
    // phase and stay in the other.
    lateUpdaters_.Run(nextSequence_, [&leaving](Component* c) {
        if (c->quietLateUpdate_ || !c->started_ || !c->isActiveAndEnabled()) {
            leaving = true;
            return;
        }
        c->LateUpdate();
        leaving = leaving || c->quietLateUpdate_;
    });
    // Quiet ones leave for good; switched-off ones come back when switched on.
    if (leaving) {
        lateUpdaters_.RemoveIf(
            [](const Component* c) { return c->quietLateUpdate_ || !c->isActiveAndEnabled(); });
    }
}

void Scene::RunSequences(double now) {
    busy_.Run(nextSequence_, [now](Component* c) {
        // Does not ask whether the component is active, so pending calls are still ticked on a
        // switched-off object.
        if (c->destroyed_ || (c->pendingCalls_.empty() && c->routines_.empty())) {
            return;
        }
        c->TickInvokes(now);
        // A call run by TickInvokes may have destroyed the component or ended its routines.
        if (!c->destroyed_ && !c->routines_.empty()) {
            c->TickCoroutines(now);
        }
    });
    busy_.RemoveIf([](const Component* c) {
        return c->destroyed_ || (c->pendingCalls_.empty() && c->routines_.empty());
    });
}

void Scene::EndOfFrame() {
    // An OnDestroy may queue more objects; the loop repeats until none are left, so they go in the
    // same frame.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* o : batch) {
            // Does nothing for an object already destroyed along with its parent earlier in the
            // batch; its memory is still held by graveyard_.
            DestroyImmediate(o);
        }
    }
    graveyard_.clear();
}

void Scene::TransferTo(GameObject* root, Scene& other) {
    if (root->scene_ == &other) {
        return;
    }
    // The object arrives in the other scene as a root, because its parent stays behind.
    if (Transform* parent = root->transform().parent()) {
        parent->DetachChild(&root->transform());
        root->transform().parent_ = nullptr;
        root->transform().MarkMoved();
        HierarchyStamp::Changed();
    }
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (it == objects_.end()) {
            continue;
        }
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
        // Has to change before Track below, which picks the scene through the owner.
        o->scene_ = &other;
        for (auto& c : o->components_) {
            // Found out before Unregister, which also takes the component off pendingAwake_.
            bool waiting = std::find(pendingAwake_.begin(), pendingAwake_.end(), c.get()) !=
                           pendingAwake_.end();
            Unregister(c.get());
            // Each scene counts its own sequences, so the old number could clash with one in use
            // there. It changes after the component has left the old sorted lists and before it
            // enters the new ones.
            c->sequence_ = other.nextSequence_++;
            other.InsertSorted(c.get());
            other.Track(c.get());
            if (waiting) {
                other.pendingAwake_.push_back(c.get());
            }
        }
    }
    // If the other scene has not started or is building, the moved components wait for its own
    // flush.
    if (other.started_ && other.buildDepth_ == 0) {
        other.FlushPendingAwake();
    }
}

}  // namespace df

/*
 * Runs a Box2D world for a scene and keeps its bodies and the scene's transforms in agreement.
 * Step builds what is queued, pushes poses changed by code into Box2D, simulates, copies moving
 * bodies back and then tells components about new contacts. links_ ties a body to its transform
 * and to the pose last agreed on; the body's user data holds its index there, so the two must
 * change together. Contacts are noted during the simulation and delivered after it, because Box2D
 * locks its world while stepping and handlers may create or destroy bodies.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace df {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v) {
    return {v.x, v.y};
}

template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Box2D fills its one table of contact kinds when the first contact of any world is made, and
// worlds on other threads (the solvers') would race to it: one throwaway contact fills it first.
void FillContactTable() {
    static std::once_flag once;
    // Threads that arrive while the first one fills the table wait here until it is done.
    std::call_once(once, [] {
        b2World world(b2Vec2(0.0f, 0.0f));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        // Both discs sit at the origin, so they overlap and the step makes a contact. They are
        // dynamic because Box2D makes none between two static bodies.
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
        world.Step(1.0f / 60.0f, 1, 1);
    });
}

}  // namespace

// Box2D calls this inside the step; it only takes notes.
class PhysicsWorld::ContactCollector : public b2ContactListener {
  public:
    explicit ContactCollector(PhysicsWorld& owner) : owner_(owner) {}

    // Box2D reports a new contact before it solves it, so the velocities read here are those from
    // before this impact. They must be copied now, as the solver changes them later in the same
    // step.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Contact c;
        c.a = ColliderOf(fa);
        c.b = ColliderOf(fb);
        if (!c.a || !c.b) {
            return;
        }
        c.sensor = fa->IsSensor() || fb->IsSensor();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // A sensor contact has no manifold, so the first body's centre of mass stands in for the
        // contact point and no normal is set.
        b2Vec2 point = ba->GetWorldCenter();
        if (!c.sensor) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            int n = contact->GetManifold()->pointCount;
            if (n > 0) {
                // Two points, as when a box lands flat, give their midpoint: (2, 0) and (4, 0)
                // become (3, 0).
                point =
                    n == 2 ? 0.5f * (manifold.points[0] + manifold.points[1]) : manifold.points[0];
            }
            c.normal = ToVector(manifold.normal);
        }
        c.point = ToVector(point);
        c.velocityA = ToVector(ba->GetLinearVelocityFromWorldPoint(point));
        c.velocityB = ToVector(bb->GetLinearVelocityFromWorldPoint(point));
        owner_.OnBegin(c);
    }

    // Box2D also calls this outside a step, when a fixture that still touches something is
    // destroyed. The colliders serve as keys for the lookup.
    void EndContact(b2Contact* contact) override {
        const Collider2D* a = ColliderOf(contact->GetFixtureA());
        const Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b) {
            owner_.OnEnd(a, b);
        }
    }

  private:
    PhysicsWorld& owner_;
};

// The result depends on the order of the two pointers, so a pair must be sorted before lookup, as
// OnBegin and OnEnd do with minmax.
std::size_t PhysicsWorld::PairHash::operator()(const Pair& p) const {
    std::size_t h = std::hash<const void*>{}(p.first);
    return h ^ (std::hash<const void*>{}(p.second) + 0x9e3779b9u + (h << 6) + (h >> 2));
}

PhysicsWorldPtr PhysicsWorld::Make(Log* log) {
    return PhysicsWorldPtr(new PhysicsWorld(log), [](PhysicsWorld* world) { delete world; });
}

PhysicsWorld::PhysicsWorld(Log* log)
    : log_(log),
      collector_(std::make_unique<ContactCollector>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    // Has to run before this world's first step, which could otherwise be the one that fills the
    // shared table.
    FillContactTable();
    world_->SetContactListener(collector_.get());
    // Continuous physics stops a fast body at a thin wall that it would otherwise pass through
    // between two steps.
    world_->SetContinuousPhysics(true);
}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered here (an object moved to another scene)
    // must not keep pointers into a world that is going away.
    std::vector<Rigidbody2D*> bodies(rigidbodies_.begin(), rigidbodies_.end());
    // The loops below walk copies, so a change to the sets cannot upset them.
    std::vector<Collider2D*> colliders(colliders_.begin(), colliders_.end());
    for (Rigidbody2D* rb : bodies) {
        rb->ForgetWorld();
    }
    for (Collider2D* c : colliders) {
        c->ForgetWorld();
    }
    world_->SetContactListener(nullptr);
}

void PhysicsWorld::Step(float dt) {
    Prepare();
    // With no time to pass, queued builds and moves are still applied, but nothing is simulated or
    // delivered.
    if (dt <= 0.0f) {
        return;
    }
    if (!Still()) {
        world_->Step(dt, kVelocityIterations, kPositionIterations);
        SyncToTransforms();
    }
    Deliver();
}

// True when no enabled, non-static body is awake, which lets Step skip the simulation and the copy
// back. Prepare wakes a non-static body that code has moved, so such a move counts in the same
// Step.
bool PhysicsWorld::Still() {
    for (std::size_t i : Movers()) {
        const b2Body* body = links_[i].body;
        if (body->IsAwake() && body->IsEnabled()) {
            return false;
        }
    }
    return true;
}

const std::vector<std::size_t>& PhysicsWorld::Movers() {
    // The cache holds indices into links_, so whatever adds, removes or reorders links, or changes
    // a body's type, must mark it stale.
    if (moversStale_) {
        movers_.clear();
        for (std::size_t i = 0; i < links_.size(); ++i) {
            if (links_[i].body->GetType() != b2_staticBody) {
                movers_.push_back(i);
            }
        }
        moversStale_ = false;
    }
    return movers_;
}

// Swaps the Box2D world for a fresh one with the same bodies, so old contacts and the solver's
// stored impulses are gone. Bodies are remade in link order because Box2D's results depend on the
// order of creation.
void PhysicsWorld::Restart() {
    // Queued builds and moves are applied first, so that the state saved below is up to date.
    Prepare();
    // Who made each body, in the order of the links (the order they were made in).
    std::vector<Component*> makers;
    makers.reserve(links_.size());
    for (const Link& link : links_) {
        for (const auto& c : link.transform->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            auto* collider = dynamic_cast<Collider2D*>(c.get());
            if ((rb && rb->body_ == link.body) || (collider && collider->ownBody_ == link.body)) {
                makers.push_back(c.get());
                break;
            }
        }
        // Release clears the very pointers compared above, so it must come after the maker is
        // found.
        Release(link);
    }
    world_->SetContactListener(nullptr);  // the old world's contacts end unheard
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    world_->SetContactListener(collector_.get());
    world_->SetContinuousPhysics(true);
    // These links point into the destroyed world. They must be gone before the first Build, since
    // CreateBody numbers a new body by the size of links_.
    links_.clear();
    BodiesChanged();
    touching_.clear();
    contacts_.clear();
    for (Component* maker : makers) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(maker)) {
            rb->Build();
        } else {
            static_cast<Collider2D*>(maker)->Build();
        }
    }
}

// Detaches the components from a body without destroying it in Box2D, since Restart drops the
// whole world next. A rigidbody's velocities are saved first.
void PhysicsWorld::Release(const Link& link) {
    for (const auto& c : link.transform->gameObject()->components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_ == link.body) {
            // Build makes the body from these.
            rb->velocity_ = ToVector(link.body->GetLinearVelocity());
            // Box2D turns in radians per second and the component in degrees: about 3.14 becomes
            // 180.
            rb->angularVelocity_ = link.body->GetAngularVelocity() * Mathf::kRad2Deg;
            rb->body_ = nullptr;
        } else if (auto* collider = dynamic_cast<Collider2D*>(c.get())) {
            // Both pointers are tested because a disabled collider can own a body yet have no
            // fixtures, which leaves fixtureBody_ null.
            if (collider->fixtureBody_ == link.body || collider->ownBody_ == link.body) {
                collider->ForgetBody();
                collider->ownBody_ = nullptr;
            }
        }
    }
}

void PhysicsWorld::Prepare() {
    BuildPending();
    SyncFromTransforms();
}

void PhysicsWorld::BuildPending() {
    // Each round takes the lists away before building, so work queued by a Build lands in a new
    // list and gets its own round. Rigidbodies go first, so colliders find the body they attach
    // to.
    while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
        std::vector<Rigidbody2D*> bodies;
        bodies.swap(pendingBodies_);
        for (Rigidbody2D* rb : bodies) {
            rb->Build();
        }
        std::vector<Collider2D*> colliders;
        colliders.swap(pendingColliders_);
        for (Collider2D* c : colliders) {
            // Build clears the flag, so a collider already built by another route in this round is
            // not built twice.
            if (c->pending_) {
                c->Build();
            }
        }
    }
}

void PhysicsWorld::SyncFromTransforms() {
    // If the move count is the same as at the last sync and no resync was asked for, the walk over
    // all links is skipped.
    if (!resync_ && Transform::moves() == syncedMoves_) {
        return;
    }
    resync_ = false;
    syncedMoves_ = Transform::moves();
    for (Link& link : links_) {
        // A disabled body's link keeps its old pose, so the difference is still there to be found
        // once the body is enabled.
        if (!link.body->IsEnabled()) {
            continue;
        }
        Vector3 p = link.transform->position();
        float degrees = link.transform->rotation();
        // The comparison is exact and uses what the transform last reported, not the body's own
        // pose, which may differ by rounding.
        if (p.x == link.position.x && p.y == link.position.y && degrees == link.degrees) {
            continue;
        }
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(degrees)) {
            RefusePose(link);
            continue;
        }
        link.body->SetTransform(b2Vec2(p.x, p.y), degrees * Mathf::kDeg2Rad);
        // SetTransform does not wake a sleeping body, and Still would then let Step skip the
        // simulation.
        if (link.body->GetType() != b2_staticBody) {
            link.body->SetAwake(true);
        }
        link.position = p.xy();
        link.degrees = degrees;
        // Read back from the body, because SyncToTransforms compares against this exact value to
        // see whether the body has turned.
        link.bodyAngle = link.body->GetAngle();
    }
}

void PhysicsWorld::RefuseNonFinite(Log* log, const std::string& what) {
    // With this set the process ends here, log or no log, so the reason goes to stderr first.
    if (stopOnNonFinite) {
        std::fprintf(stderr, "Physics: a non-finite %s; stopping\n", what.c_str());
        std::abort();
    }
    if (log != nullptr) {
        log->Write("Physics: ignored a non-finite " + what);
    }
}

// A transform moved to NaN or infinity: the body stays where it was. Said once per body,
// since the transform offers the same pose every step.
void PhysicsWorld::RefusePose(Link& link) {
    if (!link.refused) {
        RefuseNonFinite(log_, "position of '" + link.transform->gameObject()->name() + "'");
    }
    link.refused = true;
}

void PhysicsWorld::SyncToTransforms() {
    for (std::size_t i : Movers()) {
        Link& link = links_[i];
        b2Body* body = link.body;
        if (!body->IsAwake() || !body->IsEnabled()) {
            continue;
        }
        Transform& t = *link.transform;
        const b2Vec2& p = body->GetPosition();
        // Box2D has no depth, so the transform's own z is kept.
        t.SetPosition({p.x, p.y, t.position().z});
        float angle = body->GetAngle();
        // Rotation is written back just when the body has turned; otherwise the trip through
        // radians could alter an angle set by code.
        if (angle != link.bodyAngle) {
            Vector3 euler = t.eulerAngles();
            euler.z = angle * Mathf::kRad2Deg;
            t.SetEulerAngles(euler);
            link.bodyAngle = angle;
        }
        // Keep what the transform reports, so rounding under a parent does
        // not look like a move by code at the next step.
        link.position = t.position().xy();
        link.degrees = t.rotation();
    }
}

// Adds a body at the transform's pose, which overrides the position and angle in def. If that pose
// is not finite, def's own placement stands and the refusal is reported once the link exists.
b2Body* PhysicsWorld::CreateBody(Transform& transform, const b2BodyDef& def) {
    b2BodyDef placed = def;
    Vector3 p = transform.position();
    float degrees = transform.rotation();
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees);
    if (finite) {
        placed.position.Set(p.x, p.y);
        placed.angle = degrees * Mathf::kDeg2Rad;
    }
    // This is the index the new link is about to take.
    placed.userData.pointer = links_.size();
    b2Body* body = world_->CreateBody(&placed);
    links_.push_back({body, &transform, p.xy(), degrees, body->GetAngle()});
    BodiesChanged();
    if (!finite) {
        RefusePose(links_.back());
    }
    return body;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    std::size_t index = body->GetUserData().pointer;
    // Fills the gap with the last link instead of shifting the rest. With four links, destroying
    // number 1 moves number 3 into its place and renumbers that body to 1. The order of links_
    // therefore changes.
    if (index != links_.size() - 1) {
        links_[index] = links_.back();
        links_[index].body->GetUserData().pointer = index;
    }
    links_.pop_back();
    world_->DestroyBody(body);
    BodiesChanged();
}

void PhysicsWorld::Register(Rigidbody2D* body) {
    rigidbodies_.insert(body);
}

void PhysicsWorld::Unregister(Rigidbody2D* body) {
    rigidbodies_.erase(body);
    // A pointer left in the pending list would be used by the next BuildPending after the
    // component is gone.
    EraseValue(pendingBodies_, body);
}

void PhysicsWorld::Register(Collider2D* collider) {
    colliders_.insert(collider);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    colliders_.erase(collider);
    EraseValue(pendingColliders_, collider);
}

void PhysicsWorld::MarkDirty(Collider2D* collider) {
    if (!collider->pending_) {
        collider->pending_ = true;
        pendingColliders_.push_back(collider);
    }
}

void PhysicsWorld::MarkDirty(Rigidbody2D* body) {
    // Colliders carry a pending_ flag for this, while for rigidbodies the list itself is searched.
    if (std::find(pendingBodies_.begin(), pendingBodies_.end(), body) == pendingBodies_.end()) {
        pendingBodies_.push_back(body);
    }
}

void PhysicsWorld::OnBegin(const Contact& contact) {
    // Sorting the two pointers gives one key whichever way round Box2D names the pair. The contact
    // keeps its own order, because its normal depends on it.
    Pair key = std::minmax<const Collider2D*>(contact.a, contact.b);
    // Counts touching fixture pairs per collider pair. A disc that meets two segments of one wall
    // goes to 1, which is noted, then to 2, which is not.
    if (++touching_[key] == 1) {
        contacts_.push_back(contact);
    }
}

void PhysicsWorld::OnEnd(const Collider2D* a, const Collider2D* b) {
    auto it = touching_.find(std::minmax(a, b));
    // At zero the pair is forgotten, so the next touch counts as new. With two segments touching,
    // leaving one takes 2 to 1 and the pair stays.
    if (it != touching_.end() && --it->second <= 0) {
        touching_.erase(it);
    }
}

namespace {

// Still worth telling: not destroyed, not deactivated by an earlier delivery.
bool Live(const Collider2D* c) {
    return c->isActiveAndEnabled();
}

// Calls the active components on the receiver's object. A handler may change the scene, so both
// colliders are checked again before each call. The count is fixed at the start, so components
// appended by a handler are not told, and the current size is checked too in case the list
// shrinks.
template <typename Call>
void Notify(const Collider2D& receiver, const Collider2D& other, Call call) {
    GameObject* object = receiver.gameObject();
    const auto& components = object->components();
    std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        if (!Live(&receiver) || !Live(&other)) {
            return;
        }
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) {
            call(*c);
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver() {
    delivering_.clear();
    // The swap leaves contacts_ empty for new notes, so nothing that handlers cause can alter the
    // list being walked.
    delivering_.swap(contacts_);
    for (const Contact& c : delivering_) {
        if (c.sensor) {
            DeliverTrigger(c);
        } else {
            DeliverCollision(c);
        }
    }
    delivering_.clear();
}

void PhysicsWorld::DeliverCollision(const Contact& c) {
    if (!Live(c.a) || !Live(c.b)) {
        return;
    }
    Collision2D toA;
    toA.gameObject = c.b->gameObject();
    toA.collider = c.b;
    toA.rigidbody = c.b->attachedRigidbody();
    toA.ownCollider = c.a;
    // If A stands still and B moves at (-3, 0), A hears (-3, 0) and B hears (3, 0).
    toA.relativeVelocity = c.velocityB - c.velocityA;
    toA.point = c.point;
    // Box2D's normal points from A to B, while a receiver wants it pointing toward itself. With A
    // to the left of B the stored normal is (1, 0): A gets (-1, 0) and B gets (1, 0).
    toA.normal = -c.normal;
    Notify(*c.a, *c.b, [&](Component& k) { k.OnCollisionEnter2D(toA); });

    Collision2D toB;
    toB.gameObject = c.a->gameObject();
    toB.collider = c.a;
    toB.rigidbody = c.a->attachedRigidbody();
    toB.ownCollider = c.b;
    toB.relativeVelocity = c.velocityA - c.velocityB;
    toB.point = c.point;
    toB.normal = c.normal;
    Notify(*c.b, *c.a, [&](Component& k) { k.OnCollisionEnter2D(toB); });
}

// Notify checks both colliders itself, so if a handler on A's side deactivates either one, B's
// side hears nothing.
void PhysicsWorld::DeliverTrigger(const Contact& c) {
    Notify(*c.a, *c.b, [&](Component& k) { k.OnTriggerEnter2D(*c.b); });
    Notify(*c.b, *c.a, [&](Component& k) { k.OnTriggerEnter2D(*c.a); });
}

// Of several colliders under the point, the one nearest the viewer (lowest
// z) wins, so a marker laid over a cell is found before the cell.
Collider2D* PhysicsWorld::OverlapPoint(Vector2 worldPoint) {
    std::vector<Collider2D*> all = OverlapPointAll(worldPoint);
    auto depth = [](const Collider2D* c) { return c->transform().position().z; };
    // At equal depth the first collider found wins, in whatever order the Box2D query reports
    // them.
    auto best = std::min_element(all.begin(), all.end(),
                                 [&](Collider2D* a, Collider2D* b) { return depth(a) < depth(b); });
    return best == all.end() ? nullptr : *best;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 worldPoint) {
    Prepare();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            // The query reports fixtures whose bounding boxes overlap, so the exact test decides.
            // A collider with several fixtures under the point is listed once.
            if (c && fixture->TestPoint(point) &&
                std::find(found.begin(), found.end(), c) == found.end()) {
                found.push_back(c);
            }
            return true;
        }
    } query;
    query.point.Set(worldPoint.x, worldPoint.y);
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = query.point + b2Vec2(b2_linearSlop, b2_linearSlop);
    world_->QueryAABB(&query, box);
    std::erase_if(query.found, [](Collider2D* c) { return !Live(c); });
    return query.found;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) {
    Vector2 dir = direction.Normalized();
    // Without a length or a usable direction there is no ray, so this becomes a point test at the
    // origin. Normalized gives the zero vector for a direction no longer than 1e-5.
    if (distance <= 0.0f || dir.SqrMagnitude() == 0.0f) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    Prepare();
    struct Ray : b2RayCastCallback {
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(fixture);
            if (!c || !Live(c)) {
                return -1.0f;  // not there: ignore and go on
            }
            // Box2D reports fixtures in no order of distance. Each accepted hit shortens the ray
            // to itself, so a later one can only replace it by being as near or nearer, and the
            // last one kept is the nearest.
            hit.collider = c;
            hit.point = ToVector(point);
            hit.normal = ToVector(normal);
            hit.fraction = fraction;
            return fraction;  // look only for nearer ones from now on
        }
    } ray;
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 to(origin.x + dir.x * distance, origin.y + dir.y * distance);
    world_->RayCast(&ray, from, to);
    // The fraction is the share of the whole ray, and dir has length 1: 0.25 of a ray of 10 gives
    // 2.5.
    ray.hit.distance = ray.hit.fraction * distance;
    return ray.hit;
}

}  // namespace df

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/PhysicsWorldMaker.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace df {

class Collider2D;
class Log;
class Rigidbody2D;
class Transform;

// One Box2D world per scene, without gravity: the table is seen from above.
// Transforms are the truth for code: a body whose transform was moved since
// the last step is teleported there before stepping, and moving bodies write
// their pose back afterwards. Contacts are gathered during the step and
// delivered after it, when it is safe to destroy or deactivate anything.
class PhysicsWorld {
  public:
    // The log receives a line when a non-finite pose is kept from the physics; may be null.
    explicit PhysicsWorld(Log* log = nullptr);
    /// A world in the holder a scene keeps it in (the engine's maker calls this); the log
    /// may be null.
    static PhysicsWorldPtr Make(Log* log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif
    // A NaN or infinite force, velocity or pose never reaches Box2D, where it would spread to
    // every body it touches. It is a bug upstream: with this set (debug builds) the program
    // stops there; otherwise the value is skipped with a log line.
    static inline bool stopOnNonFinite = kDebugBuild;
    // Stops (see above) or logs; the log may be null.
    static void RefuseNonFinite(Log* log, const std::string& what);

    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// Steps the world by dt seconds and delivers its contacts. A world in which no body can
    /// move (every one static or asleep) is not stepped: nothing in it would change.
    void Step(float dt);
    /// Makes every body and fixture again in a new Box2D world, in the order the bodies were
    /// first made, each where it stands and moving as it moves: the world is then as a freshly
    /// loaded scene would have it, whatever was simulated before (contacts, pending forces and
    /// the broad phase forgotten), so a simulation from here repeats bit for bit. Never during
    /// a step or a delivery.
    void Restart();

    // Queries see triggers too, and bring bodies up to date with their
    // transforms first. Where colliders overlap, the one with the lowest z.
    Collider2D* OverlapPoint(Vector2 worldPoint);
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    // The nearest hit within distance; a zero-length ray is a point query.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance);

    b2World& world() {
        return *world_;
    }
    std::size_t bodyCount() const {
        return links_.size();
    }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class ContactCollector;

    // One body and the transform it follows.
    struct Link {
        b2Body* body = nullptr;
        Transform* transform = nullptr;
        Vector2 position;      // transform pose after the last sync
        float degrees = 0;     // transform rotation after the last sync
        float bodyAngle = 0;   // body angle (radians) after the last sync
        bool refused = false;  // a non-finite pose was reported once
    };

    struct Contact {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool sensor = false;
        Vector2 point;
        Vector2 normal;  // from a toward b
        Vector2 velocityA;
        Vector2 velocityB;
    };

    using Pair = std::pair<const Collider2D*, const Collider2D*>;
    struct PairHash {
        std::size_t operator()(const Pair& p) const;
    };

    // Bodies are made and removed only through these so the links stay right.
    b2Body* CreateBody(Transform& transform, const b2BodyDef& def);
    void DestroyBody(b2Body* body);

    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void MarkDirty(Collider2D* collider);
    void MarkDirty(Rigidbody2D* body);

    // Forgets each body, and its colliders' fixtures, of the world about to go.
    static void Release(const Link& link);
    // Builds waiting bodies and fixtures, then teleports moved ones.
    void Prepare();
    // Whether no enabled body that can move is awake.
    bool Still();
    // The links of bodies that are not static, in link order.
    const std::vector<std::size_t>& Movers();
    // A body was made, removed, switched on or changed type.
    void BodiesChanged() {
        moversStale_ = true;
        resync_ = true;
    }
    void BuildPending();
    void SyncFromTransforms();
    void SyncToTransforms();
    void RefusePose(Link& link);
    void Deliver();
    void DeliverCollision(const Contact& c);
    void DeliverTrigger(const Contact& c);

    void OnBegin(const Contact& contact);
    void OnEnd(const Collider2D* a, const Collider2D* b);

    Log* log_;
    std::unique_ptr<ContactCollector> collector_;
    std::unique_ptr<b2World> world_;
    std::vector<Link> links_;
    std::vector<std::size_t> movers_;
    bool moversStale_ = true;
    // Transforms are compared with their bodies only when one may have moved since the last
    // time (or a body came or was switched on).
    Transform::MoveStamp syncedMoves_;
    bool resync_ = true;
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Collider2D*> pendingColliders_;
    std::unordered_set<Rigidbody2D*> rigidbodies_;
    std::unordered_set<Collider2D*> colliders_;
    // Touching fixture pairs per collider pair, so a collider made of several
    // fixtures reports one entry, not one per fixture.
    std::unordered_map<Pair, int, PairHash> touching_;
    std::vector<Contact> contacts_;
    std::vector<Contact> delivering_;
};

}  // namespace df

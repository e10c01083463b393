#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace df {

class PhysicsWorld;
class Rigidbody2D;

// A 2D shape on a scene object. With a Rigidbody2D on the same object it
// becomes part of that body; without one it is a static body of its own
// that follows the object when code moves it. Shapes scale with the
// transform's lossy scale, taken when the fixtures are built.
//
// Fixtures are built at the next physics step (or query), not in Awake, so
// fields set right after AddComponent are honoured; changing a property later
// rebuilds the fixtures.
class Collider2D : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Bounciness: 0 stops dead, 1 keeps the full speed.
    float restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    // Mass per square unit; the body's mass comes from it unless overridden.
    float density() const { return density_; }
    void SetDensity(float density);
    // Colliders that share a negative group never touch each other; 0 (the default) or a
    // positive group leaves contacts to the usual rules.
    int collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(int group);

    // The body this collider moves with, or null for a lone (static) collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside this collider's shapes.
    bool OverlapPoint(Vector2 worldPoint);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Adds this collider's shapes to body; scale is the transform's lossy
    // scale, offsets are in the object's local units.
    virtual void BuildShapes(b2Body& body, const b2FixtureDef& def, Vector2 scale) = 0;
    void AddFixture(b2Body& body, const b2FixtureDef& def, const b2Shape& shape);
    // Shape data changed: rebuild at the next step.
    void Invalidate();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void Build();
    void DestroyFixtures();
    void DropOwnBody();
    // The body was destroyed under us (rigidbody gone, world gone).
    void ForgetBody();
    void ForgetWorld();
    b2Body* EnsureOwnBody();

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float restitution_ = 0.0f;
    float density_ = 1.0f;
    int collisionGroup_ = 0;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;
    b2Body* fixtureBody_ = nullptr;  // where fixtures_ live
    std::vector<b2Fixture*> fixtures_;
    bool pending_ = false;
};

}  // namespace df

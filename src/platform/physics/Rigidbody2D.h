#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

class b2Body;

namespace df {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// The moving body of a scene object, made of the object's colliders. Created
// at the next physics step or on first use; disabled while the object is
// inactive (it keeps its velocity and carries on when reactivated).
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic);

    // The body's mass: the override if one is set, else from the colliders'
    // density and area.
    float mass();
    // A positive mass replaces the one from density; 0 goes back to density.
    void SetMass(float mass);

    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies too, for fast discs.
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise, as transform rotations.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Force acts over the coming step; impulse changes momentum at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 position() const;
    bool IsAwake() const;
    void WakeUp();

    // The Box2D body, made now if needed; null before Awake.
    b2Body* body();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void Build();
    // False (and a log line) for a non-finite value, which the physics never gets.
    bool Accept(Vector2 value, const char* what);
    void ApplyMass();
    void ApplyType();
    void ForgetWorld();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float massOverride_ = 0.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    // Held until the body exists.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    Vector2 force_;
    Vector2 impulse_;
    float torque_ = 0.0f;
    float angularImpulse_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
};

}  // namespace df

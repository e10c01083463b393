/*
 * Holds the settings of a scene object's Box2D body and passes them on once that body exists.
 * Setters store their value and forward it to the body if there is one; Build reads the stored
 * values into a new body, brings in the object's colliders, then applies the mass and last the
 * held forces. Awake must come first because it supplies the world, after which body() makes the
 * body on demand. OnDestroy and ForgetWorld clear both pointers, so later calls fall back to the
 * stored values.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/core/EngineCore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace df {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}

}  // namespace

// One NaN or infinity handed to Box2D spreads to every body it touches at the next step,
// and the discs vanish: the body is left as it was (see PhysicsWorld::stopOnNonFinite).
bool Rigidbody2D::Accept(Vector2 value, const char* what) {
    // Both components must be finite; scalar callers pass their value as x with y at 0, so one
    // test serves spin and torque too.
    if (std::isfinite(value.x) && std::isfinite(value.y)) {
        return true;
    }
    PhysicsWorld::RefuseNonFinite(&core().log(),
                                  std::string(what) + " on '" + gameObject()->name() + "'");
    return false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    ApplyType();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    // False always gives Dynamic, so a Static body does not stay Static.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::mass() {
    // Asks through body(), so reading the mass can make the body: the density mass is known only
    // once the colliders have joined. Before Awake the result is the override, or 0 if none is
    // set.
    if (b2Body* b = body()) {
        return b->GetMass();
    }
    return massOverride_;
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN all fail the comparison and store 0, which ApplyMass takes as no
    // override.
    massOverride_ = mass > 0.0f ? mass : 0.0f;
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) {
        body_->SetLinearDamping(damping);
    }
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) {
        body_->SetAngularDamping(damping);
    }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->SetFixedRotation(fixed);
        // Box2D recomputes the mass from the fixtures when this flag changes, which would lose an
        // override.
        ApplyMass();
    }
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) {
        body_->SetBullet(bullet);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (body_) {
        // Collisions and damping change the body's velocity, while velocity_ keeps only the last
        // value set.
        const b2Vec2& v = body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Accept(velocity, "velocity")) {
        return;
    }
    velocity_ = velocity;
    if (body_) {
        body_->SetLinearVelocity(ToBox2D(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Accept({degreesPerSecond, 0.0f}, "spin")) {
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        // Box2D counts in radians: 90 degrees per second is passed as about 1.571.
        body_->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Accept(force, mode == ForceMode2D::Impulse ? "impulse" : "force")) {
        return;
    }
    // Makes the body if Awake has run, so amounts are held only while there is no world. They add
    // up: impulses (1,0) and (2,0) are held as (3,0).
    b2Body* b = body();
    if (!b) {
        // Not awake yet: keep it for when the body is made.
        (mode == ForceMode2D::Impulse ? impulse_ : force_) += force;
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // The true wakes a sleeping body; otherwise Box2D would ignore the push.
        b->ApplyLinearImpulseToCenter(ToBox2D(force), true);
    } else {
        b->ApplyForceToCenter(ToBox2D(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Accept({torque, 0.0f}, "torque")) {
        return;
    }
    b2Body* b = body();
    if (!b) {
        (mode == ForceMode2D::Impulse ? angularImpulse_ : torque_) += torque;
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        b->ApplyAngularImpulse(torque, true);
    } else {
        b->ApplyTorque(torque, true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (body_) {
        const b2Vec2& p = body_->GetPosition();
        return {p.x, p.y};
    }
    return gameObject() ? transform().position().xy() : Vector2{};
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = body()) {
        b->SetAwake(true);
    }
}

b2Body* Rigidbody2D::body() {
    if (!body_ && world_) {
        Build();
    }
    return body_;
}

void Rigidbody2D::Awake() {
    world_ = &scene().physics();
    world_->Register(this);
    world_->MarkDirty(this);
}

void Rigidbody2D::OnEnable() {
    if (body_) {
        // Without a body nothing is needed, as Build reads the enabled state itself. With one, the
        // world must compare poses again, since the transform may have moved meanwhile.
        body_->SetEnabled(true);
        world_->BodiesChanged();
    }
}

void Rigidbody2D::OnDisable() {
    if (body_) {
        body_->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    if (!world_) {
        return;
    }
    if (body_) {
        // The colliders' fixtures go with the body.
        for (const auto& c : gameObject()->components()) {
            auto* collider = dynamic_cast<Collider2D*>(c.get());
            // A collider not joined to this body keeps what it has.
            if (collider && collider->rigidbody_ == this) {
                collider->ForgetBody();
                collider->Invalidate();
            }
        }
        // Follows the loop because Box2D frees the fixtures with the body, and no collider may
        // still refer to them.
        world_->DestroyBody(body_);
        body_ = nullptr;
    }
    world_->Unregister(this);
    world_ = nullptr;
}

void Rigidbody2D::Build() {
    // Keeps a body already made on first use from being made twice.
    if (body_ || !world_) {
        return;
    }
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.linearVelocity = ToBox2D(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::kDeg2Rad;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.fixedRotation = fixedRotation_;
    def.bullet = bullet_;
    def.enabled = isActiveAndEnabled();
    body_ = world_->CreateBody(transform(), def);
    // Colliders already on the object join this body (leaving any static
    // body of their own).
    for (const auto& c : gameObject()->components()) {
        auto* collider = dynamic_cast<Collider2D*>(c.get());
        // A collider without a world is passed over, as is one already joined.
        if (collider && collider->world_ && collider->rigidbody_ != this) {
            collider->Build();
        }
    }
    // Needs the fixtures in place, and must precede the held impulses, which Box2D divides by
    // mass: at mass 2, an impulse of (4,0) adds a velocity of (2,0).
    ApplyMass();
    if (force_.SqrMagnitude() > 0.0f || impulse_.SqrMagnitude() > 0.0f) {
        body_->ApplyForceToCenter(ToBox2D(force_), true);
        body_->ApplyLinearImpulseToCenter(ToBox2D(impulse_), true);
    }
    if (torque_ != 0.0f || angularImpulse_ != 0.0f) {
        body_->ApplyTorque(torque_, true);
        body_->ApplyAngularImpulse(angularImpulse_, true);
    }
    // Cleared so that the held amounts act once.
    force_ = impulse_ = {};
    torque_ = angularImpulse_ = 0.0f;
}

void Rigidbody2D::ApplyType() {
    if (!body_) {
        return;
    }
    // Changing type makes Box2D recompute the mass, hence ApplyMass below; the world's list of
    // movers also changes, as it leaves out static bodies.
    body_->SetType(ToBox2D(type_));
    world_->BodiesChanged();
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) {
        return;
    }
    // Starts again from density, so repeated calls do not scale the inertia twice and clearing the
    // override restores the density mass.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Without area (no collider yet, or only edges) Box2D leaves a dynamic
    // body massless, which no impulse can move: give it unit mass instead.
    float target = massOverride_ > 0.0f ? massOverride_ : (data.mass > 0.0f ? 0.0f : 1.0f);
    // Zero means no override and colliders with area: the density mass stands.
    if (target <= 0.0f) {
        return;
    }
    // Keep the shape of the inertia, scaled to the new mass.
    data.I *= data.mass > 0.0f ? target / data.mass : 0.0f;
    // Replaced only after the inertia was scaled by the old mass: mass 2 and inertia 3 with an
    // override of 6 become 6 and 9.
    data.mass = target;
    body_->SetMassData(&data);
}

void Rigidbody2D::ForgetWorld() {
    // Destroys nothing; with world_ null, OnDestroy returns at once.
    body_ = nullptr;
    world_ = nullptr;
}

}  // namespace df

/*
 * Keeps a collider's Box2D fixtures in step with its properties, its enabled state and the body it
 * belongs to. Awake registers the collider with the scene's PhysicsWorld and queues it; the world
 * later calls Build, which picks the body and has the subclass add its shapes through AddFixture.
 * Friction, density and similar values go straight to live fixtures, while a changed offset goes
 * through Invalidate and a rebuild. world_ is null before Awake and after OnDestroy or
 * ForgetWorld, and code that can run then checks it first.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace df {

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(trigger);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Invalidate();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction);
    }
}

void Collider2D::SetRestitution(float restitution) {
    restitution_ = restitution;
    for (b2Fixture* f : fixtures_) {
        f->SetRestitution(restitution);
    }
}

void Collider2D::SetCollisionGroup(int group) {
    collisionGroup_ = group;
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.groupIndex = static_cast<int16>(group);
        f->SetFilterData(filter);
    }
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) {
        f->SetDensity(density);
    }
    // Box2D does not recompute a body's mass when a fixture's density changes, so the rigidbody
    // has to do it.
    if (rigidbody_) {
        rigidbody_->ApplyMass();
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (rigidbody_) {
        return rigidbody_;
    }
    // Before the first Build rigidbody_ is still null, so the object itself is asked.
    return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) {
    if (world_) {
        // Builds queued fixtures and applies moves made by code, so the test sees the current
        // shape and pose.
        world_->Prepare();
    }
    b2Vec2 p(worldPoint.x, worldPoint.y);
    for (b2Fixture* f : fixtures_) {
        if (f->TestPoint(p)) {
            return true;
        }
    }
    return false;
}

void Collider2D::Awake() {
    world_ = &scene().physics();
    world_->Register(this);
    world_->MarkDirty(this);
}

void Collider2D::OnEnable() {
    if (ownBody_) {
        ownBody_->SetEnabled(true);
        world_->BodiesChanged();
    }
    // The list is empty if the collider was switched off, or was off when Build ran; a rebuild
    // brings the fixtures back.
    if (fixtures_.empty()) {
        Invalidate();
    }
}

void Collider2D::OnDisable() {
    if (ownBody_) {
        ownBody_->SetEnabled(false);
    } else if (!enabled() && !fixtures_.empty()) {
        // Only this collider was switched off; the body carries on without it.
        DestroyFixtures();
        if (rigidbody_) {
            rigidbody_->ApplyMass();
        }
    }
}

void Collider2D::OnDestroy() {
    if (!world_) {
        return;
    }
    // Fixtures go first, so that ApplyMass below works out the body's mass without this collider.
    DestroyFixtures();
    DropOwnBody();
    if (rigidbody_) {
        rigidbody_->ApplyMass();
        rigidbody_ = nullptr;
    }
    world_->Unregister(this);
    world_ = nullptr;
}

void Collider2D::Invalidate() {
    if (world_) {
        world_->MarkDirty(this);
    }
}

void Collider2D::AddFixture(b2Body& body, const b2FixtureDef& def, const b2Shape& shape) {
    b2FixtureDef d = def;
    // Box2D clones the shape in CreateFixture, so the caller's shape may be a local variable.
    d.shape = &shape;
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixtures_.push_back(body.CreateFixture(&d));
    fixtureBody_ = &body;
}

void Collider2D::Build() {
    pending_ = false;
    if (!world_) {
        return;
    }
    Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
    if (rb && !rb->world_) {
        rb = nullptr;  // not awake yet; it takes this collider over when it is
    }
    DestroyFixtures();
    if (rb) {
        DropOwnBody();
    }
    Rigidbody2D* previous = rigidbody_;
    rigidbody_ = rb;
    // A body this collider has just left must drop its share of the mass.
    if (previous && previous != rb) {
        previous->ApplyMass();
    }
    b2Body* body = rb ? rb->body() : EnsureOwnBody();
    // A disabled collider still gets its body but no fixtures, and OnEnable queues the rebuild
    // when it finds none.
    if (body && enabled()) {
        b2FixtureDef def;
        def.friction = friction_;
        def.restitution = restitution_;
        def.density = density_;
        def.isSensor = isTrigger_;
        def.filter.groupIndex = static_cast<int16>(collisionGroup_);
        Vector3 scale = transform().lossyScale();
        BuildShapes(*body, def, {scale.x, scale.y});
    }
    if (rb) {
        rb->ApplyMass();
    }
}

b2Body* Collider2D::EnsureOwnBody() {
    if (!ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.enabled = isActiveAndEnabled();
        ownBody_ = world_->CreateBody(transform(), def);
    }
    return ownBody_;
}

void Collider2D::DestroyFixtures() {
    if (fixtureBody_) {
        for (b2Fixture* f : fixtures_) {
            fixtureBody_->DestroyFixture(f);
        }
    }
    fixtures_.clear();
    fixtureBody_ = nullptr;
}

void Collider2D::DropOwnBody() {
    if (ownBody_) {
        // Destroying a body frees its fixtures too, so their pointers are just dropped here.
        if (fixtureBody_ == ownBody_) {
            fixtures_.clear();
            fixtureBody_ = nullptr;
        }
        world_->DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
}

// Clears pointers without calling Box2D, because the fixtures they name are gone or go with their
// body.
void Collider2D::ForgetBody() {
    fixtures_.clear();
    fixtureBody_ = nullptr;
    rigidbody_ = nullptr;
}

void Collider2D::ForgetWorld() {
    ForgetBody();
    ownBody_ = nullptr;
    world_ = nullptr;
    pending_ = false;
}

}  // namespace df

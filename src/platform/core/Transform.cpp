/*
 * Works out world position, rotation and scale by asking the parent on each call, so nothing is
 * cached and a moved parent shows at once in its children. TransformPoint scales, then rotates,
 * then moves; InverseTransformPoint undoes these in reverse order, which lets SetPosition turn a
 * world position into a local one. SetParent keeps parent_ and the parent's children_ in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {

// Turns v in the xy plane and keeps z: (1, 0, 0) by 90 degrees gives (0, 1, 0).
Vector3 RotateZ(Vector3 v, float degrees) {
    float r = degrees * Mathf::kDeg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled = Vector3::Scale(local, lossyScale());
    return position() + RotateZ(scaled, rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = RotateZ(world - position(), -rotation());
    // An axis scaled to 0 cannot be undone; it gives 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::right() const {
    return RotateZ({1, 0, 0}, rotation());
}

void Transform::LookAt(Vector3 target) {
    Vector3 d = target - position();
    // A target at the same x and y gives no direction, so the rotation stays.
    if (d.x == 0.0f && d.y == 0.0f) {
        return;
    }
    Vector3 e = eulerAngles();
    e.z = std::atan2(d.y, d.x) * Mathf::kRad2Deg;
    SetEulerAngles(e);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing a descendant as parent keeps the tree free of loops, in which walks up parent_
    // would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // Read before the links change, since both are worked out through parent_.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    if (parent_) {
        parent_->DetachChild(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
    }
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->owner_->name() == name) {
            return c;
        }
    }
    return nullptr;
}

// The walk starts at this, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

}  // namespace df

/*
 * Converts between local and world poses in a tree of parent links, with points rotated about z
 * alone. Setters store local values and call MarkMoved, which marks poses stale down the tree; the
 * next read goes through World and Refresh, which rebuild the pose from the parent's. Setters that
 * take world values first turn them into the parent's terms.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/HierarchyStamp.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"

namespace df {

namespace {

thread_local std::uint64_t movesOnThisThread = 0;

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
    // An axis scaled to 0 has no inverse; it yields 0 rather than an infinity or NaN.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::SetPosition(Vector3 world) {
    // Example: parent at (10, 0), turned 90 degrees, scale 2. World (10, 4) gives the offset (0,
    // 4), turned back (4, 0), divided by 2: local (2, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkMoved();
}

void Transform::SetEulerAngles(Vector3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
    MarkMoved();
}

Transform::MoveStamp Transform::moves() {
    return {HierarchyStamp::ThisThread(), movesOnThisThread};
}

void Transform::MarkMoved() {
    if (stale_) {
        return;
    }
    stale_ = true;
    ++movesOnThisThread;
    for (Transform* child : children_) {
        child->MarkMoved();
    }
}

// The same sums, in the same order, as walking up to the root each time.
void Transform::Refresh() const {
    if (!parent_) {
        world_ = {localPosition_, localEuler_, localScale_};
    } else {
        // World() refreshes a stale parent first, up to the root, so a fresh pose never sits under
        // a stale one. The early stop in MarkMoved depends on this.
        const Pose& up = parent_->World();
        world_.position =
            up.position + RotateZ(Vector3::Scale(localPosition_, up.scale), up.euler.z);
        world_.euler = up.euler + localEuler_;
        world_.scale = Vector3::Scale(up.scale, localScale_);
    }
    stale_ = false;
}

Vector3 Transform::right() const {
    return RotateZ({1, 0, 0}, rotation());
}

void Transform::LookAt(Vector3 target) {
    Vector3 d = target - position();
    if (d.x == 0.0f && d.y == 0.0f) {
        return;
    }
    Vector3 e = eulerAngles();
    e.z = std::atan2(d.y, d.x) * Mathf::kRad2Deg;
    SetEulerAngles(e);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A descendant as the new parent would close the links into a loop, and walks up to the root
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // Read before the links change, while the pose still follows the old parent.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    bool wasActive = owner_ && owner_->activeInHierarchy();
    if (parent_) {
        parent_->DetachChild(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    HierarchyStamp::Changed();
    MarkMoved();
    // Local scale is not adjusted: a root moved under a parent of scale 2 doubles in world size.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
    }
    if (owner_ && owner_->scene()) {
        owner_->scene()->OnReparented(owner_, !wasActive && owner_->activeInHierarchy());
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

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

}  // namespace df

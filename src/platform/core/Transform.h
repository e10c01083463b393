#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace df {

class GameObject;

// Where a scene object sits: local position, rotation about the screen axis
// (degrees, counter-clockwise) and scale, relative to the parent. The world pose is kept
// until this transform or one above it changes: a frame reads it far more often than it
// moves things.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkMoved();
    }
    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 world);

    // Euler angles in degrees; play is flat, so x and y only matter to callers
    // that store them, while drawing and physics use z.
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) {
        localEuler_ = e;
        MarkMoved();
    }
    Vector3 eulerAngles() const { return World().euler; }
    void SetEulerAngles(Vector3 world);
    float rotation() const { return eulerAngles().z; }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkMoved();
    }
    Vector3 lossyScale() const { return World().scale; }

    // The local x axis in world space.
    Vector3 right() const;
    // Turns the object in the screen plane so its x axis points at target.
    void LookAt(Vector3 target);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// Which thread's count of moves, and the count: the times, on that thread, a world pose
    /// kept by any transform was forgotten. While the stamp stays the same, no transform of
    /// the calling thread has moved.
    struct MoveStamp {
        std::uint64_t thread = 0;  // never the same for two threads of one run
        std::uint64_t count = 0;
        bool operator==(const MoveStamp&) const = default;
    };
    static MoveStamp moves();

    Transform* parent() const { return parent_; }
    // Keeps the world position by default, as moving a thing under a new
    // parent should not make it jump.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    // A direct child by name, active or not.
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform* other) const;

  private:
    friend class Scene;
    struct Pose {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };

    void DetachChild(Transform* child);
    // Forgets the world pose of this transform and all below it. A transform whose pose is
    // forgotten has every one below it forgotten too, so the walk stops there.
    void MarkMoved();
    const Pose& World() const {
        if (stale_) {
            Refresh();
        }
        return world_;
    }
    void Refresh() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable Pose world_;
    mutable bool stale_ = true;
};

}  // namespace df

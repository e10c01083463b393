#pragma once

#include "platform/math/Vector2.h"

namespace df {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a component hears about a solid contact: always the other side.
struct Collision2D {
    GameObject* gameObject = nullptr;   // the other object
    Collider2D* collider = nullptr;     // the other object's collider
    Rigidbody2D* rigidbody = nullptr;   // the other's body; null for a lone collider
    Collider2D* ownCollider = nullptr;  // the receiving object's collider
    // The other's velocity minus the receiver's, at the contact point, as
    // they first touched (before the impact was resolved).
    Vector2 relativeVelocity;
    Vector2 point;   // world contact point
    Vector2 normal;  // unit, pointing from the other object toward the receiver
};

}  // namespace df

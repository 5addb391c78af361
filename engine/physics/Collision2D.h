#pragma once

#include <array>

#include "engine/math/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // points from the other collider towards the receiving one
    float separation = 0;
};

// What a solid contact handler is told. `collider` is the other one, `otherCollider` the receiver's.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of the other body relative to the receiver's, before the step that began the contact.
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace engine

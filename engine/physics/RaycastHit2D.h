#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// One hit of a ray or shape cast; an empty hit (no collider) converts to false.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
};

}  // namespace engine

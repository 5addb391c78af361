#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectHandle.h"

class b2Body;

namespace engine {

class GameObject;
class Rigidbody2D;
class Collider2D;

// Engine-internal: one Box2D body tied to an object, either a Rigidbody2D's or the implicit static
// body of a collider that has no Rigidbody2D above it.
struct BodyAnchor {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for an implicit static body
    std::vector<Collider2D*> colliders;
    unsigned long long version = 0;  // transform version the body was last synced with
    ObjectHandle homeParent;         // parent when the body entered the world: riders go back there
    std::uint64_t serial = 0;
    std::size_t index = 0;       // slot in the world's anchor list
    std::size_t rigidIndex = 0;  // slot in the world's list of Rigidbody2D anchors
    bool registered = false;
};

}  // namespace engine

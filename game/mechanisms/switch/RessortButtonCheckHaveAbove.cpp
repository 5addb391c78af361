/*
 * Answers whether something rests on a button by sweeping a box upwards and examining each hit
 * until one counts. The cast is made afresh on every call, so the answer holds for that moment
 * only.
 */
#include "game/mechanisms/switch/RessortButtonCheckHaveAbove.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void RessortButtonCheckHaveAbove::Register(engine::ComponentRegistry& registry) {
    registry.Register<RessortButtonCheckHaveAbove>("RessortButtonCheckHaveAbove");
}

void RessortButtonCheckHaveAbove::Awake() {
    raycastHit2Ds.reserve(HIT_SLOTS);
}

bool RessortButtonCheckHaveAbove::IsHave() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return false;
    // Rebuilt on each call, so the filter follows the object's current layer.
    contactFilter = engine::ContactFilter2D::CollisionsOf(world->collisionMatrix(), gameObject().layer());
    const engine::Vector3 at = transform().position();
    // For a button at y = 0 the centre of the box travels from 0 to 2.
    raycastHit2Ds =
        world->BoxCastAll({at.x, at.y}, {BOX_WIDTH, BOX_HEIGHT}, 0, {0, 1}, CAST_DISTANCE, contactFilter);
    // Hits beyond the first 16 are not examined.
    if (raycastHit2Ds.size() > HIT_SLOTS) raycastHit2Ds.resize(HIT_SLOTS);
    const engine::Transform& button = transform();
    for (const engine::RaycastHit2D& hit : raycastHit2Ds) {
        if (!hit.collider) continue;
        engine::GameObject& other = hit.collider->gameObject();
        if (&other.transform() == &button || other.transform().IsChildOf(button)) continue;
        // The ball counts also while a cut scene holds it still (its body is kinematic then).
        if (other.CompareTag(BALL_TAG)) return true;
        // A collider without a body, or with one that is not dynamic, is passed over, which leaves
        // out fixed ground and kinematic platforms.
        const engine::Rigidbody2D* body = hit.collider->attachedRigidbody();
        if (body && body->bodyType() == engine::RigidbodyType2D::Dynamic) return true;
    }
    return false;
}

}  // namespace game

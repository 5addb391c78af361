/*
 * Gives the movement rules a ray test that sees past the enemy itself; with no physics world it
 * reports nothing hit.
 */
#include "game/enemy/EnemyMoveController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

engine::PhysicsWorld* EnemyMoveController::World() const {
    return engine::PhysicsWorld::Find(runtime());
}

bool EnemyMoveController::HitsOther(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                    std::uint32_t mask) const {
    engine::PhysicsWorld* world = World();
    if (!world) return false;
    const engine::Transform& self = transform();
    for (const engine::RaycastHit2D& hit :
         world->RaycastAll(origin, direction, distance, engine::ContactFilter2D::Layers(mask, false))) {
        if (!hit.collider) continue;
        const engine::Transform* t = &hit.collider->transform();
        bool own = false;
        // Climbs from the hit collider towards the root. Meeting this enemy's transform on the way
        // means the collider sits on the enemy or on one of its children.
        for (; t && !own; t = t->parent()) own = t == &self;
        if (!own) return true;
    }
    return false;
}

}  // namespace game

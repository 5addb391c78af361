#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class PhysicsWorld;
struct RaycastHit2D;
}  // namespace engine

namespace game {

// The movement rule of one enemy kind: decides each physics step of the move state where the enemy
// goes, and lets its movement body push it there.
class EnemyMoveController : public engine::Component {
  public:
    static constexpr std::uint32_t TERIAN_LAYER_MASK = 1024;
    static constexpr std::uint32_t ELEMENT_LAYER_MASK = 2048;
    static constexpr std::uint32_t ENEMY_LAYER_MASK = 4096;

    virtual void Move() = 0;

  protected:
    // Whether a ray from `origin` meets a solid collider of another object on the layers of `mask`.
    // Triggers (bushes, checkpoint posts, sensors) and the enemy's own colliders never count.
    bool HitsOther(engine::Vector2 origin, engine::Vector2 direction, float distance,
                   std::uint32_t mask) const;
    engine::PhysicsWorld* World() const;
};

}  // namespace game

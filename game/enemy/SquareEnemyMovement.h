#pragma once

#include "engine/core/Component.h"
#include "game/enemy/SquareEnemySettings.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine

namespace game {

// Rolls the square by turning its body; friction with the ground carries it along.
class SquareEnemyMovement : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Rigidbody2D* _rigidbody2D = nullptr;
    SquareEnemySettings settings;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    // movement -1 rolls left (turning anticlockwise), +1 right (clockwise).
    void Move(int movement);
};

}  // namespace game

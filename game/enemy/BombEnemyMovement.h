#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/enemy/BombEnemySettings.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine

namespace game {

// Pushes the bomb towards the ball; it has no speed cap of its own, the body's drag holds it back.
class BombEnemyMovement : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::Vector2 velocity;
    BombEnemySettings settings;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Move(int direction);
};

}  // namespace game

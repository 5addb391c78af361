#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/enemy/FollowEnemySettings.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine

namespace game {

// Pushes the follower along up to its top speed, stopping it dead when it turns round, and makes
// it hop.
class FollowEnenmyMovement : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::Vector2 moveVelocity;
    // The force of the latest hop.
    engine::Vector2 jumpVelocity;
    FollowEnemySettings settings;
    // The direction of the latest push; 0 before the first.
    float currentMovement = 0;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void Move(int direction);
    void Jump();
};

}  // namespace game

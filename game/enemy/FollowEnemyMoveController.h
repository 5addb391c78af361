#pragma once

#include "engine/math/Math.h"
#include "game/enemy/EnemyMoveController.h"
#include "game/enemy/FollowEnemySettings.h"

namespace engine {
class Collider2D;
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class BallRelativePosition;
class FollowEnenmyMovement;

// Runs at the ball, and hops when something stands in the way, it has ground under it and the ball is
// above its top. In water it finds no ground, so it does not hop.
class FollowEnemyMoveController : public EnemyMoveController {
  public:
    static constexpr const char* WATER_TAG = "Water";
    // How far beyond its half height the follower probes ahead and below.
    static constexpr float PROBE_MARGIN = 0.2f;

    static void Register(engine::ComponentRegistry& registry);

    FollowEnenmyMovement* enemyMovement = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    FollowEnemySettings settings;
    engine::Transform* _transform = nullptr;
    engine::Vector2 director{1, 0};
    int velocity = 1;
    bool isJump = false;
    float boxLimitDistance = 0;
    float boxJumpDistance = 0;
    engine::Collider2D* _collider2D = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool IsBlockedAhead() const;
    bool IsOnGround() const;
    bool IsBelowBall() const;

  private:
    float HalfHeight() const;
};

}  // namespace game

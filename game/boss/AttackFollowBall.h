#pragma once

#include "game/boss/BossAttackController.h"

namespace game {

class BossController;
class IMove;

// The charge: the boss runs at the ball's side until a wall is within reach or it bumps into anything
// (the ball included), then straightens up and cools down.
class AttackFollowBall : public BossAttackController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    void SetUp(BossController* bossController);
    void Setup() override;
    void DoAttack() override;
    void EndAttack() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    float chasingSpeed = 12;
    IMove* moveController = nullptr;
    BossController* bossController = nullptr;
    bool isMovingAtk = false;
    engine::Vector2 direction;

  private:
    void Stop();
    engine::TweenHandle rotate_;
};

}  // namespace game

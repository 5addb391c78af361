#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/boss/BossAttackController.h"

namespace game {

class BallRelativePosition;
class RaiseSpikeController;

// Spikes rising from the floor on both sides of the ball: odd ones on its left, even ones on its
// right, each within 6.5 units and inside the arena.
class AttackRaiseSpikes : public BossAttackController {
  public:
    static constexpr float SPREAD = 6.5f;

    static void Register(engine::ComponentRegistry& registry);

    AttackRaiseSpikes();

    std::vector<RaiseSpikeController*> raiseSpikes;
    BallRelativePosition* ballRelative = nullptr;
    float posX = 0;
    float posY = 0;
    std::uint32_t seed = 5;

    void Inject(engine::DiContainer& container) override;
    void SetUp(BallRelativePosition* ballRelative);
    void Setup() override;
    void StartAttack() override;
    void DoAttack() override;
    void RetireWeapons() override;

    // Where weapon `index` goes for the ball at `ballX`, `offset` of a random draw from its side's
    // range: odd indices left of the ball, even ones right, clamped to [min, max].
    static float Place(int index, float ballX, float offset, float min, float max);

  private:
    std::mt19937 random_;
};

}  // namespace game

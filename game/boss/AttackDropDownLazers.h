#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/boss/BossAttackController.h"

namespace game {

class BallRelativePosition;
class FallingLazer;

// Laser beams dropped from the sky on both sides of the ball: odd ones on its left, even ones on its
// right, each within 5.5 units.
class AttackDropDownLazers : public BossAttackController {
  public:
    static constexpr float SPREAD = 5.5f;
    static constexpr float HEIGHT = 15;

    static void Register(engine::ComponentRegistry& registry);

    std::vector<FallingLazer*> lazes;
    BallRelativePosition* ballRelative = nullptr;
    std::uint32_t seed = 3;

    void Inject(engine::DiContainer& container) override;
    void SetUp(BallRelativePosition* ballRelative);
    void Setup() override;
    void DoAttack() override;
    void RetireWeapons() override;

  private:
    std::mt19937 random_;
};

}  // namespace game

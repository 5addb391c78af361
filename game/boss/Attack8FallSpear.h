/*
 * Holds what a falling volley needs between calls: the ball's position from Inject, the generator
 * from Setup and the height from StartAttack, all used by DoAttack.
 */
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/boss/BossAttackController.h"

namespace game {

class BallRelativePosition;
class FallingSpearController;

// Spears dropped from the sky on warned spots of the floor around the ball.
class Attack8FallSpear : public BossAttackController {
  public:
    // Reach to either side of the ball, so the volley covers a strip twice this wide, 17 units.
    static constexpr float SPREAD = 8.5f;
    static constexpr float SOUND_DELAY = 0.75f;

    static void Register(engine::ComponentRegistry& registry);

    std::vector<FallingSpearController*> fallSpears;
    BallRelativePosition* ballRelative = nullptr;
    // Height given to the spears; StartAttack refreshes it for each attack.
    float posY = 0;
    std::uint32_t seed = 8;

    void Inject(engine::DiContainer& container) override;
    void SetUp(BallRelativePosition* ballRelative);
    void Setup() override;
    void StartAttack() override;
    void DoAttack() override;
    void RetireWeapons() override;

  private:
    std::mt19937 random_;
};

}  // namespace game

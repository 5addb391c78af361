#pragma once

#include <vector>

#include "game/boss/BossAttackController.h"

namespace game {

// Several of the boss's attacks one after another, each with its own timeline: the next starts on the
// frame after its predecessor completes, and the mix completes with the last one. A mix of none
// completes at once.
class AttackMix : public BossAttackController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    void Setup() override;
    void StartAttack() override;
    void EndAttack() override {}
    void DoAttack() override;
    void OnDisable() override;

    // The sub-attacks: the boss's attack components, by their place among them (0 = the first).
    std::vector<int> attackOrder;
    std::vector<BossAttackController*> attacks;
    bool IsRunning() const { return running_; }

  private:
    engine::Routine Sequence();
    bool running_ = false;
};

}  // namespace game

#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/core/FSMState.h"

namespace engine {
struct Collision2D;
}

namespace game {

class BossController;

// What the boss's states share: their boss, and the one delayed call or tween a state may have
// running, which ends with the state (and with the boss, whose token owns it).
class BossState : public FSMState {
  public:
    explicit BossState(BossController& boss) : bossController(boss) {}

    void OnExit() override;
    void OnDestroy() override;

    BossController& bossController;

  protected:
    void StopWait();
    static bool IsBall(const engine::Collision2D& collision);
    static bool IsTerrain(const engine::Collision2D& collision);

    engine::TweenHandle wait;
};

}  // namespace game

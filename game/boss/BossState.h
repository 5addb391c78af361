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

    void OnExit() override { StopWait(); }
    void OnDestroy() override { StopWait(); }

    BossController& bossController;

  protected:
    void StopWait() {
        wait.Kill();
        wait = {};
    }
    static bool IsBall(const engine::Collision2D& collision);
    static bool IsTerrain(const engine::Collision2D& collision);

    engine::TweenHandle wait;
};

}  // namespace game

/*
 * Both entries meet in Enter, which plays the hurt animation and schedules the change to idle.
 */
#include "game/boss/BossHurtState.h"

#include "game/boss/BossController.h"
#include "game/boss/BossIdleState.h"

namespace game {

void BossHurtState::OnEnter() {
    Enter(nullptr);
}

void BossHurtState::OnEnter(const std::any& data) {
    // This form of any_cast gives null when the data isn't a string, so such data acts like a
    // plain entry.
    Enter(std::any_cast<std::string>(&data));
}

void BossHurtState::Enter(const std::string* animation) {
    BossController& boss = bossController;
    boss.Play(boss.ANIM_HURT, false);
    BossController* b = &boss;
    const bool withName = animation != nullptr;
    // Copied, because the pointer leads into the caller's data, which may be gone when the delay
    // ends.
    const std::string name = withName ? *animation : std::string();
    wait = boss.Delay(boss.hurtTime, [b, withName, name] {
        if (withName)
            b->GotoState(b->idleState.get(), std::any(name));
        else
            b->GotoState(b->idleState.get());
    });
}

}  // namespace game

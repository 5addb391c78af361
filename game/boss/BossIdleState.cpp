/*
 * Idle time is counted in OnUpdate only while counting_ is set, and reaching the limit starts the
 * move state. With a named animation, counting waits until the callback of PlayThen makes the
 * plain entry. Entering and leaving both raise entry_, which tells one stay from another.
 */
#include "game/boss/BossIdleState.h"

#include "engine/core/Runtime.h"
#include "game/boss/BossController.h"
#include "game/boss/BossMoveState.h"

namespace game {

void BossIdleState::OnEnter() {
    ++entry_;
    PlainEntry();
}

void BossIdleState::PlainEntry() {
    bossController.Play(bossController.ANIM_IDLE, true);
    countIdleTime = 0;
    counting_ = true;
}

void BossIdleState::OnEnter(const std::any& data) {
    const std::string* name = std::any_cast<std::string>(&data);
    if (!name) {
        OnEnter();
        return;
    }
    const int entry = ++entry_;
    countIdleTime = 0;
    counting_ = false;
    bossController.PlayThen(*name, [this, entry] {
        // If the callback holds 1, leaving makes entry_ 2 and coming back makes it 3, so the old
        // callback does nothing even though idle is current again.
        if (entry_ == entry && bossController.currentState == this) PlainEntry();
    });
}

void BossIdleState::OnExit() {
    BossState::OnExit();
    ++entry_;
    counting_ = false;
}

void BossIdleState::OnUpdate() {
    // Flying bosses leave idle through their drill; until one has a drill, they keep the timer too.
    if (!counting_) return;
    countIdleTime += bossController.runtime().time().deltaTime;
    if (countIdleTime >= bossController.idleTime) bossController.GotoState(bossController.moveState.get());
}

void BossIdleState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsBall(collision)) bossController.DealDame();
}

}  // namespace game

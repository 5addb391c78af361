/*
 * Stun time is counted in OnUpdate and ends in idle, unless a ball landing on top leads to hurt or
 * die first. Entry data from an attack can ask for an animation before the stun and name one for
 * afterwards, which is handed to the idle or hurt state. Entering and leaving both raise entry_,
 * so a late animation callback can't bring the stun effect back.
 */
#include "game/boss/BossStunState.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "game/boss/AttackDrill.h"
#include "game/boss/BossController.h"
#include "game/boss/BossDieState.h"
#include "game/boss/BossHurtState.h"
#include "game/boss/BossIdleState.h"

namespace game {

void BossStunState::OnEnter() {
    ++entry_;
    haveAfterStunAnim = false;
    bossController.Play(bossController.ANIM_STUN, true);
    countTimeStun = 0;
    bossController.ShowStunEffect(true);
}

void BossStunState::OnEnter(const std::any& data) {
    const auto* after = std::any_cast<AttackDrill::AfterAttack>(&data);
    if (!after) {
        OnEnter();
        return;
    }
    const int entry = ++entry_;
    BossController& boss = bossController;
    countTimeStun = 0;
    BossController* b = &boss;
    // Leaving within the half second kills this wait, and the collider is then not turned on from
    // here.
    wait = boss.Delay(ENABLE_COLLIDER_DELAY, [b] {
        if (b->_collider2D) b->_collider2D->SetEnabled(true);
    });
    if (after->haveBeforeStunAnim) {
        // The stun clock already runs during this animation, so a long one leaves less time for
        // the daze itself.
        boss.PlayThen(after->beforeStunAnimName, [this, entry] {
            if (entry_ != entry || bossController.currentState != this) return;
            bossController.Play(bossController.ANIM_STUN, true);
            bossController.ShowStunEffect(true);
        });
    }
    haveAfterStunAnim = after->haveAfterStunAnim;
    if (haveAfterStunAnim) afterStunAnimName = after->afterStunAnimName;
}

void BossStunState::OnUpdate() {
    countTimeStun += bossController.runtime().time().deltaTime;
    if (countTimeStun <= bossController.stunTime) return;
    if (haveAfterStunAnim)
        bossController.GotoState(bossController.idleState.get(), std::any(afterStunAnimName));
    else
        bossController.GotoState(bossController.idleState.get());
}

void BossStunState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!IsBall(collision)) return;
    BossController& boss = bossController;
    // Unless the boss is below the ball, the ball takes the damage and the stun goes on.
    if (!boss.IsBelowBall()) {
        boss.DealDame();
        return;
    }
    boss.Hurt();
    // Read after Hurt, so that this hit counts when choosing between die and hurt.
    if (boss.Heart <= 0)
        boss.GotoState(boss.dieState.get());
    else if (haveAfterStunAnim)
        boss.GotoState(boss.hurtState.get(), std::any(afterStunAnimName));
    else
        boss.GotoState(boss.hurtState.get());
}

void BossStunState::OnExit() {
    BossState::OnExit();
    ++entry_;
    bossController.ShowStunEffect(false);
}

}  // namespace game

/*
 * Carries one attack from entry to exit: it is picked and started on entry, polled on each update,
 * and ended on exit.
 */
#include "game/boss/BossAttackState.h"

#include "engine/core/Log.h"
#include "game/boss/BossController.h"
#include "game/boss/BossStunState.h"
#include "game/boss/IAttack.h"

namespace game {

void BossAttackState::OnEnter() {
    attack = bossController.GetCurrentAttack();
    if (attack) attack->StartAttack();
}

void BossAttackState::OnUpdate() {
    if (!attack || attack->IsAttackCompleted()) bossController.GotoState(bossController.stunState.get());
}

void BossAttackState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsBall(collision)) bossController.DealDame();
}

void BossAttackState::OnExit() {
    BossState::OnExit();
    IAttack* ended = attack;
    // Cleared before EndAttack runs, so whatever that call sets off already finds this state
    // without an attack.
    attack = nullptr;
    if (ended) ended->EndAttack();
}

void BossAttackState::OnDestroy() {
    BossState::OnDestroy();
    attack = nullptr;
}

}  // namespace game

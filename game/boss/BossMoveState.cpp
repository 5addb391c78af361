/*
 * Entry sets the movement component going and exit stops it, while OnFixedUpdate times the smoke
 * and looks for the terrain limit. A touch of the ball goes to this same state again, so that
 * Setup gets a fresh direction. Jump bosses take neither the limit check nor that restart.
 */
#include "game/boss/BossMoveState.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossController.h"
#include "game/boss/BossFixRotateState.h"
#include "game/boss/IMove.h"
#include "game/camera/EffectPool.h"

namespace game {

void BossMoveState::OnEnter() {
    BossController& boss = bossController;
    smokeMoveEffectPool = boss.smokeEffectPool ? boss.smokeEffectPool->GetJumpPool() : nullptr;
    if (boss._rigidbody2D) boss._rigidbody2D->SetFreezeRotation(false);
    if (!boss.move) return;
    boss.move->Setup(boss.GetMoveDirection(), boss.moveSpeed);
    boss.move->StartMove(true);
}

void BossMoveState::OnFixedUpdate() {
    BossController& boss = bossController;
    if (boss.type == BossController::Type::InGround) {
        // The step that reaches 0.25 only adds time; the puff and the reset come one fixed step
        // later.
        if (countTimeDelayCreateSmoke < TIME_RATE_CREATE_SMOKE) {
            countTimeDelayCreateSmoke += engine::Time::FIXED_DELTA;
        } else {
            boss.PlaceSmoke(boss.PointHitToTerrain());
            countTimeDelayCreateSmoke = 0;
        }
    }
    if (boss.type != BossController::Type::Jump && boss.IsLimitTerrian())
        boss.GotoState(boss.fixRotateState.get());
}

void BossMoveState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!IsBall(collision)) return;
    BossController& boss = bossController;
    boss.DealDame();
    // If DealDame has already led to another state, the currentState test keeps that one.
    if (boss.type != BossController::Type::Jump && boss.currentState == this) boss.GotoState(this);
}

void BossMoveState::OnExit() {
    BossState::OnExit();
    countTimeDelayCreateSmoke = 0;
    BossController& boss = bossController;
    // Clears the leftover speed, so the boss doesn't slide on into the next state.
    if (boss._rigidbody2D) boss._rigidbody2D->SetVelocity({0, 0});
    if (boss.move) boss.move->EndMove();
}

}  // namespace game

/*
 * Two timed steps, a delay and then a turn to angle 0, lead to the attack state. The delay sits in
 * the inherited wait handle and the turn in rotate_, so leaving or destroying the state has to
 * stop both. The body's type is saved on entry and put back on exit.
 */
#include "game/boss/BossFixRotateState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/boss/BossAttackState.h"
#include "game/boss/BossController.h"

namespace game {

void BossFixRotateState::OnEnter() {
    BossController& boss = bossController;
    if (boss._rigidbody2D) {
        rigidbodyType = boss._rigidbody2D->bodyType();
        // Kinematic keeps gravity and contacts from turning the body while the tween sets its
        // angle.
        boss._rigidbody2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
        boss._rigidbody2D->SetVelocity({0, 0});
        boss._rigidbody2D->SetAngularVelocity(0);
    }
    BossController* b = &boss;
    wait = boss.Delay(delayTime, [this, b] {
        // The straightening counts game time: it stops while the game is paused.
        rotate_ = engine::DoRotate(b->runtime().tweens(), b->transform(), 0, rotateTime)
                      .SetOwner(b->Owner())
                      .OnComplete([b] { b->GotoState(b->attackState.get()); });
    });
}

void BossFixRotateState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsBall(collision)) bossController.DealDame();
}

void BossFixRotateState::OnExit() {
    BossState::OnExit();
    // Left running, the tween would still complete after another state had taken over, and would
    // force the attack state.
    rotate_.Kill();
    BossController& boss = bossController;
    if (boss._rigidbody2D) {
        // The straightened boss can't tip over from here on; BossMoveState::OnEnter frees the
        // rotation again.
        boss._rigidbody2D->SetFreezeRotation(true);
        boss._rigidbody2D->SetBodyType(rigidbodyType);
    }
}

void BossFixRotateState::OnDestroy() {
    BossState::OnDestroy();
    rotate_.Kill();
}

}  // namespace game

/*
 * Holds the boss hidden until the start signal reports the end of the zoom-out, then plays the
 * entrance and passes on to the move state. OnEnter subscribes to the signal, OnStartGame starts
 * the animation, and OnAppeared adds the landing effects and a final wait. Touching the terrain
 * freezes the body meanwhile, and the end of the wait gives it back its physics. Leaving or
 * destroying the state drops the subscription and the pending show.
 */
#include "game/boss/BossAppearState.h"

#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"
#include "game/boss/BossController.h"
#include "game/boss/BossMoveState.h"
#include "game/camera/EffectPool.h"
#include "game/core/GameSignals.h"

namespace game {

void BossAppearState::OnEnter() {
    BossController& boss = bossController;
    if (boss._rigidbody2D) boss._rigidbody2D->SetFreezeRotation(true);
    smokeMoveEffectPool = boss.smokeEffectPool ? boss.smokeEffectPool->GetJumpPool() : nullptr;
    soundManager = boss.soundManager;
    boss.SetRendererVisible(false);
    appearing_ = false;
    bus_ = boss.signalBus;
    // The flag keeps a repeated entry from subscribing twice.
    if (bus_ && !subscribed_) {
        bus_->Subscribe<SignalStartGame>(this, &BossAppearState::OnStartGame);
        subscribed_ = true;
    }
}

void BossAppearState::OnStartGame(const SignalStartGame& signal) {
    // The signal is also sent for other stages of the start; appearing_ lets the entrance run once
    // per entry.
    if (signal.state != SignalStartGame::STATE::CompleteZoomOut || appearing_) return;
    appearing_ = true;
    BossController& boss = bossController;
    if (boss.signalBus) boss.signalBus->Fire(SignalBossHPChange(boss.Heart, true));
    BossController* b = &boss;
    show_ = boss.Delay(SHOW_DELAY, [b] { b->SetRendererVisible(true); });
    boss.PlayThen(boss.ANIM_APPEAR, [this] { OnAppeared(); });
}

void BossAppearState::OnAppeared() {
    BossController& boss = bossController;
    // A flying boss goes to its looping idle; only the others get the shake, the smoke and the
    // jump sound.
    if (boss.type == BossController::Type::Fly) {
        boss.Play(ANIM_FLY, true);
    } else {
        if (boss.signalBus) boss.signalBus->Fire(SignalShakeCamera(3, 1));
        boss.PlaceSmoke(boss.PointHitToTerrain());
        boss.PlayBossJump();
    }
    BossController* b = &boss;
    wait = boss.Delay(idleTimeAfterEndAnimation, [b] {
        // Shown by now even if the short show delay has not fired.
        b->SetRendererVisible(true);
        // Undoes the rotation freeze from OnEnter and the static body and disabled collider from
        // touching the terrain. This has to happen before the move state takes over, or the boss
        // could not move or be hit.
        if (b->_rigidbody2D) {
            b->_rigidbody2D->SetFreezeRotation(false);
            b->_rigidbody2D->SetBodyType(b->rigidbodyType2D);
        }
        if (b->_collider2D) b->_collider2D->SetEnabled(true);
        b->GotoState(b->moveState.get());
    });
}

void BossAppearState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    BossController& boss = bossController;
    // The boss stays fixed where it touched down, without a collider, until the wait in OnAppeared
    // ends.
    if (IsTerrain(collision)) {
        if (boss._rigidbody2D) boss._rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
        if (boss._collider2D) boss._collider2D->SetEnabled(false);
    } else if (IsBall(collision)) {
        boss.DealDame();
    }
}

void BossAppearState::Unsubscribe() {
    // The bus may be torn down before the boss, so a disposed one is left alone.
    if (subscribed_ && bus_ && !bus_->IsDisposed())
        bus_->Unsubscribe<SignalStartGame>(this, &BossAppearState::OnStartGame);
    subscribed_ = false;
}

void BossAppearState::OnExit() {
    BossState::OnExit();
    // Otherwise the delayed show could still make the boss visible after the state has been left.
    show_.Kill();
    Unsubscribe();
}

// Covers a boss destroyed while still in this state; after a normal exit subscribed_ is already
// false and Unsubscribe does nothing more.
void BossAppearState::OnDestroy() {
    BossState::OnDestroy();
    show_.Kill();
    Unsubscribe();
}

}  // namespace game

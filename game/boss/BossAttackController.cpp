/*
 * Runs a boss attack as a chain of timed phases: jump, prepare, attack and cool-down, ending with
 * attackComplete set. StartAttack enters the chain, and each phase leaves its next step in the one
 * shared timer_, while phases without a duration are passed over. Derived attacks prepare
 * themselves in Setup, act in DoAttack and may call B4_AfterAttack to finish early. The remaining
 * methods help them aim, find the walls and floor around the boss, and play landing effects.
 */
#include "game/boss/BossAttackController.h"

#include <algorithm>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"
#include "game/ball/BallRelativePosition.h"
#include "game/camera/EffectPool.h"
#include "game/core/GameSignals.h"
#include "game/sound/SoundManager.h"

namespace game {

void BossAttackController::Constructor(engine::SignalBus* signalBus_, SoundManager* soundManager_,
                                       EffectPool* effectPool_) {
    signalBus = signalBus_;
    soundManager = soundManager_;
    effectPool = effectPool_;
}

void BossAttackController::Inject(engine::DiContainer& container) {
    Constructor(container.TryResolve<engine::SignalBus>(), container.TryResolve<SoundManager>(),
                container.TryResolve<EffectPool>());
}

void BossAttackController::Find() {
    if (found_) return;
    // Set before the work is done, so Start and StartAttack can both call Find in either order and
    // Setup still runs once.
    found_ = true;
    skeleton = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    stateAnimation = skeleton ? &skeleton->state() : nullptr;
    myRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    jumpBossEffectPool = effectPool ? effectPool->GetJumpPool() : nullptr;
    // Comes last because overrides of Setup may rely on the skeleton, body and pool found above.
    Setup();
}

void BossAttackController::Start() {
    Find();
}

void BossAttackController::Setup() {}

float BossAttackController::BallX(const BallRelativePosition* sensing) {
    if (sensing && sensing->GetBall()) return sensing->XCurentPosition();
    // Warns once per component, since this is asked again on every attack.
    if (!warnedNoBall_) {
        warnedNoBall_ = true;
        engine::Log::Warning(typeName() + " on '" + gameObject().name() +
                             "': no ball sensing; it aims at the boss's own x");
    }
    return transform().position().x;
}

void BossAttackController::ReParent(engine::Component* weapon) const {
    if (!weapon) return;
    weapon->transform().SetParent(transform().parent(), true);
}

engine::TweenHandle BossAttackController::After(float seconds, std::function<void()> callback) {
    return runtime().tweens().DelayedCall(Owner(), seconds, engine::TimeKind::Real, std::move(callback));
}

void BossAttackController::StopTimeline() {
    timer_.Kill();
    timer_ = {};
}

void BossAttackController::StartAttack() {
    // A boss may attack before this component's own start ran (both start in the same frame).
    Find();
    // On a restart, a timer left from the previous run would push the new one into a later phase
    // too soon.
    StopTimeline();
    // Must be reset before B1_Jump: with no durations at all the whole chain can complete inside
    // that call.
    attackComplete = false;
    B1_Jump();
}

void BossAttackController::B1_Jump() {
    if (!isJumping) {
        B2_Prepare();
        return;
    }
    phase_ = Phase::Jump;
    if (myRigidbody) myRigidbody->AddForce({0, JUMP_FORCE});
    // The jump is split in two: with jumpingTime at 1.5 the shake, sound and smoke come at 0.75 s
    // and the prepare phase at 1.5 s.
    const float half = jumpingTime * 0.5f;
    timer_ = After(half, [this, half] {
        if (signalBus) signalBus->Fire(SignalShakeCamera(3, 1));
        CreateSoundJump(1, false);
        CreateSmokeJump();
        // Stored in the same timer_, so StopTimeline can cancel whichever half is pending.
        timer_ = After(half, [this] { B2_Prepare(); });
    });
}

void BossAttackController::B2_Prepare() {
    // Without a delay the prepare animation is skipped along with the phase.
    if (attackDelayTime > 0) {
        phase_ = Phase::Prepare;
        timer_ = After(attackDelayTime, [this] { B3_Attack(); });
        if (!ANIM_PREPARE_ATTACK.empty()) PlayOnce(ANIM_PREPARE_ATTACK);
        return;
    }
    B3_Attack();
}

void BossAttackController::B3_Attack() {
    // Set before DoAttack, which may call B4_AfterAttack; setting it afterwards would wipe out the
    // phase that call had reached.
    phase_ = Phase::Attack;
    DoAttack();
    // DoAttack may already have ended the attack (a charge that starts at a wall).
    if (phase_ != Phase::Attack) return;
    // With attackTime at 0 or below nothing here ends the attack. The derived class must then call
    // B4_AfterAttack itself, as AttackMix does.
    if (attackTime > 0) {
        timer_ = After(attackTime, [this] { B4_AfterAttack(); });
        if (!ANIM_ATTACK.empty()) Play(ANIM_ATTACK, isRepeat_Anim_Attack);
    }
}

void BossAttackController::B4_AfterAttack() {
    // Drops the attack timer when an attack ends early: with attackTime at 3 and a charge stopped
    // after 1 s, the timer would otherwise start a second cool-down 2 s later.
    StopTimeline();
    // attackComplete stays false during the cool-down, so whoever polls it waits for that as well.
    if (afterATKTime > 0) {
        phase_ = Phase::After;
        timer_ = After(afterATKTime, [this] {
            phase_ = Phase::Done;
            attackComplete = true;
        });
        if (!ANIM_AFTER_ATTACK.empty()) PlayOnce(ANIM_AFTER_ATTACK);
        return;
    }
    phase_ = Phase::Done;
    attackComplete = true;
}

void BossAttackController::PlayOnce(const std::string& name) {
    Play(name, false);
}

void BossAttackController::Play(const std::string& name, bool loop) {
    // The phases run on timers and not on animation events, so a missing animation leaves their
    // timing unchanged.
    if (!skeleton || !skeleton->HasAnimation(name)) {
        engine::Log::Warning(typeName() + " on '" + gameObject().name() + "': no animation '" + name + "'");
        return;
    }
    skeleton->SetAnimation(name, loop);
}

std::pair<float, float> BossAttackController::GetRangeTerrian() const {
    const float x = transform().position().x;
    // Used for a side where the ray meets no wall, and then without offsetBound. With x at 2, a
    // wall 5 units to the right and offsetBound at 1, max is 6.
    float min = x - RANGE_RAY_LENGTH, max = x + RANGE_RAY_LENGTH;
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime())) {
        const engine::Vector3 at = transform().position();
        const auto filter = engine::ContactFilter2D::Layers(LAYER_TERRIAN, false);
        if (auto right = world->Raycast({at.x, at.y}, {1, 0}, RANGE_RAY_LENGTH, filter))
            max = x + right.distance - offsetBound;
        if (auto left = world->Raycast({at.x, at.y}, {-1, 0}, RANGE_RAY_LENGTH, filter))
            min = x - left.distance + offsetBound;
    }
    // In a gap narrower than both offsets the bounds cross: walls 0.5 away on each side of x = 0
    // with offsetBound 1 give min 0.5 and max -0.5, and both become 0. Callers count on min <= max
    // for clamping and random draws.
    if (min > max) {
        const float middle = (min + max) * 0.5f;
        min = max = middle;
    }
    return {min, max};
}

engine::Vector3 BossAttackController::PostionInTerrian() const {
    const engine::Vector3 at = transform().position();
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime()))
        if (auto hit = world->Raycast({at.x, at.y}, {0, -1}, DOWN_RAY_LENGTH,
                                      engine::ContactFilter2D::Layers(LAYER_TERRIAN, false)))
            return {hit.point.x, hit.point.y, 0};
    // With no floor in reach of the ray the boss's own position stands in, so callers always get a
    // usable height.
    return at;
}

float BossAttackController::GetYPositionTerrian() const {
    return PostionInTerrian().y;
}

void BossAttackController::CreateSoundJump(float volume, bool isLoop) {
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().BossJump, volume, isLoop);
}

void BossAttackController::CreateSmokeJump(engine::Vector3 position) {
    if (effectPool) effectPool->PlaceJumpEffect(position);
}

void BossAttackController::CreateSmokeJump() {
    // Looks up the floor at the moment of the call, so the smoke appears on the ground even if the
    // boss is still in the air.
    CreateSmokeJump(PostionInTerrian());
}

}  // namespace game

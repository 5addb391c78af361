/*
 * Runs a gun whose firing rhythm is counted in Update and whose bullet leaves a moment after the
 * shot begins. SetUp derives the timings, finds the fuse and figure and picks the lock animations;
 * it runs once, from Start or from an earlier SetStates, and needs the pools and settings that
 * Inject fetched. Update first spends the start delay, then Shot counts the firing period, plays
 * the shoot animation and schedules SpawnBullet. SetStates leads to Apply, which clears isTurnOn
 * before the lock animation but sets it only after the unlock one.
 */
#include "game/mechanisms/gun/GunController.h"

#include <algorithm>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOwner.h"
#include "game/camera/EffectPool.h"
#include "game/elements/Pool.h"
#include "game/elements/SpineElement.h"
#include "game/mechanisms/gun/BulletPool.h"
#include "game/mechanisms/gun/GunShot.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// Searches depth first: a child is tested before its own children, but its whole subtree is
// searched before the next sibling. The root itself is not tested.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Plays once; a figure without that animation completes at once, so a lock or unlock never hangs.
void PlayOnce(SpineElement* skeleton, const std::string& animation, std::function<void()> done) {
    if (skeleton && skeleton->skeletonAnimation && skeleton->skeletonAnimation->HasAnimation(animation)) {
        skeleton->PlayAnimation(animation, 1.0f, false, std::move(done));
    } else if (done) {
        done();
    }
}

}  // namespace

void GunController::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunController>("GunController")
        .Enum("type", &GunController::type, {{"green", Type::green}, {"red", Type::red}})
        .Field("isVertical", &GunController::isVertical)
        .Field("timeDelay", &GunController::timeDelay)
        .Field("timeScale", &GunController::timeScale);
}

// What the container lacks stays null, and without a GunSetting the defaults in setting remain.
// The settings are copied, so a later change to the container's object does not reach this gun.
void GunController::Inject(engine::DiContainer& container) {
    bulletPool = container.TryResolve<BulletPool>();
    effectPool = container.TryResolve<EffectPool>();
    soundManager = container.TryResolve<SoundManager>();
    if (const GunSetting* configured = container.TryResolve<GunSetting>()) setting = *configured;
}

// Only the scale along the firing axis counts: a horizontal gun scaled (-1, 1) gives -1, one
// scaled (1, -1) gives 1. A scale of 0 counts as unmirrored.
int GunController::Movement() const {
    const engine::Vector2 scale = transform().localScale();
    return (isVertical ? scale.y : scale.x) < 0 ? -1 : 1;
}

bool GunController::RedFlipsDown() const {
    return isVertical && transform().localScale().y < 0;
}

void GunController::SetUp() {
    // Without this guard Start would undo an early switch: a gun locked by SetStates before its
    // Start would have isTurnOn set again.
    if (setUp_) return;
    setUp_ = true;
    _transform = &transform();
    const std::string name = "GunController '" + gameObject().name() + "'";
    // Starts at the unscaled period, so with a timeScale of 1 or more the first shot comes as soon
    // as the delay is spent. With timeFire 2 and timeScale 0.5 fireTime is 4, which leaves about 2
    // seconds to wait.
    countTimeFire = setting.timeFire;
    // Written as a negation so that NaN is refused along with 0 and negative values.
    if (!(timeScale > 0)) {
        engine::Log::Error(name + ": timeScale must be above 0, not " + std::to_string(timeScale) +
                           "; it does not fire");
        refused_ = true;
    } else {
        fireTime = setting.timeFire / timeScale;
    }
    // The animation is shortened to fit the firing period, and the bullet leaves 70 percent of the
    // way through it. A fireTime of 2 gives 0.333 and about 0.233 seconds; a fireTime of 0.2 gives
    // 0.2 and 0.14.
    timeAnimShoot = std::min(fireTime, defaultShootTime);
    timeGenerateBullet = 0.7f * timeAnimShoot;
    if (bulletPool) bulletPool->GetPool();
    if (Pool* pool = effectPool ? effectPool->GetBulletExplosionEffectPool() : nullptr)
        explosionPool = engine::Handle<Pool>(pool, pool->gameObject().Life());
    if (engine::GameObject* fuse = FindDescendant(gameObject(), FUSE_NAME)) {
        posFuse = fuse->transform().position();
    } else {
        engine::Log::Error(name + " has no child GunFuse; it does not fire");
        refused_ = true;
    }
    if (engine::GameObject* spine = FindDescendant(gameObject(), SKELETON_NAME))
        gunSkeleton = spine->GetComponent<SpineElement>();
    if (!gunSkeleton) engine::Log::Warning(name + " has no SpineGun figure; it fires unseen");
    isTurnOn = !refused_;
    // The order of the tests matters: green guns and unmirrored vertical red ones are taken here,
    // so the next branch is left with red guns mirrored downwards and the last with horizontal red
    // ones.
    if (type == Type::green || (isVertical && !RedFlipsDown())) {
        animUnLock = "unlock";
        animIdleLock = "lock-idle";
        animLock = "lock";
    } else if (isVertical) {
        animUnLock = "unlock(-90)";
        animIdleLock = "lock-idle(-90)";
        animLock = "lock(-90)";
    } else {
        animUnLock = "unlock(180)";
        animIdleLock = "lock-idle(180)";
        animLock = "lock(180)";
    }
}

void GunController::Start() {
    SetUp();
}

void GunController::OnEnable() {
    // Each enabling waits out timeDelay again, while countTimeFire keeps the value it had.
    countTimeDelay = 0;
}

void GunController::Update() {
    if (!isTurnOn || refused_) return;
    if (countTimeDelay < timeDelay) {
        countTimeDelay += runtime().time().deltaTime;
        return;
    }
    Shot();
}

void GunController::Shot() {
    if (countTimeFire < fireTime) {
        countTimeFire += runtime().time().deltaTime;
        return;
    }
    if (soundManager && gunSkeleton && gunSkeleton->isRender())
        soundManager->PlayEffect(soundManager->soundClips().EnemyShoot, 1, false);
    if (gunSkeleton) gunSkeleton->PlayAnimation(ANIM_SHOOT, defaultShootTime, timeAnimShoot, false);
    // The overshoot is dropped, so the period is rounded up to whole frames. With fireTime 1 and
    // frames of 0.3 seconds the counter reaches 1.2 on the fourth frame, and the next shot falls
    // on the fifth.
    countTimeFire = 0;
    // Bound to the gun: a level rebuilt meanwhile takes the pending bullet with it.
    runtime().tweens().DelayedCall(Owner(), timeGenerateBullet, engine::TimeKind::Real,
                                   [this] { SpawnBullet(); });
}

void GunController::SpawnBullet() {
    const engine::Vector2 direction = isVertical ? engine::Vector2{0, 1} : engine::Vector2{1, 0};
    LaunchBullet(bulletPool, explosionPool.Get(),
                 type == Type::red ? AutoDisable::Type::red : AutoDisable::Type::green, Movement(), posFuse,
                 setting.bulletSpeed, direction,
                 type == Type::red ? setting.sprBulletRed : setting.sprBulletGreen, soundManager);
}

void GunController::SetStates(bool value, float delay) {
    SetUp();
    if (delay == 0) {
        Apply(value);
        return;
    }
    runtime().tweens().DelayedCall(Owner(), delay, engine::TimeKind::Real, [this, value] { Apply(value); });
}

void GunController::Apply(bool value) {
    engine::Transform* skeleton = gunSkeleton ? &gunSkeleton->transform() : nullptr;
    if (value) {
        // Without a figure or this animation the callback runs inside this call, so the gun is on
        // again at once. A refused gun stays off either way.
        PlayOnce(gunSkeleton, animUnLock, [this, skeleton] {
            if (type == Type::red && skeleton) {
                if (!isVertical) {
                    PlayOnce(gunSkeleton, ANIM_IDLE, {});
                    skeleton->SetLocalRotation(-90);
                } else if (RedFlipsDown()) {
                    skeleton->SetLocalRotation(0);
                    PlayOnce(gunSkeleton, ANIM_IDLE, {});
                }
            }
            isTurnOn = !refused_;
        });
        return;
    }
    // Cleared before the animation starts, so that Update begins no further shot while the gun is
    // closing.
    isTurnOn = false;
    // Undoes the turn made after unlocking: a horizontal red gun goes from -90 to 0, a downward
    // one from 0 to 180. These angles belong to the animation names chosen in SetUp, so change
    // them together.
    if (type == Type::red && skeleton) {
        if (!isVertical)
            skeleton->SetLocalRotation(0);
        else if (RedFlipsDown())
            skeleton->SetLocalRotation(180);
    }
    PlayOnce(gunSkeleton, animLock, [this] {
        if (gunSkeleton && gunSkeleton->skeletonAnimation &&
            gunSkeleton->skeletonAnimation->HasAnimation(animIdleLock))
            gunSkeleton->PlayAnimation(animIdleLock, 1.0f, true, std::function<void()>());
    });
}

}  // namespace game

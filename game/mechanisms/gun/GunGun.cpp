/*
 * Fires bullets along the turret's current rotation, either in its own rhythm or on command. SetUp
 * runs once, from whichever of Start, SetStates and FireHandle comes first, and relies on what
 * Inject fetched. Update spends the delay, then the firing period, and schedules SpawnBullet to
 * match the shoot animation. FireHandle takes the same animation and bullet path but skips
 * isTurnOn, refused_ and both counters, so commanded shots work while the self-firing is off.
 */
#include "game/mechanisms/gun/GunGun.h"

#include <algorithm>
#include <cmath>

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
#include "game/mechanisms/gun/GunController.h"
#include "game/mechanisms/gun/GunShot.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void GunGun::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunGun>("GunGun")
        .Enum("type", &GunGun::type, {{"green", Type::green}, {"red", Type::red}})
        .Field("delayTime", &GunGun::delayTime)
        .Field("timeScale", &GunGun::timeScale);
}

void GunGun::Inject(engine::DiContainer& container) {
    bulletPool = container.TryResolve<BulletPool>();
    effectPool = container.TryResolve<EffectPool>();
    soundManager = container.TryResolve<SoundManager>();
    // Copied by value; without a configured GunSetting the member's defaults stay in use.
    if (const GunSetting* configured = container.TryResolve<GunSetting>()) setting = *configured;
}

void GunGun::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    const std::string name = "GunGun '" + gameObject().name() + "'";
    if (!(timeScale > 0)) {
        engine::Log::Error(name + ": timeScale must be above 0, not " + std::to_string(timeScale) +
                           "; it does not fire by itself");
        // This stops only the self-firing in Update. FireHandle does not test refused_, so the
        // timings below must still be usable.
        refused_ = true;
    } else {
        fireTime = setting.timeFire / timeScale;
    }
    // A full counter makes the first shot due as soon as delayTime is spent.
    countTimeFire = fireTime;
    // A refused timeScale leaves fireTime at 0, and the default then stands in so that a commanded
    // shot still has an animation length. It gives 0.333 seconds with the bullet at about 0.25; a
    // fireTime of 0.2 gives 0.2 and 0.15.
    timeAnimShoot =
        std::min(fireTime > 0 ? fireTime : GunController::defaultShootTime, GunController::defaultShootTime);
    timeGenerateBullet = 0.75f * timeAnimShoot;
    if (bulletPool) bulletPool->GetPool();
    if (Pool* pool = effectPool ? effectPool->GetBulletExplosionEffectPool() : nullptr)
        explosionPool = engine::Handle<Pool>(pool, pool->gameObject().Life());
    spriteBullet = type == Type::red ? setting.sprBulletRed : setting.sprBulletGreen;
    if (engine::GameObject* fuse = FindDescendant(gameObject(), GunController::FUSE_NAME)) {
        bulletGenTransform = &fuse->transform();
    } else {
        engine::Log::Error(name + " has no child GunFuse; it does not fire");
        refused_ = true;
    }
    if (engine::GameObject* spine = FindDescendant(gameObject(), GunController::SKELETON_NAME))
        gunSkeleton = spine->GetComponent<SpineElement>();
    isTurnOn = !refused_;
}

void GunGun::Start() {
    SetUp();
}

void GunGun::OnEnable() {
    countTimeDelay = 0;
}

void GunGun::Update() {
    if (!isTurnOn || refused_) return;
    if (countTimeDelay < delayTime) {
        countTimeDelay += runtime().time().deltaTime;
        return;
    }
    // Reached only once the delay is spent, so the two waits add up instead of overlapping.
    // OnEnable restarts the delay but leaves this counter alone.
    if (countTimeFire < fireTime) {
        countTimeFire += runtime().time().deltaTime;
        return;
    }
    if (soundManager && gunSkeleton && gunSkeleton->isRender())
        soundManager->PlayEffect(soundManager->soundClips().EnemyShoot, 1, false);
    PlayShoot();
    countTimeFire = 0;
    // Taken now and carried in the callback, so a change to the setting before the bullet leaves
    // does not affect this shot.
    const float speed = setting.bulletSpeed;
    runtime().tweens().DelayedCall(Owner(), timeGenerateBullet, engine::TimeKind::Real,
                                   [this, speed] { SpawnBullet(speed); });
}

void GunGun::PlayShoot() {
    if (gunSkeleton)
        gunSkeleton->PlayAnimation(GunController::ANIM_SHOOT, GunController::defaultShootTime, timeAnimShoot,
                                   false);
}

void GunGun::SpawnBullet(float speed) {
    // Without a fuse there is no starting point. FireHandle can still get here in that case,
    // because it does not look at refused_.
    if (!bulletGenTransform) return;
    // Brings the rotation into 0 to 360, as fmod keeps the sign of a negative angle. A rotation of
    // -90 becomes 270, offsetAngle makes it 360, and the direction is (1, 0), to the right.
    float rotation = std::fmod(transform().rotation(), 360.0f);
    if (rotation < 0) rotation += 360;
    angleRadian = (rotation + static_cast<float>(offsetAngle)) * engine::DEG2RAD;
    direction = {std::cos(angleRadian), std::sin(angleRadian)};
    // The direction already holds the full aim, hence the fixed 1 where GunController passes its
    // mirror sign. The fuse's position is read at this moment, so a turret that moved since the
    // shot began fires from its new place.
    LaunchBullet(bulletPool, explosionPool.Get(),
                 type == Type::red ? AutoDisable::Type::red : AutoDisable::Type::green, 1,
                 bulletGenTransform->position(), speed, direction, spriteBullet, soundManager);
}

// The delay is ignored and the switch acts at once. Turning on cannot revive a refused turret.
void GunGun::SetStates(bool value, float) {
    SetUp();
    isTurnOn = value && !refused_;
    if (!value && gunSkeleton && gunSkeleton->skeletonAnimation &&
        gunSkeleton->skeletonAnimation->HasAnimation(GunController::ANIM_IDLE))
        gunSkeleton->PlayAnimation(GunController::ANIM_IDLE, 1.0f, true, std::function<void()>());
}

// The completion runs right after the bullet step, also when a missing fuse meant that no bullet
// was launched, so a caller waiting for it can go on.
void GunGun::FireHandle(float bulletSpeed, std::function<void()> completeAction) {
    SetUp();
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().EnemyShoot, 1, false);
    PlayShoot();
    runtime().tweens().DelayedCall(Owner(), timeGenerateBullet, engine::TimeKind::Real,
                                   [this, bulletSpeed, completeAction = std::move(completeAction)] {
                                       SpawnBullet(bulletSpeed);
                                       if (completeAction) completeAction();
                                   });
}

void GunGun::TurnOffAutoFire() {
    isTurnOn = false;
}

}  // namespace game

/*
 * Declares a turret that shares its animation, fuse and figure names with GunController but takes
 * its aim from an angle instead of a mirrored scale. The public fields hold the registered
 * settings, the services from injection and the values worked out at set-up, which the later shots
 * read.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "game/elements/IGunOnOff.h"
#include "game/mechanisms/gun/GunSetting.h"
#include "game/mechanisms/gun/IGunEvent.h"

namespace engine {
class ComponentRegistry;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class BulletPool;
class EffectPool;
class Pool;
class SoundManager;
class SpineElement;

// A turret aimed by its rotation: unrotated it fires straight up from its "GunFuse". It keeps the
// self-firing rhythm until switched off, and fires on command for a boss.
class GunGun : public engine::Component, public IGunOnOff, public IGunEvent {
  public:
    enum class Type { green = 0, red = 1 };

    static void Register(engine::ComponentRegistry& registry);

    BulletPool* bulletPool = nullptr;
    GunSetting setting;
    bool isTurnOn = false;
    EffectPool* effectPool = nullptr;
    engine::Handle<Pool> explosionPool;
    SpineElement* gunSkeleton = nullptr;
    float timeAnimShoot = 0;
    // Seconds from the start of a shot to its bullet, a fixed share of timeAnimShoot, so it is
    // never the longer of the two.
    float timeGenerateBullet = 0;
    SoundManager* soundManager = nullptr;
    Type type = Type::green;
    float countTimeFire = 0;
    // Stays 0 when timeScale is refused; otherwise the configured period divided by timeScale, so
    // 2 seconds at a timeScale of 4 gives 0.5.
    float fireTime = 0;
    float delayTime = 0;
    float timeScale = 1;
    float countTimeDelay = 0;
    // Degrees added to the turret's rotation, since angle 0 points along +x and an unrotated
    // turret fires along +y.
    int offsetAngle = 90;
    float angleRadian = 0;
    engine::Vector2 direction;
    std::shared_ptr<engine::Sprite> spriteBullet;
    engine::Transform* bulletGenTransform = nullptr;

    bool refused() const { return refused_; }

    void SetStates(bool value, float timeDelay) override;
    void FireHandle(float bulletSpeed, std::function<void()> completeAction) override;
    void TurnOffAutoFire() override;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void SetUp();
    void PlayShoot();
    void SpawnBullet(float speed);

    bool setUp_ = false;
    bool refused_ = false;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "game/elements/IGunOnOff.h"
#include "game/mechanisms/gun/GunSetting.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class BulletPool;
class EffectPool;
class Pool;
class SoundManager;
class SpineElement;

// A wall or floor gun firing a bullet every timeFire / timeScale seconds from its "GunFuse", to the
// right (up when vertical), the other way when mirrored. A switch locks it (after an animation) and
// unlocks it; it fires again only once the unlock animation is over.
class GunController : public engine::Component, public IGunOnOff {
  public:
    enum class Type { green = 0, red = 1 };

    static constexpr const char* ANIM_SHOOT = "shoot";
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr float defaultShootTime = 0.333f;
    static constexpr const char* FUSE_NAME = "GunFuse";
    static constexpr const char* SKELETON_NAME = "SpineGun";

    static void Register(engine::ComponentRegistry& registry);

    BulletPool* bulletPool = nullptr;
    GunSetting setting;
    bool isTurnOn = false;
    engine::Vector3 posFuse;
    EffectPool* effectPool = nullptr;
    engine::Handle<Pool> explosionPool;
    SpineElement* gunSkeleton = nullptr;
    float timeAnimShoot = 0;
    float timeGenerateBullet = 0;
    std::string animLock, animIdleLock, animUnLock;
    SoundManager* soundManager = nullptr;
    Type type = Type::green;
    engine::Transform* _transform = nullptr;
    float countTimeFire = 0;
    float fireTime = 0;
    bool isVertical = false;
    float timeDelay = 0;
    float timeScale = 1;
    float countTimeDelay = 0;

    // 1 or -1: the sign of the scale along the firing axis, so any mirrored gun fires the other way.
    int Movement() const;
    // Refused (with a log line) guns never fire: no GunFuse, or a timeScale of 0 or less.
    bool refused() const { return refused_; }

    void SetStates(bool value, float timeDelay) override;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void SetUp();
    void Apply(bool value);
    void Shot();
    void SpawnBullet();
    bool RedFlipsDown() const;

    bool setUp_ = false;
    bool refused_ = false;
};

}  // namespace game

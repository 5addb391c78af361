#pragma once

#include <memory>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "game/camera/EffectControllers.h"
#include "game/elements/PooledMonobehaviour.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class Pool;
class SoundManager;

// A pooled bullet flying straight at a fixed velocity. It ends on touching anything but a gun, on
// leaving the screen, or after TIME_LIFE seconds; an end on screen shows an explosion and plays
// `Bullet`. The explosion is taken from its pool only then, so unseen ends take nothing.
class BulletController : public PooledMonobehaviour {
  public:
    static constexpr const char* GUN_TAG = "Gun";
    static constexpr float TIME_LIFE = 10;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* _transform = nullptr;
    int movement = 1;
    float moveSpeed = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // Where the explosion comes from, and its colour.
    engine::Handle<Pool> effExplosion;
    AutoDisable::Type explosionType = AutoDisable::Type::green;
    engine::Vector2 direction;  // units per second
    SoundManager* soundManager = nullptr;
    bool isRender = false;
    float countTimeLife = 0;

    // Launches the bullet from `position`: `direction` is normalised (a zero one stays zero) and
    // scaled by moveSpeed and movement.
    void SetMovement(int movement, engine::Vector3 position, float moveSpeed, engine::Vector2 direction,
                     std::shared_ptr<engine::Sprite> sprite, Pool* eff, AutoDisable::Type type,
                     SoundManager* soundManager);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  private:
    void Touch(engine::GameObject& other);
    void End();
};

}  // namespace game

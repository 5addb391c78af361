/*
 * Flies a pooled bullet and decides when and how it ends. SetMovement fills in all the state of a
 * shot and activates the object, Update moves it by its transform, and contacts, leaving the
 * screen and old age all lead to End, which deactivates it. The flag isRender, set by the
 * visibility callbacks, decides whether End shows an explosion and plays the sound.
 */
#include "game/mechanisms/gun/BulletController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/Pool.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {
constexpr float MIN_DIRECTION = 0.00001f;
}  // namespace

void BulletController::Awake() {
    _transform = &transform();
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    // Moved by its transform, the body has no speed of its own and would doze off, and a dozing
    // bullet never meets a ball at rest.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetSleepingAllowed(false);
}

void BulletController::SetMovement(int move, engine::Vector3 position, float speed, engine::Vector2 dir,
                                   std::shared_ptr<engine::Sprite> sprite, Pool* eff, AutoDisable::Type type,
                                   SoundManager* sounds) {
    // The object is activated only at the end of this method, so Awake may not have run yet. It
    // only looks things up and sets a flag, so running it again does no harm.
    if (!_transform) Awake();
    movement = move;
    moveSpeed = speed;
    const float length = dir.Length();
    // For dir (3, 4), speed 10 and movement -1 the length is 5 and the velocity (-6, -8). The
    // length test avoids dividing by zero.
    direction = length < MIN_DIRECTION ? engine::Vector2{0, 0} : dir * (1 / length) * (moveSpeed * movement);
    if (spriteRenderer && sprite) spriteRenderer->SetSprite(std::move(sprite));
    _transform->SetPosition(position);
    soundManager = sounds;
    effExplosion = eff ? engine::Handle<Pool>(eff, eff->gameObject().Life()) : engine::Handle<Pool>();
    explosionType = type;
    countTimeLife = 0;
    isRender = false;
    gameObject().SetActive(true);
}

void BulletController::Update() {
    if (countTimeLife < TIME_LIFE) {
        countTimeLife += runtime().time().deltaTime;
    } else {
        End();
        return;
    }
    const engine::Vector3 at = _transform->position();
    const float dt = runtime().time().deltaTime;
    _transform->SetPosition({at.x + direction.x * dt, at.y + direction.y * dt, at.z});
}

void BulletController::OnDisable() {
    isRender = false;
    PooledMonobehaviour::OnDisable();
}

void BulletController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Touch(collision.collider->gameObject());
}

void BulletController::OnTriggerEnter2D(engine::Collider2D& other) {
    Touch(other.gameObject());
}

void BulletController::Touch(engine::GameObject& other) {
    // Several contacts can arrive for one bullet; after the first has ended it, the rest stop
    // here.
    if (!gameObject().activeInHierarchy()) return;
    // A bullet leaves its own gun's muzzle and passes any other gun.
    for (engine::GameObject* o = &other; o; o = o->parent())
        if (o->CompareTag(GUN_TAG)) return;
    End();
}

void BulletController::OnBecameVisible() {
    if (gameObject().activeInHierarchy()) isRender = true;
}

void BulletController::OnBecameInvisible() {
    // A late notice for a bullet already back in its pool is no news.
    if (!gameObject().activeInHierarchy() || !isRender) return;
    // Cleared before End so that a bullet leaving the screen ends without explosion or sound.
    isRender = false;
    End();
}

void BulletController::End() {
    if (!gameObject().activeInHierarchy()) return;
    if (isRender) {
        if (Pool* pool = effExplosion.Get()) {
            if (auto* explosion = pool->Get<AutoDisable>(false)) {
                explosion->SetType(explosionType);
                explosion->transform().SetPosition(_transform->position());
                explosion->gameObject().SetActive(true);
            }
        }
        if (soundManager) soundManager->PlayEffect(soundManager->soundClips().Bullet, 1, false);
    }
    countTimeLife = 0;
    // Comes last because deactivating leads to OnDisable, which clears isRender, and the explosion
    // above still needs that flag.
    gameObject().SetActive(false);
}

void BulletController::Register(engine::ComponentRegistry& registry) {
    registry.Register<BulletController>("BulletController")
        .Field("initialPoolSize",
               static_cast<int BulletController::*>(&PooledMonobehaviour::initialPoolSize));
}

}  // namespace game

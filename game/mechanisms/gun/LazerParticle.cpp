#include "game/mechanisms/gun/LazerParticle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOwner.h"

namespace game {

void LazerParticle::Register(engine::ComponentRegistry& registry) {
    registry.Register<LazerParticle>("LazerParticle");
}

void LazerParticle::Awake() {
    circleCollider = gameObject().GetComponent<engine::CircleCollider2D>();
    // The spark sits still on a ball at rest: awake, it still meets that ball when its rest is over.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetSleepingAllowed(false);
}

void LazerParticle::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Touch(*collision.collider);
}

void LazerParticle::OnTriggerEnter2D(engine::Collider2D& other) {
    Touch(other);
}

void LazerParticle::Touch(engine::Collider2D& other) {
    if (!circleCollider || !circleCollider->enabled() || !other.gameObject().CompareTag(TAG_BALL)) return;
    circleCollider->SetEnabled(false);
    // A delayed call rather than a routine: routines stop when the spark is switched off, and the
    // collider would then stay off for good.
    engine::CircleCollider2D* collider = circleCollider;
    runtime().tweens().DelayedCall(Owner(), timeReset, engine::TimeKind::Game,
                                   [collider] { collider->SetEnabled(true); });
}

}  // namespace game

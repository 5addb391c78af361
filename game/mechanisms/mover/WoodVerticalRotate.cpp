/*
 * Turns contacts into rotation tweens: a collision from above queues a tip and a return, while a
 * trigger from below replaces them with a turn to level. Start fixes the tipping angle and checks
 * the speed, and both handlers do nothing until that check has passed.
 */
#include "game/mechanisms/mover/WoodVerticalRotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void WoodVerticalRotate::Register(engine::ComponentRegistry& registry) {
    registry.Register<WoodVerticalRotate>("WoodVerticalRotate");
}

void WoodVerticalRotate::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void WoodVerticalRotate::Start() {
    const float sx = transform().localScale().x;
    // A scale of exactly zero points neither way and gives no tip.
    targetRotate = sx > 0 ? -90.0f : sx < 0 ? 90.0f : 0.0f;
    usable_ = CheckSpeed(*this, "WoodVerticalRotate", "speedMove", setting.speedMove);
}

float WoodVerticalRotate::TurnTime() const {
    // A speed of 2 makes a turn last 1 second. Callers check usable_ first, which keeps a refused
    // speed out of the division.
    return 2 / setting.speedMove;
}

void WoodVerticalRotate::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!usable_ || !collision.gameObject) return;
    if (collision.gameObject->transform().position().y <= transform().position().y) return;
    auto& tweens = runtime().tweens();
    engine::DoRotate(tweens, transform(), targetRotate, TurnTime()).SetDelay(setting.timeDelay);
    // Both delays count from the hit. With the defaults the tip runs from 0.3 to 1.3 seconds and
    // the return from 1.8 to 2.8, so timeReserver must exceed the turn time for the plank to rest
    // while tipped.
    engine::DoRotate(tweens, transform(), 0, TurnTime()).SetDelay(setting.timeDelay + setting.timeReserver);
}

void WoodVerticalRotate::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!usable_) return;
    if (other.gameObject().transform().position().y >= transform().position().y) return;
    auto& tweens = runtime().tweens();
    // Tweens this object owns are dropped first, so a tip still waiting among them cannot undo the
    // levelling.
    tweens.KillByOwner(&gameObject());
    engine::DoRotate(tweens, transform(), 0, TurnTime());
}

}  // namespace game

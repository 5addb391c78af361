/*
 * Drives the cart by setting its body's velocity on every physics step. Move only records a
 * direction and a pace, FixedUpdate applies them, and a collision with terrain ends the move. The
 * isMove flag links the three.
 */
#include "game/mechanisms/platform/BarrowMoveController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void BarrowMoveController::Register(engine::ComponentRegistry& registry) {
    registry.Register<BarrowMoveController>("BarrowMoveController");
}

void BarrowMoveController::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void BarrowMoveController::Awake() {
    _transform = &transform();
    bodyRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
}

void BarrowMoveController::Move(int to, bool isMoveToTarget) {
    if (bodyRigidbody) bodyRigidbody->Sleep();
    movement = to;
    // With the default 75 the cart gets 150 towards the target and 75 on the way back.
    speed = isMoveToTarget ? setting.speed * 2 : setting.speed;
    isMove = true;
}

void BarrowMoveController::FixedUpdate() {
    if (!bodyRigidbody) return;
    // Off the move it hangs still on its rope, whatever lands on it.
    const float vx = isMove ? runtime().time().fixedDeltaTime * speed * static_cast<float>(movement) : 0.0f;
    // The speed has been multiplied by the fixed step before it serves as a velocity: with a step
    // of 0.02 seconds, 75 becomes 1.5 units a second. Writing 0 for y each step stops gravity from
    // building up a fall.
    bodyRigidbody->SetVelocity({vx, 0});
}

void BarrowMoveController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Only the flag changes here; the next FixedUpdate brings the velocity to zero.
    if (collision.gameObject && collision.gameObject->CompareTag(TERRAIN_TAG)) isMove = false;
}

float BarrowMoveController::XPosition() const {
    return transform().position().x;
}

}  // namespace game

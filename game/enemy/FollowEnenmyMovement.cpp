/*
 * Turns the follower's direction into forces on its body, which Awake looks up; without a body,
 * Move and Jump do nothing.
 */
#include "game/enemy/FollowEnenmyMovement.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void FollowEnenmyMovement::Register(engine::ComponentRegistry& registry) {
    registry.Register<FollowEnenmyMovement>("FollowEnenmyMovement");
}

void FollowEnenmyMovement::Inject(engine::DiContainer& container) {
    if (const auto* configured = container.TryResolve<FollowEnemySettings>()) settings = *configured;
}

void FollowEnenmyMovement::Awake() {
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void FollowEnenmyMovement::Start() {
    moveVelocity = {settings.moveSpeed, 0};
    jumpVelocity = settings.jumpSpeed;
}

void FollowEnenmyMovement::Move(int direction) {
    if (!_rigidbody2D) return;
    const float d = static_cast<float>(direction);
    // The first push takes this branch too, since currentMovement starts at 0 and the direction is
    // -1 or 1.
    if (d != currentMovement) {
        // Turning round stops it dead before it pushes the other way.
        _rigidbody2D->Sleep();
        currentMovement = d;
    }
    // The limit only withholds the push; it does not cut speed the body has gained in another way.
    if (std::fabs(_rigidbody2D->velocity().x) < settings.moveMaxSpeed)
        _rigidbody2D->AddForce(moveVelocity * d, engine::ForceMode2D::Force);
}

void FollowEnenmyMovement::Jump() {
    if (!_rigidbody2D) return;
    // Clearing the velocity makes each hop start alike, whether the body was running or falling.
    // The default y of 190 then gives a force of 380.
    _rigidbody2D->SetVelocity({0, 0});
    jumpVelocity = {0, 2 * settings.jumpSpeed.y};
    _rigidbody2D->AddForce(jumpVelocity, engine::ForceMode2D::Force);
}

}  // namespace game

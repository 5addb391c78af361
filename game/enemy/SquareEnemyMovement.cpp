#include "game/enemy/SquareEnemyMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void SquareEnemyMovement::Register(engine::ComponentRegistry& registry) {
    registry.Register<SquareEnemyMovement>("SquareEnemyMovement");
}

void SquareEnemyMovement::Inject(engine::DiContainer& container) {
    if (const auto* configured = container.TryResolve<SquareEnemySettings>()) settings = *configured;
}

void SquareEnemyMovement::Awake() {
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void SquareEnemyMovement::Move(int movement) {
    if (!_rigidbody2D) return;
    // Turned by its spin rather than by setting its angle: an angle set directly drives the corner into
    // the ground, the solver pushes it back, and the square creeps instead of rolling.
    _rigidbody2D->SetAngularVelocity(settings.moveRotate * static_cast<float>(-movement));
}

}  // namespace game

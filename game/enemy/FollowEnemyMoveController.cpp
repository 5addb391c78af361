/*
 * Chases the ball along x on each Move, and asks for a hop when the way ahead is blocked, there is
 * ground below and the ball is above the collider's top. Start has to run before Move, because it
 * finds the movement component and measures the collider for the two probe lengths. Water shortens
 * the ground probe until the follower leaves it.
 */
#include "game/enemy/FollowEnemyMoveController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "game/ball/BallRelativePosition.h"
#include "game/enemy/FollowEnenmyMovement.h"

namespace game {

namespace {
constexpr std::uint32_t SOLID_MASK = EnemyMoveController::ELEMENT_LAYER_MASK |
                                     EnemyMoveController::ENEMY_LAYER_MASK |
                                     EnemyMoveController::TERIAN_LAYER_MASK;
}

void FollowEnemyMoveController::Register(engine::ComponentRegistry& registry) {
    registry.Register<FollowEnemyMoveController>("FollowEnemyMoveController");
}

void FollowEnemyMoveController::Inject(engine::DiContainer& container) {
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
    if (const auto* configured = container.TryResolve<FollowEnemySettings>()) settings = *configured;
}

float FollowEnemyMoveController::HalfHeight() const {
    return _collider2D ? _collider2D->bounds().extents.y : 0.0f;
}

void FollowEnemyMoveController::Start() {
    enemyMovement = gameObject().GetComponent<FollowEnenmyMovement>();
    _transform = &transform();
    _collider2D = gameObject().GetComponent<engine::Collider2D>();
    // Rays start at the centre, so the half height is added to reach past the body: a half height
    // of 0.42 gives probes of 0.62.
    boxLimitDistance = HalfHeight() + PROBE_MARGIN;
    boxJumpDistance = HalfHeight() + PROBE_MARGIN;
}

bool FollowEnemyMoveController::IsBlockedAhead() const {
    const engine::Vector3 at = transform().position();
    return HitsOther({at.x, at.y}, {velocity <= 0 ? -1.0f : 1.0f, 0}, boxLimitDistance, SOLID_MASK);
}

bool FollowEnemyMoveController::IsOnGround() const {
    const engine::Vector3 at = transform().position();
    return HitsOther({at.x, at.y}, {0, -1}, boxJumpDistance, SOLID_MASK);
}

bool FollowEnemyMoveController::IsBelowBall() const {
    if (!_collider2D) return false;
    const float ballY = ballRelativePosition ? ballRelativePosition->YCurentPosition() : 0.0f;
    return _collider2D->bounds().max().y < ballY;
}

void FollowEnemyMoveController::Move() {
    const float ballX = ballRelativePosition ? ballRelativePosition->XCurentPosition() : 0.0f;
    // With equal x the follower goes right, so the direction is never 0.
    velocity = transform().position().x > ballX ? -1 : 1;
    director = {static_cast<float>(velocity), 0};
    if (enemyMovement) enemyMovement->Move(velocity);
    // The tests run from left to right, so the ground ray is cast only when the way ahead is
    // blocked.
    if (IsBlockedAhead() && IsOnGround() && IsBelowBall() && enemyMovement) enemyMovement->Jump();
}

void FollowEnemyMoveController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Half of the half height ends inside the body, 0.21 for 0.42, so the floor under it is out of
    // reach.
    if (other.gameObject().CompareTag(WATER_TAG)) boxJumpDistance = HalfHeight() * 0.5f;
}

void FollowEnemyMoveController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(WATER_TAG)) boxJumpDistance = HalfHeight() + PROBE_MARGIN;
}

}  // namespace game

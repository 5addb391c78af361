/*
 * Shared cleanup and collision tests for the boss's states. A state that overrides OnExit or
 * OnDestroy has to call the version here, or its pending delay could still fire after it has
 * ended.
 */
#include "game/boss/BossState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/TweenManager.h"
#include "game/boss/BossController.h"

namespace game {

void BossState::OnExit() {
    StopWait();
}

void BossState::OnDestroy() {
    StopWait();
}

void BossState::StopWait() {
    wait.Kill();
    wait = {};
}

bool BossState::IsBall(const engine::Collision2D& collision) {
    // A collision without an object counts as no ball.
    return collision.gameObject && collision.gameObject->CompareTag(BossController::BALL_TAG);
}

bool BossState::IsTerrain(const engine::Collision2D& collision) {
    return collision.gameObject && collision.gameObject->CompareTag(BossController::TERRAIN_TAG);
}

}  // namespace game

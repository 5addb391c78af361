#include "game/boss/BossState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/boss/BossController.h"

namespace game {

bool BossState::IsBall(const engine::Collision2D& collision) {
    return collision.gameObject && collision.gameObject->CompareTag(BossController::BALL_TAG);
}

bool BossState::IsTerrain(const engine::Collision2D& collision) {
    return collision.gameObject && collision.gameObject->CompareTag(BossController::TERRAIN_TAG);
}

}  // namespace game

/*
 * Starts one pooled bullet and tells the caller by its result whether a shot left. A missing pool
 * fails quietly, while a pool that yields no BulletController is logged.
 */
#include "game/mechanisms/gun/GunShot.h"

#include "engine/core/Log.h"
#include "game/elements/Pool.h"
#include "game/mechanisms/gun/BulletController.h"
#include "game/mechanisms/gun/BulletPool.h"

namespace game {

bool LaunchBullet(BulletPool* bullets, Pool* explosions, AutoDisable::Type colour, int movement,
                  engine::Vector3 position, float speed, engine::Vector2 direction,
                  std::shared_ptr<engine::Sprite> sprite, SoundManager* soundManager) {
    Pool* pool = bullets ? bullets->GetPool() : nullptr;
    if (!pool) return false;
    auto* bullet = pool->Get<BulletController>(false);
    if (!bullet) {
        engine::Log::Error("BulletPool: the bullet pool gave no BulletController");
        return false;
    }
    // The sprite is moved into the call, so nothing after this line may read it.
    bullet->SetMovement(movement, position, speed, direction, std::move(sprite), explosions, colour,
                        soundManager);
    return true;
}

}  // namespace game

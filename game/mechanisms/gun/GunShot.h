#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "game/camera/EffectControllers.h"

namespace engine {
class Sprite;
}

namespace game {

class BulletPool;
class Pool;
class SoundManager;

// Takes a bullet from the scene's bullet pool and launches it; false (and nothing fired) when there
// is no pool or the pool gives no bullet. The explosion pool is handed over, not an explosion: the
// bullet takes one only if it ends on screen.
bool LaunchBullet(BulletPool* bullets, Pool* explosions, AutoDisable::Type colour, int movement,
                  engine::Vector3 position, float speed, engine::Vector2 direction,
                  std::shared_ptr<engine::Sprite> sprite, SoundManager* soundManager);

}  // namespace game

#pragma once

#include "game/mechanisms/gun/BulletController.h"

namespace game {

// The green gun's bullet: a bullet like any other.
class BulletGreen : public BulletController {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game

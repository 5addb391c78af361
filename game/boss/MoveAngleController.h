#pragma once

#include "game/boss/MoveController.h"

namespace game {

// Moves along its own turned axis (local up with the default offset), whatever direction it is given.
class MoveAngleController : public MoveController {
  public:
    void Setup(engine::Vector3 direction, float speed) override;

    float offsetAngle = 90;
    float angle = 0;
};

}  // namespace game

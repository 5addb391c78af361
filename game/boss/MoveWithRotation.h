#pragma once

#include "game/boss/MoveController.h"

namespace game {

// A wheel that rolls: it moves as the base and spins to match, clockwise going right. Without a
// circle collider it has no radius to roll on, and it only slides.
class MoveWithRotation : public MoveController {
  public:
    void Setup(engine::Vector3 direction, float speed) override;
    void Move() override;

    float deltaRotate = 0;
};

}  // namespace game

#pragma once

#include "engine/math/Math.h"
#include "game/boss/MoveController.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// Pushes its body with a force along the direction instead of moving it.
class MoveAddForceController : public MoveController {
  public:
    void Start() override;
    void Setup(engine::Vector3 direction, float speed) override;
    void Move() override;

    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::Vector2 velocity;
};

}  // namespace game

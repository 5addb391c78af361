#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "game/boss/MoveController.h"

namespace game {

// A square boss that tumbles: its body is turned each frame, and friction with the floor makes the
// turning travel.
class MoveRotateSquareController : public MoveController {
  public:
    static constexpr float ROTATE_FACTOR = -20;

    void Setup(engine::Vector3 direction, float speed) override;
    void StartMove(bool isAuto) override;
    void Move() override;
    void EndMove() override;

    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::RigidbodyType2D rigidbodyType = engine::RigidbodyType2D::Dynamic;
    engine::Vector3 deltaMove;

  private:
    bool saved_ = false;
};

}  // namespace game

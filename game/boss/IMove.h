#pragma once

#include "engine/math/Math.h"

namespace game {

// How a boss (or one of its weapons) gets about: set up with a direction and a speed, then moved by
// itself every frame (auto) or by whoever calls Move.
class IMove {
  public:
    virtual ~IMove() = default;
    virtual void Setup(engine::Vector3 direction, float speed) = 0;
    virtual void StartMove(bool isAuto) = 0;
    virtual void Move() = 0;
    virtual void EndMove() = 0;
    virtual engine::Vector3 GetDirection() const = 0;
    virtual void SetAutoMoveInUpdate(bool isAuto) = 0;
};

}  // namespace game

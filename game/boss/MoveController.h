#pragma once

#include "engine/core/Component.h"
#include "game/boss/IMove.h"

namespace game {

class ISound;

// Moves its object along a direction at a speed, by itself every frame once started (auto) or at each
// Move call; the variants push, aim, fly, tumble or roll instead.
class MoveController : public engine::Component, public IMove {
  public:
    void Setup(engine::Vector3 direction, float speed) override;
    void StartMove(bool isAuto) override;
    void Move() override;
    void EndMove() override;
    engine::Vector3 GetDirection() const override { return direction; }
    void SetAutoMoveInUpdate(bool isAuto) override { isAutoMove = isAuto; }
    void Update() override;

    bool isMoving = false;
    bool isAutoMove = false;
    engine::Vector3 direction;
    float speed = 0;
    ISound* iSoundController = nullptr;

  protected:
    // Sets `direction` to the unit vector of `d`, or zero for a vector too short to have a direction.
    void SetDirection(engine::Vector3 d);
};

}  // namespace game

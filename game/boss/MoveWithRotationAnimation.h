#pragma once

#include "game/boss/MoveWithRotation.h"

namespace game {

// A rolling wheel with a face: unless it keeps its idle animation going, its animation holds still
// while it rolls.
class MoveWithRotationAnimation : public MoveWithRotation {
  public:
    void StartMove(bool isAuto) override;
    void EndMove() override;

    bool isContinueAnimIdle = true;
};

}  // namespace game

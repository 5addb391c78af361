#pragma once

#include "game/core/IInput.h"

namespace game {

// The one held state all the on-screen buttons write into: -1/0/1 for the direction, 1 while jump
// is held. The keyboard and the pad reach it through the same buttons, never directly.
class InputController : public IInput {
  public:
    int x = 0;
    int y = 0;
    bool isJump = false;

    int GetHorizontal() override { return x; }
    int GetVertical() override { return y; }
    bool ChangeJump() override { return isJump; }
    void SetHorizontal(int value) override { x = value; }
    void SetVertical(int value) { y = value; }
};

}  // namespace game

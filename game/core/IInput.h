#pragma once

namespace game {

// What the ball reads of the player's controls, each frame and physics step.
class IInput {
  public:
    virtual ~IInput() = default;
    virtual int GetHorizontal() = 0;
    virtual int GetVertical() = 0;
    virtual bool ChangeJump() = 0;
    virtual void SetHorizontal(int x) = 0;
};

}  // namespace game

#pragma once

namespace game {

// The held state of the player's controls, as the ball reactions read it.
class IInput {
  public:
    virtual ~IInput() = default;
    virtual int GetHorizontal() = 0;
    virtual int GetVertical() = 0;
    virtual bool ChangeJump() = 0;
    virtual void SetHorizontal(int x) = 0;
};

// The shared input object the on-screen buttons write into.
class InputController : public IInput {
  public:
    int GetHorizontal() override { return x; }
    int GetVertical() override { return y; }
    bool ChangeJump() override { return isJump; }
    void SetHorizontal(int value) override { x = value; }
    void SetVertical(int value) { y = value; }

    int x = 0;
    int y = 0;
    bool isJump = false;
};

}  // namespace game

#pragma once

#include "game/core/FSMState.h"

namespace game {

class RessortButtonController;

// Up and at rest: the first solid contact starts the press.
class RessortButtonIdle : public FSMState {
  public:
    explicit RessortButtonIdle(RessortButtonController& controller) : ressortButtonController(controller) {}
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    RessortButtonController& ressortButtonController;
};

// Going down (and held down) while something stands on it; the mechanism goes to its target.
class RessortButtonMoveDown : public FSMState {
  public:
    explicit RessortButtonMoveDown(RessortButtonController& controller)
        : ressortButtonController(controller) {}
    void OnEnter() override;
    void OnUpdate() override;

    RessortButtonController& ressortButtonController;
};

// Springing back up; the mechanism goes home. A new contact presses it again.
class RessortButtonMoveUp : public FSMState {
  public:
    explicit RessortButtonMoveUp(RessortButtonController& controller) : ressortButtonController(controller) {}
    void OnEnter() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    RessortButtonController& ressortButtonController;
};

}  // namespace game

#pragma once

#include "game/core/FSMState.h"

namespace game {

class SwitchController;

// The lever is on: its mechanism goes to the target; tilted back far enough, the lever goes off.
class SwitchOnStates : public FSMState {
  public:
    explicit SwitchOnStates(SwitchController& controller) : switchController(controller) {}
    void OnEnter() override;
    void OnUpdate() override;

    SwitchController& switchController;
};

// The lever is off (its first state): its mechanism goes back to rest; tilted far enough, it goes on.
class SwitchOffStates : public FSMState {
  public:
    explicit SwitchOffStates(SwitchController& controller) : switchController(controller) {}
    void OnEnter() override;
    void OnUpdate() override;

    SwitchController& switchController;
};

}  // namespace game

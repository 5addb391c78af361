/*
 * Gives levers and lever sets the number they pass to their mechanism. The base holds the settings
 * and each subclass picks a value through one virtual method, so SwitchController and
 * SwitchsCombined look up the base type and need not know the kind. They subtract their cut-scene
 * delay from the result and replace 0 or less with their own minimum.
 */
#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/switch/SwitchSetting.h"

namespace game {

// Sits beside a lever or a lever set and names which of the level's switch values it passes to its
// mechanism. The base names none (0); each kind below names one field.
class SwitchObjectControllMoveTime : public engine::Component {
  public:
    // Held by value, so each provider has its own copy, with the struct's defaults until Inject
    // replaces them.
    SwitchSetting setting;

    void Inject(engine::DiContainer& container) override;
    // Because of the callers' minimums, this 0 reaches a mechanism as 0.1 from a lever and as 1
    // from a lever set, when the delay is 0.
    virtual float GetTimeObjectControllMoveTime() const { return 0; }
};

class SwitchBarSawVerticalTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.speedBarSawVertical; }
};

class SwitchElevatorMoveTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.speedElevator; }
};

// Names no setting. A lever with isSwitchGun set never asks its provider and passes its delay
// instead.
class SwitchGunOnOffTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return 0; }
};

class SwitchHorizontalMoveTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.timeHorizotal; }
};

class SwitchsCombinedTwoVerticalTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.speedCombinedTwoVertical; }
};

class SwitchTowBarRotateMoveTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.timeTowBarRotate; }
};

class SwitchVerticalMoveTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.timeVertical; }
};

class SwitchVerticalVinesTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.speedVines; }
};

class SwitchWoodenSpearsHorizontalTime : public SwitchObjectControllMoveTime {
  public:
    float GetTimeObjectControllMoveTime() const override { return setting.speedWoodenSpearsHorizontal; }
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/switch/RessortSetting.h"

namespace game {

// Sits beside a pressure button and names which of the level's button values applies: the
// button's travel time and what it passes to its mechanism. The base names none (0).
class RessortButtonTime : public engine::Component {
  public:
    RessortSetting setting;

    void Inject(engine::DiContainer& container) override;
    virtual float GetTimeButton() const { return 0; }
};

class ColumnVerticalTime : public RessortButtonTime {
  public:
    float GetTimeButton() const override { return setting.speedColumnVertical; }
};

class PressHorizontalTime : public RessortButtonTime {
  public:
    float GetTimeButton() const override { return setting.speedPressHorizontal; }
};

class TowBarRotateButtonTime : public RessortButtonTime {
  public:
    float GetTimeButton() const override { return setting.timeTowBarRotate; }
};

class WoodBarHorizontalButtonTime : public RessortButtonTime {
  public:
    float GetTimeButton() const override { return setting.timeHorizotal; }
};

class WoodBarVeticalButtonTime : public RessortButtonTime {
  public:
    float GetTimeButton() const override { return setting.timeVertical; }
};

class WoodIronChainRotateButtonTime : public RessortButtonTime {
  public:
    float GetTimeButton() const override { return setting.timeIronChainRotate; }
};

}  // namespace game

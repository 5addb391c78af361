#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class IGunOnOff;

// Lets a lever lock a gun and unlock it: back to rest the gun fires, at the target it is locked,
// after `value` seconds. The gun is the first IGunOnOff on this object or below it.
class GunOnOff : public MoveByObjectControl {
  public:
    static void Register(engine::ComponentRegistry& registry);

    IGunOnOff* gun = nullptr;

    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;
    void Start() override;

  private:
    // The lever's first state may call before this object's first frame.
    void SetUp();
    bool setUp_ = false;
};

}  // namespace game

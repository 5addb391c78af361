#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class BarrowMoveController;
class TrackController;

// A cart on a rope a control sends to the far end of its track (target) and back (self); the
// cart's own speed applies, the value is not used.
class BarrowInRope : public MoveByObjectControl {
  public:
    static void Register(engine::ComponentRegistry& registry);

    BarrowMoveController* barrowMoveController = nullptr;
    TrackController* trackController = nullptr;
    int movementToTarget = 1;

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    // The controls call at level start, maybe before the cart's first frame: the way to the target
    // is found first, so the cart never moves by an unset direction.
    void SetUp();
    bool setUp_ = false;
    bool usable_ = false;
};

}  // namespace game

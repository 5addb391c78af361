#pragma once

#include "engine/core/Component.h"

namespace game {

struct MotionComfort;

// A background saw that turns forever: `speed` degrees per second, its sign the direction.
class SawBackGroundController : public engine::Component {
  public:
    float speed = 0;
    float timeRotate = 0;
    float director = 1;
    // With the player's shake step off the saw stands still.
    const MotionComfort* comfort = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    float baseRotation_ = 0;
};

}  // namespace game

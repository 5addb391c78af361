#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A laser sweeping between two angles, linear, for ever: it first turns by startRotate, then to
// targetRotate and back, both counted from the angle it was placed at, at `speed` degrees a second.
class GunLazerRotate : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    float startRotate = 0;
    float targetRotate = 90;
    float speed = 30;

    // Seconds per leg; 0 when refused (a speed of 0 or less) or when there is nothing to sweep.
    float legTime() const { return legTime_; }

    void Start() override;

  private:
    float legTime_ = 0;
    engine::TweenHandle sweep_;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A laser swinging from the angle it was placed at to targetRotate more and back, linear, for ever,
// at `speed` degrees a second.
class LazerTronc : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    float targetRotate = 90;
    float speed = 30;

    float legTime() const { return legTime_; }

    void Start() override;

  private:
    float legTime_ = 0;
    engine::TweenHandle sweep_;
};

}  // namespace game

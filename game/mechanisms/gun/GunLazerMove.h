#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A laser sliding between where it was placed and its "TargetMove" marker, along y when vertical
// and x otherwise, linear, for ever, at `speed` units a second.
class GunLazerMove : public engine::Component {
  public:
    static constexpr const char* TARGET_TAG = "TargetMove";

    static void Register(engine::ComponentRegistry& registry);

    bool isVertical = false;
    float speed = 2;
    engine::Vector3 target;

    float legTime() const { return legTime_; }

    void Start() override;

  private:
    float legTime_ = 0;
    engine::TweenHandle slide_;
};

}  // namespace game

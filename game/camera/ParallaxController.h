#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

// A parallax layer: every frame it moves by the main camera's movement times its multiplier.
class ParallaxController : public engine::Component {
  public:
    engine::Transform* cameraTransform = nullptr;  // the main camera's; found by its tag when not set
    engine::Vector3 lastCameraPosition;
    engine::Vector2 parallaxEffectMutiplier{0.5f, 0.5f};
    engine::Transform* _transform = nullptr;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// The rope a cart runs on, between its "LimitLeft" and "LimitRight" markers. Its end posts (the
// children "PostLeft" and "PostRight", tagged "Terrain") stand at the limits and stop the cart.
class TrackController : public engine::Component {
  public:
    static constexpr float ROPE_TILE = 4.4f;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* leftLimit = nullptr;
    engine::Transform* rightLimit = nullptr;
    engine::Transform* rope = nullptr;
    bool isVertical = false;
    float distance = 0;

    void Awake() override;
    bool HasLimits() const { return leftLimit && rightLimit; }
    float LeftPositionX() const;
    float RightPositionX() const;
    float BotPositionY() const;
    float TopPositionY() const;
};

}  // namespace game

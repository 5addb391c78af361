#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A mace on a stiff column that turns all the way round its pivot, `speed` degrees a second.
class PendulumColumn : public engine::Component {
  public:
    static constexpr float WIDTH_CHAIN = 0.59f;
    static constexpr float DEFAULT_SPEED = 36;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* mace = nullptr;
    float distance = 0;
    float speed = 0;

    void Start() override;
};

}  // namespace game

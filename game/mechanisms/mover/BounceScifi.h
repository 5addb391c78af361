#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A bouncer that turns round and round: one turn in 36 / `speed` seconds.
class BounceScifi : public engine::Component {
  public:
    static constexpr float DEFAULT_SPEED = 36;

    static void Register(engine::ComponentRegistry& registry);

    float speed = 0;

    void Start() override;
};

}  // namespace game

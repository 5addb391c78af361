#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Whether the water is on screen; sits beside the water's picture.
class Water2DRender : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    bool isRender = false;

    void OnBecameVisible() override { isRender = true; }
    void OnBecameInvisible() override { isRender = false; }
};

}  // namespace game

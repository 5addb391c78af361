#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// On the bomb's drawing child "DataBiding": whether its picture is on screen, so a blast off screen
// stays silent.
class BombRender : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    bool isRender = false;

    void OnBecameVisible() override { isRender = true; }
    void OnBecameInvisible() override { isRender = false; }
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A platform that rides up and down on its own between where it starts and its "TargetMove" marker,
// carrying what rests on it.
class PlatformMoveVertical : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;
    };

    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    float timeMove = 0;
    float distance = 0;
    Setting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

}  // namespace game

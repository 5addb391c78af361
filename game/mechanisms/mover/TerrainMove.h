#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// Ground that slides back and forth on its own, along x or (isVertical) y, between where it starts
// and its hidden "TargetMove" marker.
class TerrainMove : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;
    };

    static void Register(engine::ComponentRegistry& registry);

    bool isVertical = false;
    engine::Transform* targetMove = nullptr;
    float targetPosition = 0;
    Setting setting;
    float distance = 0;
    float time = 0;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

}  // namespace game

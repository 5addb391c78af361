#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// An iron bar that rises and falls on its own between where it starts and its "TargetMove" marker.
class BarIronVertical : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;
    };
    static constexpr const char* IRON_BAR = "IronBar";

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* targetMove = nullptr;
    engine::Transform* ironBar = nullptr;
    Setting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

}  // namespace game

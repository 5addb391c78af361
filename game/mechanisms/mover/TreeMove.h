#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// Two branches that sway in and out on their own: the top one to local x −0.65, the bottom one to
// +0.65, `timeMove` seconds each way.
class TreeMove : public engine::Component {
  public:
    struct Setting {
        float timeMove = 1.5f;
    };
    static constexpr float REACH = 0.65f;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* topMoving = nullptr;
    engine::Transform* botMoving = nullptr;
    Setting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
};

}  // namespace game

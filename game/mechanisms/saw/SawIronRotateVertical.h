#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class SawIronMove;

// A disc on a chain going up and down between where its child "SawMove" starts and the
// "TargetMove" marker. With isDelayMovement it strikes like a press (a pause, a quick stroke to the
// target, a pause, a slow way back) and `timeDelay` counts whole cycles, so chain saws with delays
// 0, 1, 2 strike one after another; without it, it swings evenly after `timeDelay` seconds.
class SawIronRotateVertical : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;  // units per second
    };
    static constexpr float DELAYTIME_FINISH = 0.5f;

    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    float posYCurrent = 0;
    float distance = 0;
    engine::Transform* sawMove = nullptr;
    Setting setting;
    SawIronMove* sawIronMove = nullptr;
    float timeDelay = 0;
    bool isDelayMovement = false;
    bool isNoMove = false;

    void Inject(engine::DiContainer& container) override;
    void Start() override;

  private:
    void Run(float travel);
};

void RegisterSpinningSaws(engine::ComponentRegistry& registry);

}  // namespace game

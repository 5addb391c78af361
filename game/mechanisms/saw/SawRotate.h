#pragma once

#include "engine/core/Component.h"
#include "game/mechanisms/saw/SawRotateSetting.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class SawMoveController;

// A disc patrolling between where it starts and its "TargetMove" marker, along x or (isVertical) y.
class SawRotate : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);

    bool isVertical = false;
    SawMoveController* sawMoveController = nullptr;
    engine::Transform* sawRotate = nullptr;  // the disc
    engine::Transform* target = nullptr;
    float limitMin = 0;
    float limitMax = 0;
    SawRotateSetting setting;
    int movement = 1;
    bool isMoveToMin = false;
    bool isMoveToMax = false;

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Update() override;

  private:
    float Along(const engine::Transform& t) const;
};

}  // namespace game

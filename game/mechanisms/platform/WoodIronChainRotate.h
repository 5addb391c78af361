#pragma once

#include "game/elements/MoveByObjectControl.h"
#include "game/mechanisms/switch/RessortSetting.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A chained bar that spins on its own; a pressed button (target) stops it, a released one (self)
// starts it again. The value is not used: the spin comes from the button settings.
class WoodIronChainRotate : public MoveByObjectControl {
  public:
    static void Register(engine::ComponentRegistry& registry);

    bool isRotate = true;
    engine::Transform* woodIronChainRotateBar = nullptr;
    RessortSetting setting;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;
};

}  // namespace game

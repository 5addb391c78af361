#pragma once

#include "engine/core/Component.h"
#include "game/elements/IGunOnOff.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

// A laser a switch turns on and off: its first child, the beam, is shown or hidden at once.
class GunLazer : public engine::Component, public IGunOnOff {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::GameObject* lazer = nullptr;

    void SetStates(bool value, float timeDelay) override;
    void Start() override;

  private:
    void SetUp();
    bool setUp_ = false;
};

}  // namespace game

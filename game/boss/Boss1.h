#pragma once

#include <memory>

#include "game/boss/Boss1Setting.h"
#include "game/boss/BossController.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The first boss, a thorny bush: it throws its thorns as spears, one volley while it is fresh, two
// volleys once it is hurt.
class Boss1 : public BossController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    Boss1Setting setting;
    bool hasSetting = false;

    void Contructor(const Boss1Setting* setting);
    void Inject(engine::DiContainer& container) override;
    void SetUp() override;
};

}  // namespace game

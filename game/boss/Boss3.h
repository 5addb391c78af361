#pragma once

#include "game/boss/Boss1Setting.h"
#include "game/boss/BossController.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The third boss, a mossy beetle: it drops enemies into the arena, charges and drops them in one go,
// and calls laser beams down from the sky around the ball.
class Boss3 : public BossController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    Boss3Setting setting;
    bool hasSetting = false;

    void Contructor(const Boss3Setting* setting);
    void Inject(engine::DiContainer& container) override;
    void SetUp() override;
};

}  // namespace game

#pragma once

#include <memory>

#include "game/boss/Boss1Setting.h"
#include "game/boss/BossController.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The second boss, a spiked riveted crab: spikes rise around the ball, spears fall on it, and at the
// end both at once. It stuns with "stun1".
class Boss2 : public BossController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    Boss2Setting setting;
    bool hasSetting = false;

    void Contructor(const Boss2Setting* setting);
    void Inject(engine::DiContainer& container) override;
    void SetUp() override;
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "game/boss/BossController.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A boss of the test arenas, standing in for the eight bosses until their weapons exist: its setting
// and its attacks come from its template. `attackOrder` names the boss's attack components by their
// place among them (0 = the first), in skill-id order.
class ArenaBoss : public BossController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    BossSetting setting;
    std::vector<int> attackOrder;

    void SetUp() override;
};

}  // namespace game

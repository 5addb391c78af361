#pragma once

#include <vector>

#include "game/boss/Attack5Spears.h"

namespace game {

// The thrown spears, then a second volley 2 s of game time later that hides 4 s after it left. The
// second volley's waits are its spears' own timers, so they stop with the game's pause and die with
// the spears.
class Attack5Spears2Turn : public Attack5Spears {
  public:
    static constexpr float SECOND_VOLLEY_DELAY = 2;
    static constexpr float SECOND_VOLLEY_SHOW = 4;

    static void Register(engine::ComponentRegistry& registry);

    std::vector<SpearController*> spearsround2;

    void Setup() override;
    void DoAttack() override;
    void RetireWeapons() override;
};

}  // namespace game

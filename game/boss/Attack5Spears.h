#pragma once

#include <vector>

#include "game/boss/BossAttackController.h"

namespace game {

class SpearController;

// Throws the spears hanging on the boss, each along its own slant; each spear hides 5 s of game time
// later by its own timer.
class Attack5Spears : public BossAttackController {
  public:
    static constexpr float SHOW_TIME = 5;

    static void Register(engine::ComponentRegistry& registry);

    float spearSpeed = 20;
    std::vector<SpearController*> spears;

    void Setup() override;
    void DoAttack() override;
    void RetireWeapons() override;

  protected:
    // Activates, resets and launches each spear of `volley`, hiding it `showFor` seconds later.
    void Launch(const std::vector<SpearController*>& volley, float showFor);
};

}  // namespace game

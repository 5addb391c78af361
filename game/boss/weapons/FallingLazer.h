#pragma once

#include "engine/math/Math.h"
#include "game/boss/weapons/BossWeapon.h"

namespace engine {
class GameObject;
}

namespace game {

// A laser beam dropped from the sky on a warned spot: the warning for two thirds of the attack's
// time, then the beam for the rest.
class FallingLazer : public BossWeapon {
  public:
    engine::GameObject* warning = nullptr;
    engine::GameObject* lazer = nullptr;
    float delayTime = 2;
    float showTime = 1;

    void Showup(engine::Vector3 position, float timeAttack);
    bool IsWarning() const override { return warning_; }
    bool IsFiring() const;
    void Retire() override;

  private:
    bool warning_ = false;
    bool warnedNoBeam_ = false;
};

}  // namespace game

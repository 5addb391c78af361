#pragma once

#include "engine/math/Math.h"
#include "game/boss/weapons/BossWeapon.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// Spikes that rise out of the floor on a warned spot: the warning for 5/8 of the attack's time, then
// up, a moment out, and down again, ending exactly at the attack's time.
class RaiseSpikeController : public BossWeapon {
  public:
    static constexpr float DOWN_Y = -3;
    static constexpr float UP_Y = 0.5f;

    engine::GameObject* warning = nullptr;
    engine::GameObject* Spikes = nullptr;
    engine::Collider2D* _collider2D = nullptr;
    float delayTime = 2.5f;
    float upTime = 0.5f;
    float showTime = 0.5f;
    float downTime = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void Showup(engine::Vector3 position, float totalTime);
    bool IsWarning() const override { return warning_; }
    // Whether the spikes can hurt now.
    bool IsOut() const;

  private:
    bool warning_ = false;
};

}  // namespace game

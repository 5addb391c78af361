#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Math.h"
#include "game/boss/weapons/BossWeapon.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

class SpearController;

// A spear dropped on a warned spot of the floor: the warning shows for 5/8 of the attack's time, then
// the spear comes in from 15 units up at a slightly random slant, always aimed at the warned spot.
class FallingSpearController : public BossWeapon {
  public:
    static constexpr float DROP_HEIGHT = 15;
    static constexpr float HIDE_AFTER = 5;

    float spearSpeed = 20;
    engine::GameObject* warning = nullptr;
    SpearController* spear = nullptr;
    engine::Collider2D* _collider2D = nullptr;
    float delayTime = 3;
    float showTime = 0.25f;
    std::uint32_t seed = 1;

    void Awake() override;
    void Showup(engine::Vector3 position, float totalTime);
    // Places the spear for the angle `a` (degrees from the floor line) and launches it.
    void Strike(float a);
    bool IsWarning() const override { return warning_; }
    void Retire() override;
    // The angle the latest strike came in at.
    float lastAngle() const { return lastAngle_; }

  private:
    std::mt19937 random_;
    bool warning_ = false;
    float lastAngle_ = 90;
};

}  // namespace game

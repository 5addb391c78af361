#pragma once

#include "engine/math/Math.h"
#include "game/boss/weapons/BossWeapon.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace game {

class MoveAngleController;

// A spear a boss throws: it waits on the boss at its place in the template, flies off along its own
// axis when set up, and stays stuck (harmless) where it has passed through a floor or a wall.
class SpearController : public BossWeapon {
  public:
    engine::Vector3 startPosi;
    MoveAngleController* moveController = nullptr;
    engine::Collider2D* _collider2D = nullptr;

    void Awake() override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Back to startPosi, launched along its own axis at `speed`, and freed from what it hung on.
    void SetUp(engine::Vector3 direction, float speed);
    void SetUp(engine::Vector3 startPosi, engine::Vector3 direction, float speed);
    void ResetSpear(engine::Transform* transform);
    // Hides the spear `seconds` of game time from now, by its own timer.
    void HideAfter(float seconds);
    // Shows and launches the spear from its place `delay` seconds of game time from now, then hides it
    // `showFor` seconds after that.
    void LaunchAfter(float delay, float speed, float showFor);
    bool IsFlying() const;
    void Retire() override;

  private:
    engine::Transform* home_ = nullptr;
};

}  // namespace game

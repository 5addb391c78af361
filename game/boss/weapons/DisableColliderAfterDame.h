#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

// A weapon part that hurts the ball once: its collider goes off at its first touch of the ball, and
// comes back each time the part is shown again, so a reused weapon is as sharp as a new one.
class DisableColliderAfterDame : public engine::Component {
  public:
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Disarm(engine::GameObject& other);
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace engine {
class CircleCollider2D;
class ComponentRegistry;
}  // namespace engine

namespace game {

// The hurting end of a beam, a trigger so that it shoves nothing aside. Touching the ball it switches its
// collider off for timeReset seconds of game time, so a ball held in the beam is hurt at most once per
// timeReset. The collider comes back on even if the spark is switched off meanwhile.
class LazerParticle : public engine::Component {
  public:
    static constexpr const char* TAG_BALL = "Ball";
    static constexpr float timeReset = 0.5f;

    static void Register(engine::ComponentRegistry& registry);

    engine::CircleCollider2D* circleCollider = nullptr;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Touch(engine::Collider2D& other);
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class BoxCollider2D;
class ComponentRegistry;
class SignalBus;
}  // namespace engine

namespace game {

class BallRelativePosition;
class IInput;

// A mushroom that bounces a ball landing on its cap high into the air, unless the player is
// pressing up or down.
class Mushroom : public engine::Component {
  public:
    struct Settings {
        float pushUp = 735;
    };
    static constexpr const char* keyJump = "Jump";

    static void Register(engine::ComponentRegistry& registry);

    engine::Animator* animator = nullptr;
    Settings settings;
    engine::BoxCollider2D* boxCollider = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    IInput* input = nullptr;
    engine::SignalBus* signalBus = nullptr;

    // Bounces counted since the level was built: what the cap's squash follows.
    int Bounces() const { return bounces_; }

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Squash();
    int bounces_ = 0;
};

}  // namespace game

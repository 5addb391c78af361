#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A plank that tips a quarter turn a moment after something lands on it and turns back level a
// little later; something coming at it from below sets it level at once. It tips the way its
// horizontal scale points: a mirrored plank tips the other way.
class WoodVerticalRotate : public engine::Component {
  public:
    struct Setting {
        float speedMove = 2;
        float timeDelay = 0.3f;
        float timeReserver = 1.5f;
    };

    static void Register(engine::ComponentRegistry& registry);

    Setting setting;
    float targetRotate = 0;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    float TurnTime() const;
    bool usable_ = false;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class SignalBus;
}  // namespace engine

namespace game {

class BonusInGame;

// A TV item of the level: the ball's first touch (solid or trigger) announces it, grants what the kind
// holds and puts the set away, once. Levels grant TV items for free (BonusInGame.BonusFreeTV), so no
// rewarded video is involved.
class ItemTVController : public engine::Component {
  public:
    enum class Type { Coin = 0, Heart = 1, Skin = 2, Magnet = 3 };

    Type type = Type::Coin;
    engine::SignalBus* signalBus = nullptr;
    BonusInGame* bonusIngame = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Grants the content; nothing in the base.
    virtual void HandleResult() {}

    bool IsUsed() const { return used_; }

  private:
    void Touch(engine::GameObject& other);
    bool used_ = false;
};

}  // namespace game

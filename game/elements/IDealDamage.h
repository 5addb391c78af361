#pragma once

namespace game {

// What an object deals to the ball on contact. The ball looks this up on whatever it touched: an
// object hurts the ball exactly when it carries one.
class IDealDamage {
  public:
    virtual ~IDealDamage() = default;
    virtual int DealDame() = 0;
};

}  // namespace game

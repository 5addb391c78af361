#pragma once

namespace game {

// Carried by every object that hurts the ball: an object hurts the ball exactly when it
// has a component implementing this.
class IDealDamage {
  public:
    virtual ~IDealDamage() = default;
    virtual int DealDame() = 0;
};

}  // namespace game

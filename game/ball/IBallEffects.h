#pragma once

#include <functional>

#include "engine/math/Math.h"

namespace game {

// What the ball reactions take from the effect pools: a jump puff placed under the
// ball, and a death effect that calls back when its animation ends. The effect pool implements it
// and binds it in the gameplay scene; without one, or when no death effect could be placed, the die
// reaction calls back after DEAD_EFFECT_FALLBACK_TIME of game time so the level still goes on.
class IBallEffects {
  public:
    virtual ~IBallEffects() = default;
    virtual void PlaceJumpEffect(engine::Vector3 position) = 0;
    // False when no effect was placed; `callBack` is then never called.
    virtual bool PlaceDeadEffect(engine::Vector3 position, std::function<void()> callBack) = 0;
};

}  // namespace game

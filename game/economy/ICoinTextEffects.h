#pragma once

#include "engine/math/Math.h"

namespace game {

// Floats the coins a pick-up earned where it was earned. The effects' pool provides it, so counting
// coins needs nothing of the camera's effects.
class ICoinTextEffects {
  public:
    virtual ~ICoinTextEffects() = default;
    virtual void ShowCoinText(engine::Vector3 position, int amount) = 0;
};

}  // namespace game

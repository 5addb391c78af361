#pragma once

#include "engine/core/Component.h"

namespace game {

// What a lever, a lever set or a pressure button drives: go to the target, go back to rest. How
// `value` is read (a speed, a delay, nothing) is each mechanism's own rule.
class MoveByObjectControl : public engine::Component {
  public:
    virtual void MoveByToTarget(float value) = 0;
    virtual void MoveByToSelf(float value) = 0;
};

}  // namespace game

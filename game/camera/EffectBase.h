#pragma once

#include "engine/core/Component.h"

namespace game {

// The base of the pooled effects. The pool's PooledMonobehaviour takes this place when it
// lands: the effects only rely on "deactivating returns the object", which both give.
using EffectBase = engine::Component;

}  // namespace game

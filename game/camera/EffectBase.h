#pragma once

#include "game/elements/PooledMonobehaviour.h"

namespace game {

// The base of the effects: every effect is pooled, so deactivating one hands it back to its pool.
using EffectBase = PooledMonobehaviour;

}  // namespace game

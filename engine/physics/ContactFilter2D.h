#pragma once

#include <cstdint>

#include "engine/physics/CollisionMatrix.h"

namespace engine {

// What a query may hit: a layer mask (bit i = layer i) and whether trigger colliders count.
struct ContactFilter2D {
    std::uint32_t layerMask = CollisionMatrix::ALL_LAYERS;
    bool useTriggers = true;

    static ContactFilter2D Layers(std::uint32_t mask, bool useTriggers = true) { return {mask, useTriggers}; }
    // The layers `layer` collides with in the matrix, without triggers: the usual filter of a cast.
    static ContactFilter2D CollisionsOf(const CollisionMatrix& matrix, int layer, bool useTriggers = false) {
        return {matrix.Mask(layer), useTriggers};
    }
};

}  // namespace engine

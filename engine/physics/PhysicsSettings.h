#pragma once

#include "engine/math/Math.h"
#include "engine/physics/CollisionMatrix.h"

namespace engine {

// Settings of one physics world; the game fills them from configuration.
struct PhysicsSettings {
    Vector2 gravity{0, -9.81f};
    CollisionMatrix collisionMatrix;
    int velocityIterations = 8;
    int positionIterations = 3;
    // Queries first move bodies to transforms changed since the last step (tweens, parents).
    bool autoSyncTransforms = true;
};

}  // namespace engine

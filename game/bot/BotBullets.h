#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace engine {
class PhysicsWorld;
}  // namespace engine

namespace game {

// How the machine player passes guns: a bullet flying at the ball along its way it jumps when the
// bullet is a moment away, and a bullet going up or down across its way just ahead (a ceiling or a
// floor gun) it lets pass before it rolls on under or over the gun's line.
class BotBullets {
  public:
    struct Plan {
        int horizontal = 0;
        bool jump = false;
        const char* reason = "";
    };

    static constexpr const char* WAITING = "letting a bullet pass";

    // `ball` is the ball's centre, `speed` its sideways speed.
    std::optional<Plan> Decide(engine::PhysicsWorld& world, engine::Vector2 ball, float speed,
                               bool grounded) const;
};

}  // namespace game

#pragma once

#include <optional>
#include <utility>

#include "engine/math/Math.h"

namespace engine {
class PhysicsWorld;
}  // namespace engine

namespace game {

// How the machine player passes laser beams across its way: a beam it cannot touch, so it never jumps
// one. It finds each beam by its hurting spark (where the beam ends) and follows the beam back to its
// lens; a beam crossing the band the rolling ball passes through waits the ball a run-up short of it,
// and when the beam goes out (a pulsing laser resting, a switched one locked) or turns away (a
// sweeping one) the ball rolls through. A laser pointing past the ball's way is no concern.
class BotLasers {
  public:
    struct Plan {
        int horizontal = 0;
        bool jump = false;
        const char* reason = "";
    };

    static constexpr const char* WAITING = "waiting for a laser to go out or turn away";

    // `ball` is the ball's centre, `speed` its sideways speed.
    std::optional<Plan> Decide(engine::PhysicsWorld& world, engine::Vector2 ball, float speed) const;

    // The stretch of x, if any, where the beam from `from` to `to` passes through heights `low`..`high`.
    static std::optional<std::pair<float, float>> Crossing(engine::Vector2 from, engine::Vector2 to,
                                                           float low, float high);
};

}  // namespace game

#pragma once

#include <optional>
#include <unordered_map>

#include "engine/math/Math.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
}  // namespace engine

namespace game {

// How the machine player passes hazards that come down across its way on a rhythm (a press, a
// spiked block on a chain, a chain saw): it watches each one over the steps, waits short of it while
// it is low or on its way down, and rolls under it as soon as it has stamped and is going back up.
// Hazards on the ground it leaves to the jumping rules.
class BotTimedHazards {
  public:
    struct Plan {
        int horizontal = 0;
        bool jump = false;
        const char* reason = "";
    };

    static constexpr const char* WAITING = "waiting for a press to go up";

    // `ball` is the ball's centre, `speed` its sideways speed; called once per physics step.
    std::optional<Plan> Decide(engine::PhysicsWorld& world, engine::Vector2 ball, float speed, float dt);

  private:
    struct Track {
        float bottom = 0;
        float velocity = 0;
        int lastMove = 0;      // +1 up, -1 down, 0 not seen moving
        bool cleared = false;  // seen leaving the ground, and not yet coming down again
        int lastSeen = 0;
    };
    std::unordered_map<const engine::Collider2D*, Track> tracks_;
    int step_ = 0;
};

}  // namespace game

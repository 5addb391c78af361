#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace engine {
class PhysicsWorld;
class Rigidbody2D;
}  // namespace engine

namespace game {

class EnemyController;

// How the machine player deals with enemies: it lands on them (slowing down first so that an
// ordinary jump carries it onto the enemy, and steering in the air onto where the enemy will be),
// and it beats a lit fuse by stomping the bomb while it can, waiting behind a wall that shields it,
// or running out of the blast's reach. With nothing to do about an enemy it has no plan.
class BotEnemyTactics {
  public:
    struct Plan {
        int horizontal = 0;
        bool jump = false;
        const char* reason = "";
    };

    // `jumpSpeed` is the ball's upward speed just after a jump.
    explicit BotEnemyTactics(float jumpSpeed) : jumpSpeed_(jumpSpeed) {}

    std::optional<Plan> Decide(engine::PhysicsWorld& world, engine::Rigidbody2D& ball, bool grounded) const;

  private:
    struct Seen {
        EnemyController* enemy = nullptr;
        engine::Vector2 at, velocity;
        float top = 0;  // the top of its collider
        bool bomb = false, lit = false;
        float blastRadius = 0;
    };

    // Seconds until the ball, now at height `y` going up at `vy`, comes down to `height`; none when it
    // never gets that high.
    std::optional<float> TimeToComeDownTo(float y, float vy, float height, float gravity) const;
    // Whether a solid element or terrain stands on the line between the ball and the enemy.
    bool WallBetween(engine::PhysicsWorld& world, engine::Vector2 ball, const Seen& enemy) const;
    bool ShieldedFrom(engine::PhysicsWorld& world, engine::Vector2 ball, const Seen& bomb) const;
    // Firm ground all the way from the ball to x, with nothing harmful on it: a gap or spikes come first.
    bool PathClear(engine::PhysicsWorld& world, engine::Vector2 ball, float x) const;
    Plan Steer(engine::Vector2 ball, engine::Vector2 velocity, const Seen& enemy, float timeLeft,
               const char* reason) const;

    float jumpSpeed_;
};

}  // namespace game

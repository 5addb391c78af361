#pragma once

#include <optional>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"

namespace engine {
class Component;
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace game {

class BossController;
class BotEnemyTactics;

// The machine player's fight against a boss. It hurts the boss only as a player may, by landing on it
// while it is stunned, and otherwise keeps out of harm's way: it jumps over the boss walking at it,
// jumps spears flying at it low, leaves every warned spot of the floor before the weapon strikes, and
// waits at a distance while the boss attacks. Once the boss is gone it has nothing to say, and the
// level bot rolls on to the finish gate.
class BotBoss {
  public:
    struct Plan {
        int horizontal = 0;
        bool jump = false;
        const char* reason = "";
    };

    // Looks for the boss of the scene; false when the level has none.
    bool Find(engine::Scene& scene);
    // `enemies` deals with the enemies a boss drops, when they come close.
    std::optional<Plan> Decide(engine::Scene& scene, engine::Rigidbody2D& ball, bool grounded,
                               const BotEnemyTactics* enemies = nullptr);

    // The floor stretches that a weapon is about to strike or is striking, as [from, to] in x.
    struct Danger {
        float from, to;
    };
    static std::vector<Danger> Dangers(engine::Scene& scene);
    // The x nearest to `x` within [min, max] that no danger covers, keeping `margin` from each.
    static float SafeX(float x, float min, float max, const std::vector<Danger>& dangers, float margin);

  private:
    BossController* Boss() const;

    engine::Handle<engine::Component> boss_;
    bool looked_ = false;
    float lastBossX_ = 0;
    bool seenBoss_ = false;
};

}  // namespace game

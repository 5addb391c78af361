#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/bot/BotEnemyTactics.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
class SignalBus;
}  // namespace engine

namespace game {

class BallRelativePosition;
class InputController;

// A machine player for the gameplay scene. It presses the same left, right and jump inputs the
// on-screen buttons press, deciding each physics step from what it sees ahead of the ball with
// physics queries: it rolls right, jumps walls, gaps and anything that would hurt it, waits at a gap
// it cannot jump until a moving platform comes within reach, rides the platform until firm ground is
// in reach, and when it makes no headway it tries jumping and backing off in turn. Enemies it lands on,
// and lit bombs it stomps, waits out behind a wall or runs from (BotEnemyTactics). Like the buttons, it
// announces each press of a direction or of jump.
class LevelBot : public engine::Component {
  public:
    // How far a jump carries the ball at rolling speed, with a margin (world units).
    static constexpr float JUMP_REACH = 4.5f;
    static constexpr float JUMP_RISE = 2.4f;

    // What the bot decided in its latest step, and why (for tracing a level it cannot win).
    struct Decision {
        int horizontal = 0;
        bool jump = false;
        const char* reason = "";
    };
    const Decision& decision() const { return decision_; }

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void FixedUpdate() override;

  private:
    enum class Ground { None, Firm, Carrier, Harmful };

    Decision Decide();
    // What stands under x within `depth` below `top`; `surface` gets the highest point found.
    Ground GroundAt(float x, float top, float depth, float* surface = nullptr) const;
    bool WallAhead(engine::Vector2 at, float distance) const;
    bool HarmAhead(engine::Vector2 at, float distance) const;
    // The nearest x past a gap, within reach, where the ball can land on firm ground.
    bool LandingInReach(engine::Vector2 at, bool carriersOnly) const;
    bool OnCarrier(engine::Vector2 at) const;

    InputController* input_ = nullptr;
    BallRelativePosition* sensing_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Rigidbody2D* ball_ = nullptr;
    engine::SignalBus* signalBus_ = nullptr;
    std::unique_ptr<BotEnemyTactics> enemies_;
    Decision decision_;

    // Headway watch: the farthest x reached and when.
    float bestX_ = -1e9f;
    float sinceBest_ = 0;
    int rescue_ = 0;
    float rescueLeft_ = 0;
};

}  // namespace game

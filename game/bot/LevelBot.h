#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/ControlMapping.h"
#include "engine/input/InputSource.h"
#include "engine/math/Math.h"
#include "game/bot/BotBoss.h"
#include "game/bot/BotBullets.h"
#include "game/bot/BotEnemyTactics.h"
#include "game/bot/BotLasers.h"
#include "game/bot/BotTimedHazards.h"

namespace engine {
class Collider2D;
class SignalBus;
class InputSystem;
class PhysicsWorld;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BallRelativePosition;

// A machine player for the gameplay scene. It holds the Left, Right and Jump controls as a player's
// keys would, through the input layer, so its run takes the player's path and records as a replay.
// It decides each physics step from what it sees ahead of the ball with physics queries and presses
// at the start of the next frame, as a player reacts to what was on screen: it rolls right, jumps
// walls, gaps and anything that would hurt it, waits at a gap it cannot jump until a moving platform
// comes within reach, rides the platform until firm ground is in reach, and when it makes no headway
// it tries jumping and backing off in turn. Enemies it lands on, and lit bombs it stomps, waits out
// behind a wall or runs from (BotEnemyTactics); presses and other hazards coming down across its way
// it waits out until they go back up (BotTimedHazards).
class LevelBot : public engine::Component, public engine::InputSource {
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
    void OnEnable() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void Feed(engine::InputSystem& input, const engine::Time& time) override;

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

    void Hold(engine::InputSystem& input, engine::Control control, bool held);

    engine::InputSystem* inputSystem_ = nullptr;
    std::array<bool, static_cast<std::size_t>(engine::Control::Count)> held_{};
    BallRelativePosition* sensing_ = nullptr;
    engine::SignalBus* bus_ = nullptr;
    int hurts_ = 0;
    engine::PhysicsWorld* world_ = nullptr;
    engine::Rigidbody2D* ball_ = nullptr;
    std::unique_ptr<BotEnemyTactics> enemies_;
    BotTimedHazards timed_;
    BotLasers lasers_;
    BotBullets bullets_;
    // How long the ball has waited at one laser: past a limit it stops counting as headway.
    float laserWait_ = 0;
    BotBoss boss_;
    Decision decision_;

    // Headway watch: the farthest x reached and when.
    float bestX_ = -1e9f;
    float sinceBest_ = 0;
    int rescue_ = 0;
    float rescueLeft_ = 0;
};

}  // namespace game

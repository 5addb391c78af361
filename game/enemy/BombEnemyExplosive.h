#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/enemy/BombEnemySettings.h"

namespace engine {
class ComponentRegistry;
class SignalBus;
class Transform;
}  // namespace engine

namespace game {

class Ball;
class BallRelativePosition;
class BombEnemy;
class BombRender;
class GameController;
class SoundManager;

// The bomb's fuse and blast. Every 0.1 s of game time an armed bomb looks for the ball; once it is
// near, the bomb turns angry and blows up `timeExplosive` seconds later unless it has been killed in
// the meantime. The blast swells the bomb, kills a ball in reach that no element shields, and removes
// the bomb when its "boom" ends. After a revive the bomb waits for the player's first input before it
// arms, so it never goes off at a ball that has not moved yet.
class BombEnemyExplosive : public engine::Component {
  public:
    static constexpr const char* ANIMATION_ANGRY_NAME = "angry";
    static constexpr const char* ANIMATION_BUMB_NAME = "boom";
    static constexpr std::uint32_t BALL_LAYER_MASK = 512;
    static constexpr std::uint32_t ELEMENT_LAYER_MASK = 2048;
    static constexpr float DEFAULT_RADIUS_EXPLOSIVE = 2.0f;
    static constexpr float CHECK_INTERVAL = 0.1f;
    static constexpr float SWELL_TIME = 0.5f;
    static constexpr int BLAST_ORDER = 5;

    static void Register(engine::ComponentRegistry& registry);

    BallRelativePosition* ballRelativePosition = nullptr;
    BombEnemySettings bombEnemySettings;
    GameController* gameController = nullptr;
    engine::Transform* _transform = nullptr;
    BombEnemy* bombEnemy = nullptr;
    BombRender* bombRender = nullptr;
    engine::SignalBus* signalBus = nullptr;
    float defautScale = 1;
    float scaleWhenExplosive = 1;
    float radiusExplosive = 0;
    int frontBallSortingLayer = 0;
    bool isStarGame = false;
    SoundManager* soundManager = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    // The bomb was killed: no more looking for the ball, and a lit fuse goes out.
    void Defuse();
    bool isLit() const { return lit_; }
    bool isExploding() const { return exploding_; }

  private:
    void Check();
    void Blast();
    void CancelCalls();
    // The ball within the blast radius that no solid element shields, if any.
    Ball* BallInReach() const;
    void OnInput();

    engine::TweenHandle checkCall_;
    engine::TweenHandle blastCall_;
    bool subscribed_ = false;
    bool defused_ = false;
    bool lit_ = false;
    bool exploding_ = false;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/elements/ISensorHandler.h"

namespace engine {
class Collider2D;
class SignalBus;
}  // namespace engine

namespace game {

class BallRelativePosition;
class EffectPool;
class GameController;
class Pool;
class SoundManager;
struct SignalAutoCollectCoin;

// A coin of the level: it rocks in place, tells the level controller it exists, and is picked up at
// the ball's first touch (worth REWARD coins). While the magnet works its "Sensor" child reaches out,
// and once the ball enters it the coin flies to the ball. A coin is taken once per build of the level;
// only DropCoinFromBoss puts a taken coin back in play.
class Coin : public engine::Component, public ISensorHandler {
  public:
    static constexpr float TIME_ROTATE = 1;
    static constexpr float DELTA_ROTATE = 30;
    static constexpr int REWARD = 50;
    // Units per second a pulled coin flies at.
    static constexpr float MOVE_SPEED = 20;
    static constexpr float DROP_TIME = 0.35f;
    static constexpr float MAX_ROCK_DELAY = 1.5f;
    static constexpr const char* SENSOR_NAME = "Sensor";
    // The child that rocks: the coin's picture. Its colliders are circles, so the coin itself can stay
    // still for the physics.
    static constexpr const char* ART_NAME = "Art";

    engine::Vector3 targetRotation;
    engine::Vector3 originPos;
    int indexInParent = 0;
    engine::ObjectHandle sensor;
    bool isMoveToBall = false;
    engine::Handle<Pool> coinEffectPool;
    GameController* gameController = nullptr;
    EffectPool* effectPool = nullptr;
    engine::SignalBus* signalBus = nullptr;
    BallRelativePosition* ballRelativePos = nullptr;
    SoundManager* soundManager = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Called by the sensor: the ball came within the magnet's reach.
    void HandleEvent() override;
    // Puts the coin at the boss and sends it home in DROP_TIME; it cannot be taken on the way.
    void DropCoinFromBoss(engine::Vector3 bossPosi);
    void OnAutoCollectCoin(const SignalAutoCollectCoin& signal);

    // Taken in this build of the level (and not dropped again since).
    bool IsTaken() const { return taken_; }
    // The rocking's wait before it starts, from the level and the coin's place in it, so a level
    // built again rocks the same way and runs repeat.
    static float RockDelay(int level, int indexInParent);

  private:
    void Collect(engine::GameObject& other);
    void PlayCollectSound();
    void WakeBall();
    void SetSensor(bool active);
    void Subscribe(bool subscribe);

    engine::Collider2D* collider_ = nullptr;
    engine::Transform* art_ = nullptr;
    engine::TweenHandle rock_;
    engine::TweenHandle drop_;
    bool taken_ = false;
    bool subscribed_ = false;
};

}  // namespace game

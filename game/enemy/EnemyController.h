#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Math.h"
#include "game/core/FSMSystem.h"
#include "game/elements/IChangeRenderLayer.h"

namespace engine {
class Collider2D;
class Renderer;
class Rigidbody2D;
class SignalBus;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class BallRelativePosition;
class EnemyDieState;
class EnemyFallFromSkyState;
class EnemyIdleState;
class EnemyMoveController;
class EnemyMoveState;
class IBallEffects;

// What every enemy shares: a state machine that sleeps until the ball comes near, moves by its kind's
// rule while it is near, dies when the ball lands on it, and falls in first when a boss drops it. The
// kinds answer the reward, the damage and the wake distance from their settings.
class EnemyController : public FSMSystem, public IChangeRenderLayer {
  public:
    static constexpr int ROOT_ORDER_LAYER = 0;
    static constexpr std::uint32_t BALL_LAYER_MASK = 512;
    static constexpr const char* DATA_BIDING_TAG = "DataBiding";

    EnemyController();
    ~EnemyController() override;

    std::unique_ptr<EnemyFallFromSkyState> fallState;
    std::unique_ptr<EnemyIdleState> idleState;
    std::unique_ptr<EnemyMoveState> moveState;
    std::unique_ptr<EnemyDieState> dieState;
    EnemyMoveController* moveController = nullptr;
    // From the level template; false: the enemy never wakes and never moves by itself.
    bool enableMove = true;
    engine::SignalBus* signalBus = nullptr;
    std::uint32_t ballLayer = BALL_LAYER_MASK;
    engine::Collider2D* _collider2D = nullptr;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    IBallEffects* ballEffectPool = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::Renderer* skeletonMeshRenderer = nullptr;
    int rootSortingLayer = 0;
    engine::Vector2 boxCastSize;
    float distanceTarget = 0.1f;
    engine::Transform* _transformCheckPosition = nullptr;
    bool isGenerateFromBoss = false;

    virtual int Reward() const = 0;
    virtual int Dame() const = 0;
    virtual float AwakeDistance() const = 0;
    virtual void SetUp();
    virtual void CheckAwake();
    virtual void CheckSleep();

    void Contructor(BallRelativePosition* ballRelativePosition, IBallEffects* ballEffectPool);
    void Inject(engine::DiContainer& container) override;
    // Every kind sets itself up and enters its first state here.
    void Start() override;

    void SetFirstState();
    void GenerateFromBoss() { isGenerateFromBoss = true; }
    void StopMove();
    void StartMove();
    void SetSortingLayer(int sortingLayerID, int orderLayer);

    // The ball has landed on the enemy: a box the size of the enemy, cast a little upwards, meets the
    // ball, and the ball's bottom is above the enemy's centre.
    bool IsBelowBall() const;
    bool IsBelowCollisionBall() const;
    bool IsKilledByBall() const { return IsBelowBall() && IsBelowCollisionBall(); }

    // The state machine stops for good: no state runs, so the enemy neither moves, sleeps, wakes nor
    // dies any more (a bomb once its blast begins).
    void StopStateMachine();
    bool IsDying() const;
    // Planar distance from the enemy to the ball (to the origin when there is no ball).
    float DistanceToBall() const;

    void ChangerRender(int sortingLayer, int sortingOrder) override;
    void ResetRender() override;

    // The die state tells the kind first, before it pays the reward (the bomb puts out its fuse).
    virtual void OnEnterDie() {}
};

}  // namespace game

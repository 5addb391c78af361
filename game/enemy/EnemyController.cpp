/*
 * Builds the enemy's states, caches its parts and starts the machine. Start must run SetUp before
 * SetFirstState, which picks from the states built there. CheckAwake and CheckSleep switch between
 * moving and idling by the distance to the ball, while two further tests tell whether the ball is
 * on top. Parts that are not found stay null, and the methods that use them test for it.
 */
#include "game/enemy/EnemyController.h"

#include <cmath>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/IBallEffects.h"
#include "game/elements/DameController.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/enemy/EnemyDieState.h"
#include "game/enemy/EnemyFallFromSkyState.h"
#include "game/enemy/EnemyIdleState.h"
#include "game/enemy/EnemyMoveController.h"
#include "game/enemy/EnemyMoveState.h"

namespace game {

EnemyController::EnemyController() = default;
// Defined here because the header only forward-declares the state types, and unique_ptr needs them
// complete to delete them.
EnemyController::~EnemyController() = default;

void EnemyController::Contructor(BallRelativePosition* ballRelativePosition_, IBallEffects* ballEffectPool_) {
    ballRelativePosition = ballRelativePosition_;
    ballEffectPool = ballEffectPool_;
}

void EnemyController::Inject(engine::DiContainer& container) {
    Contructor(container.TryResolve<BallRelativePosition>(), container.TryResolve<IBallEffects>());
}

void EnemyController::Start() {
    SetUp();
    SetFirstState();
}

void EnemyController::SetUp() {
    idleState = std::make_unique<EnemyIdleState>(*this);
    moveState = std::make_unique<EnemyMoveState>(*this);
    dieState = std::make_unique<EnemyDieState>(*this);
    // Dame() reads the kind's settings, so injection has to come before this call.
    if (auto* dame = gameObject().GetComponent<DameController>()) dame->SetDame(Dame());
    fallState = std::make_unique<EnemyFallFromSkyState>(*this);
    moveController = gameObject().GetComponent<EnemyMoveController>();
    _collider2D = gameObject().GetComponent<engine::Collider2D>();
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    skeletonAnimation = FindChildByTagHelper::FindComponentInChildWithTag<engine::SkeletonAnimation>(
        &gameObject(), DATA_BIDING_TAG);
    skeletonMeshRenderer =
        skeletonAnimation ? skeletonAnimation->gameObject().GetComponent<engine::Renderer>() : nullptr;
    // Remembered here so that ResetRender can undo a later layer change.
    rootSortingLayer = skeletonMeshRenderer ? skeletonMeshRenderer->sortingLayerID() : 0;
    // Measured once, so the cast in IsBelowBall does not follow a later change of size.
    boxCastSize = _collider2D ? _collider2D->bounds().size() : engine::Vector2{};
    distanceTarget = 0.1f;
    _transformCheckPosition = &transform();
}

void EnemyController::SetFirstState() {
    // GenerateFromBoss has to be called before Start; afterwards the fall state is no longer
    // chosen here.
    GotoState(isGenerateFromBoss ? static_cast<FSMState*>(fallState.get()) : idleState.get());
}

void EnemyController::StopMove() {
    if (_rigidbody2D) _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Static);
}

void EnemyController::StartMove() {
    if (_rigidbody2D) _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void EnemyController::SetSortingLayer(int sortingLayerID, int orderLayer) {
    if (!skeletonMeshRenderer) return;
    skeletonMeshRenderer->SetSortingLayerID(sortingLayerID);
    skeletonMeshRenderer->SetSortingOrder(orderLayer);
}

float EnemyController::DistanceToBall() const {
    const engine::Vector3 ball =
        ballRelativePosition ? ballRelativePosition->CurentPosition() : engine::Vector3{};
    const engine::Vector3 self = transform().position();
    // Depth is ignored: a ball 3 across and 4 up is 5 away.
    return std::hypot(ball.x - self.x, ball.y - self.y);
}

void EnemyController::CheckAwake() {
    // The boundary counts as awake: with a wake distance of 10, a ball exactly 10 away wakes the
    // enemy, and CheckSleep does not send it back to idle.
    if (isGenerateFromBoss || AwakeDistance() >= DistanceToBall()) GotoState(moveState.get());
}

void EnemyController::CheckSleep() {
    if (isGenerateFromBoss) return;
    if (AwakeDistance() < DistanceToBall()) GotoState(idleState.get());
}

bool EnemyController::IsBelowBall() const {
    if (!_transformCheckPosition) return false;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return false;
    const engine::Vector3 at = _transformCheckPosition->position();
    return static_cast<bool>(world->BoxCast({at.x, at.y}, boxCastSize,
                                            _transformCheckPosition->localRotation(), {0, 1}, distanceTarget,
                                            engine::ContactFilter2D::Layers(ballLayer, false)));
}

bool EnemyController::IsBelowCollisionBall() const {
    if (!_transformCheckPosition || !ballRelativePosition || !ballRelativePosition->GetBall()) return false;
    // This rules out a touch from the side: with the enemy at height 1.0, a ball bottom at 1.2
    // passes and one at 0.8 does not.
    return ballRelativePosition->Bounds().min().y > _transformCheckPosition->position().y;
}

void EnemyController::StopStateMachine() {
    GotoState(nullptr);
}

bool EnemyController::IsDying() const {
    // Before SetUp there is no die state, and without the first test a null current state would
    // compare equal to it.
    return dieState && currentState == dieState.get();
}

void EnemyController::ChangerRender(int sortingLayer, int sortingOrder) {
    SetSortingLayer(sortingLayer, sortingOrder);
}

void EnemyController::ResetRender() {
    // The layer returns to the one found in SetUp, but the order returns to 0 whatever it was
    // before.
    SetSortingLayer(rootSortingLayer, ROOT_ORDER_LAYER);
}

}  // namespace game

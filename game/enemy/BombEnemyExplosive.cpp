/*
 * Start finds the bomb's parts and arms the fuse, or leaves the arming to OnInput after a
 * checkpoint. Check reschedules itself until the ball is near, then lights the fuse and schedules
 * Blast. Blast stops the state machine, hits the ball that BallInReach returns, and removes the
 * object when the animation completes, or at once without one. The defused_ and lit_ flags end the
 * polling, and two tween handles let Defuse and OnDestroy cancel what is pending.
 */
#include "game/enemy/BombEnemyExplosive.h"

#include <cmath>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"
#include "game/ball/Ball.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/GameSignals.h"
#include "game/elements/SortingLayerLookup.h"
#include "game/enemy/BombEnemy.h"
#include "game/enemy/BombRender.h"
#include "game/level/GameController.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// The collider may sit on another object than the ball, so the owner of its attached body is tried
// second; null means no ball was found.
Ball* BallOf(engine::Collider2D& collider) {
    if (auto* ball = collider.gameObject().GetComponent<Ball>()) return ball;
    if (engine::Rigidbody2D* body = collider.attachedRigidbody())
        return body->gameObject().GetComponent<Ball>();
    return nullptr;
}

// Zero counts as positive, so the swell target in Blast is never multiplied down to zero.
float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

}  // namespace

void BombEnemyExplosive::Register(engine::ComponentRegistry& registry) {
    registry.Register<BombEnemyExplosive>("BombEnemyExplosive");
}

void BombEnemyExplosive::Inject(engine::DiContainer& container) {
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
    if (const auto* configured = container.TryResolve<BombEnemySettings>()) bombEnemySettings = *configured;
    signalBus = container.TryResolve<engine::SignalBus>();
    gameController = container.TryResolve<GameController>();
    soundManager = container.TryResolve<SoundManager>();
}

void BombEnemyExplosive::Start() {
    _transform = &transform();
    // A mirrored bomb is as big as an upright one.
    defautScale = std::fabs(transform().localScale().y);
    // The reach follows the bomb's size: a vertical scale of 0.5 with the default radius 2.2
    // reaches 1.1 units.
    radiusExplosive = defautScale * bombEnemySettings.radiusExplosive;
    scaleWhenExplosive = bombEnemySettings.radiusExplosive / DEFAULT_RADIUS_EXPLOSIVE;
    frontBallSortingLayer = SortingLayerId(runtime(), "FrontCharacter");
    bombEnemy = gameObject().GetComponent<BombEnemy>();
    if (engine::GameObject* display = gameObject().FindChild("DataBiding"))
        bombRender = display->GetComponent<BombRender>();
    // Outside a checkpoint start, or without a controller, the fuse is armed before the first
    // Check.
    if (!gameController || !gameController->IsCheckPoint()) isStarGame = true;
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<SignalJumpInput>(
            this, std::function<void(const SignalJumpInput&)>([this](const SignalJumpInput&) { OnInput(); }));
        signalBus->Subscribe<SignalMoveInput>(
            this, std::function<void(const SignalMoveInput&)>([this](const SignalMoveInput&) { OnInput(); }));
        subscribed_ = true;
    }
    Check();
}

void BombEnemyExplosive::OnDestroy() {
    CancelCalls();
    if (!subscribed_) return;
    subscribed_ = false;
    // The handlers capture this, so they must leave the bus before the component goes; a disposed
    // bus is not touched.
    if (signalBus && !signalBus->IsDisposed()) signalBus->UnsubscribeAll(this);
}

void BombEnemyExplosive::OnInput() {
    if (gameController && gameController->IsCheckPoint()) isStarGame = true;
}

void BombEnemyExplosive::CancelCalls() {
    checkCall_.Kill();
    blastCall_.Kill();
}

// The flag matters besides the cancelling: a Check or Blast that still runs afterwards returns
// early.
void BombEnemyExplosive::Defuse() {
    defused_ = true;
    CancelCalls();
}

void BombEnemyExplosive::Check() {
    if (defused_ || lit_) return;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    const engine::Vector3 at = transform().position();
    // An unarmed bomb, or one without a physics world, falls through and polls again after
    // CHECK_INTERVAL. This distance is used as configured, not multiplied by the bomb's scale.
    if (isStarGame && world &&
        world->OverlapCircle({at.x, at.y}, bombEnemySettings.distanceAwakeExplosive,
                             engine::ContactFilter2D::Layers(BALL_LAYER_MASK, false))) {
        lit_ = true;
        if (bombEnemy && bombEnemy->skeletonAnimation)
            bombEnemy->skeletonAnimation->SetAnimation(ANIMATION_ANGRY_NAME, true);
        // The ball leaving the circle does not put the fuse out; only Defuse or the component's
        // destruction cancels this call.
        blastCall_ = runtime().tweens().DelayedCall(Owner(), bombEnemySettings.timeExplosive,
                                                    engine::TimeKind::Game, [this] { Blast(); });
        return;
    }
    checkCall_ =
        runtime().tweens().DelayedCall(Owner(), CHECK_INTERVAL, engine::TimeKind::Game, [this] { Check(); });
}

Ball* BombEnemyExplosive::BallInReach() const {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return nullptr;
    const engine::Vector3 at3 = transform().position();
    const engine::Vector2 at{at3.x, at3.y};
    for (engine::Collider2D* collider : world->OverlapCircleAll(
             at, radiusExplosive, engine::ContactFilter2D::Layers(BALL_LAYER_MASK, false))) {
        Ball* ball = BallOf(*collider);
        if (!ball) continue;
        const engine::Vector3 b = ball->transform().position();
        const engine::Vector2 toBall{b.x - at.x, b.y - at.y};
        // The ray runs to the ball's position, not to the edge that the circle touched. At
        // distance 0 there is no direction to cast in, so the ball counts as unshielded.
        const float distance = toBall.Length();
        // Only solid elements shield the ball; a bush or a post is no wall.
        if (distance > 0 &&
            world->Raycast(at, toBall, distance, engine::ContactFilter2D::Layers(ELEMENT_LAYER_MASK, false)))
            continue;
        return ball;
    }
    return nullptr;
}

void BombEnemyExplosive::Blast() {
    if (defused_ || (bombEnemy && bombEnemy->IsDying())) {
        CancelCalls();
        return;
    }
    exploding_ = true;
    // From here on the bomb is no enemy any more: it can neither die, sleep nor wake.
    if (bombEnemy) bombEnemy->StopStateMachine();
    const engine::Vector2 scale = transform().localScale();
    // Keeping the signs keeps a mirrored bomb mirrored: with the default radius, a scale of (-1,
    // 1) goes to (-1.1, 1.1).
    engine::DoScale(runtime().tweens(), transform(),
                    engine::Vector2{Sign(scale.x) * scaleWhenExplosive, Sign(scale.y) * scaleWhenExplosive},
                    SWELL_TIME);
    if (bombEnemy) {
        bombEnemy->StopMove();
        if (bombEnemy->_collider2D) bombEnemy->_collider2D->SetEnabled(false);
        bombEnemy->SetSortingLayer(frontBallSortingLayer, BLAST_ORDER);
    }
    if (Ball* ball = BallInReach()) {
        ball->BallDame(bombEnemySettings.dameExplosive, transform().position().x, false);
        if (signalBus) signalBus->Fire(BallDie{});
    }
    engine::TrackEntryPtr entry;
    engine::SkeletonAnimation* figure = bombEnemy ? bombEnemy->skeletonAnimation : nullptr;
    if (figure && figure->HasAnimation(ANIMATION_BUMB_NAME))
        entry = figure->SetAnimation(ANIMATION_BUMB_NAME, false);
    engine::GameObject& object = gameObject();
    if (entry) {
        // The callback holds a handle instead of a reference, because the object may be gone
        // before the animation completes.
        engine::ObjectHandle self = object.Handle();
        entry->Complete.Add([self](engine::TrackEntry&) {
            engine::GameObject* done = self.Get();
            if (done && !done->IsDestroying()) done->runtime().Destroy(*done);
        });
    } else if (!object.IsDestroying()) {
        object.runtime().Destroy(object);
    }
    // A bomb without a BombRender is heard too; with one, the picture must be on screen.
    if (!bombRender || bombRender->isRender) {
        if (soundManager) soundManager->PlayEffect(soundManager->soundClips().BoombExplosion, 1.0f, false);
    }
    CancelCalls();
}

}  // namespace game

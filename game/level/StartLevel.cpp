/*
 * Starts a level at its marker: the ball is placed in Awake, then Start fills in the level label
 * and reports the marker as a checkpoint. It also listens for the finish gate signal, which
 * removes the marker. References come from Inject and may be null, so each step tests for what it
 * needs.
 */
#include "game/level/StartLevel.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/ball/BallMovement.h"
#include "game/level/GameController.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/progression/LevelConfig.h"
#include "game/level/LevelText.h"

namespace game {

void StartLevel::Register(engine::ComponentRegistry& registry) {
    registry.Register<StartLevel>("StartLevel");
}

void StartLevel::Inject(engine::DiContainer& container) {
    ballMovement = container.TryResolve<BallMovement>();
    signalBus = container.TryResolve<engine::SignalBus>();
    gameController = container.TryResolve<GameController>();
    levelConfig = container.TryResolve<LevelConfig>();
}

// Placing the ball depends on a GameController: if there is none, or it reports a checkpoint, the
// ball is not moved.
void StartLevel::Awake() {
    txtLevel = FindLevelText(gameObject());
    // A rebuild after a revive leaves the ball where the level controller puts it.
    if (gameController && !gameController->IsCheckPoint()) PlaceBall();
}

void StartLevel::PlaceBall() {
    if (!ballMovement) return;
    const engine::Vector3 at = transform().position();
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(runtime());
    if (!world) {
        // Nothing to stand on without physics; the ball simply starts at the marker.
        ballMovement->MoveToStartPoint(at.x, at.y);
        return;
    }
    // The ray goes straight down and looks at the terrain layer. From a marker at (3, 8), ground
    // at y = 2 is 6 units away and the ball starts at (3, 2). Ground at y = -3 is 11 units away,
    // past RAY_LENGTH, so the ball starts at (3, 8).
    engine::RaycastHit2D hit = world->Raycast({at.x, at.y}, {0, -1}, RAY_LENGTH,
                                              engine::ContactFilter2D::Layers(GameStatic::LAYER_TERRIAN, false));
    if (hit) {
        ballMovement->MoveToStartPoint(hit.point.x, hit.point.y);
        return;
    }
    // No ground within reach: start the ball at the marker and let it fall rather than leave it hanging.
    engine::Log::Warning("StartLevel '" + gameObject().name() + "' finds no terrain within " +
                         std::to_string(static_cast<int>(RAY_LENGTH)) + " units below it");
    ballMovement->MoveToStartPoint(at.x, at.y);
}

void StartLevel::Start() {
    // The flag prevents a second subscription and tells OnDestroy whether there is one to remove.
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<SignalControlFinishGate>(this, &StartLevel::OnControlFinishGate);
        subscribed_ = true;
    }
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(GameStatic::CUR_LEVEL));
    // Boss levels leave here, after the subscription and the label, so they miss only the
    // checkpoint report.
    if (levelConfig && levelConfig->IsBossLevel(GameStatic::CUR_LEVEL)) return;
    if (signalBus) signalBus->Fire(CheckPointActive(transform().position(), false));
}

void StartLevel::OnControlFinishGate(const SignalControlFinishGate& signal) {
    // Destroying the object leads to OnDestroy, which ends the subscription.
    if (signal.isClose) runtime().Destroy(gameObject());
}

void StartLevel::OnDestroy() {
    // The flag is set only with a non-null bus, so past this test signalBus can be used without a
    // null check.
    if (!subscribed_) return;
    subscribed_ = false;
    if (!signalBus->IsDisposed())
        signalBus->Unsubscribe<SignalControlFinishGate>(this, &StartLevel::OnControlFinishGate);
}

}  // namespace game

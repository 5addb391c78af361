/*
 * Runs a saw bar up and down without end and ties its motor sound to visibility. Inject collects
 * the services and the speed, then Start measures the travel and builds one looping sequence that
 * moves the bar and switches the disc's spin at each end. The sound runs apart from that sequence:
 * visibility, setting, disable and destroy events all go to the shared motor object, which decides
 * whether a loop plays.
 */
#include "game/mechanisms/saw/BarSawVerticalAuto.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/saw/BarSawVertical.h"
#include "game/mechanisms/saw/SawParts.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {
// Less travel than this is no travel: the bar stands.
constexpr float MIN_TRAVEL = 1e-3f;
}  // namespace

void BarSawVerticalAuto::Register(engine::ComponentRegistry& registry) {
    registry.Register<BarSawVerticalAuto>("BarSawVerticalAuto");
}

void BarSawVerticalAuto::Inject(engine::DiContainer& container) {
    // Kept for OnDestroy, which has to know whether the container has been disposed of.
    container_ = &container;
    soundManager = container.TryResolve<SoundManager>();
    signalBus = container.TryResolve<engine::SignalBus>();
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void BarSawVerticalAuto::Start() {
    // Subscribing comes before the early returns below, so a bar that cannot move still follows
    // the sound setting.
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<SignalChangeSetting>(this, &BarSawVerticalAuto::OnChangeSetting);
        subscribed_ = true;
    }
    const std::string name = "BarSawVerticalAuto '" + gameObject().name() + "'";
    if (engine::GameObject* bar = gameObject().FindChild(BarSawVertical::BAR_NAME)) {
        tfBarsaw = &bar->transform();
        barSaw = bar->GetComponent<BarSaw>();
    }
    if (!tfBarsaw) {
        engine::Log::Error(name + " has no child BarSaw");
        return;
    }
    currentPosY = tfBarsaw->position().y;
    engine::Transform* target = FindTargetMarker(gameObject(), BarSawVertical::TARGET_TAG);
    posYTargetMove = target ? target->position().y : currentPosY;
    distance = std::fabs(currentPosY - posYTargetMove);
    // A bar at or above its marker goes out with spin 1, one below it with -1; the way back uses
    // the opposite.
    velocityToTarget = currentPosY >= posYTargetMove ? 1 : -1;
    FitRail(gameObject(), currentPosY, posYTargetMove);
    // A missing marker ends up here too, since the target was then set to the bar's own height.
    // The negated comparison also catches a speed that is not a number.
    if (distance < MIN_TRAVEL || !(setting.speedMove > 0)) {
        // A cycle of no length would repeat every frame; a bar with nowhere to go just stands.
        engine::Log::Warning(
            name + (target ? " has no travel to its TargetMove marker" : " has no TargetMove marker") +
            "; it stands still");
        return;
    }
    // A distance of 4 at speed 2 gives 2 seconds each way, 4 for the cycle.
    timeMove = distance / setting.speedMove;
    auto& tweens = runtime().tweens();
    engine::Transform& bar = *tfBarsaw;
    BarSaw* saw = barSaw;
    const int out = velocityToTarget;
    auto there = engine::DoMoveY(tweens, bar, posYTargetMove, timeMove).SetEase(engine::Ease::Linear);
    auto back = engine::DoMoveY(tweens, bar, currentPosY, timeMove).SetEase(engine::Ease::Linear);
    // Each callback sits just before the move it belongs to, so the disc has turned round by the
    // time the bar does. The cycle ends at currentPosY, which lets Restart begin again without a
    // jump.
    cycle_ = tweens.Sequence()
                 .AppendCallback([saw, out] {
                     if (saw) saw->SetSawRotate(out);
                 })
                 .Append(there)
                 .AppendCallback([saw, out] {
                     if (saw) saw->SetSawRotate(-out);
                 })
                 .Append(back)
                 .AppendCallback([saw] {
                     if (saw) saw->SetSawStop();
                 })
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetOwner(Owner());
}

void BarSawVerticalAuto::OnBecameVisible() {
    motor.SetVisible(true, soundManager, soundManager ? soundManager->soundClips().XeLenXuong : nullptr);
}

// The null clip does no harm: going invisible only releases the player already held.
void BarSawVerticalAuto::OnBecameInvisible() {
    motor.SetVisible(false, soundManager, nullptr);
}

void BarSawVerticalAuto::OnChangeSetting(const SignalChangeSetting& signal) {
    motor.OnChangeSetting(signal, soundManager,
                          soundManager ? soundManager->soundClips().XeLenXuong : nullptr);
}

// Going through SetVisible also clears isRender, so turning SOUND on later does not start the loop
// for a disabled bar.
void BarSawVerticalAuto::OnDisable() {
    motor.SetVisible(false, soundManager, nullptr);
}

// The motor is released before the checks, so its player goes back even if the bar never
// subscribed. The container is asked before the bus, so the bus pointer is not used once the
// container reports it is disposed.
void BarSawVerticalAuto::OnDestroy() {
    motor.Release();
    if (!subscribed_ || !signalBus || !container_ || container_->IsDisposed() || signalBus->IsDisposed())
        return;
    signalBus->Unsubscribe<SignalChangeSetting>(this, &BarSawVerticalAuto::OnChangeSetting);
    subscribed_ = false;
}

}  // namespace game

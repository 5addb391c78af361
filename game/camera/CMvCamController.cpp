/*
 * Turns zoom requests and bus signals into changes of one virtual camera's size, noise amplitude
 * and position. Inject and Awake gather the bus, the setting and the camera and work out how long
 * a zoom lasts; Start then subscribes, and OnDestroy takes the subscriptions back. A zoom is
 * announced on the bus and then tweened, its steps going through SetOrthographicSize so that
 * currentSize and the camera stay equal. The signal handlers store the shake strength and a
 * pending cut, and LateUpdate applies both.
 */
#include "game/camera/CMvCamController.h"

#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"
#include "game/camera/MotionComfort.h"
#include "game/core/GameSignals.h"
#include "game/core/SettingsFile.h"

namespace game {

void CMvCamController::Register(engine::ComponentRegistry& registry) {
    registry.Register<CMvCamController>("CMvCamController");
}

void CMvCamController::ReadSetting(SettingsFile& file, Setting& out) {
    const nlohmann::json* group = file.Object(file.root(), "", "cameraSetting");
    if (!group) return;
    const nlohmann::json* record = file.Object(*group, "cameraSetting", "settingMove");
    if (!record) return;
    // Reading goes into a copy, so a refused speed leaves the caller's setting as it was.
    Setting read = out;
    file.Read(*record, "cameraSetting.settingMove", "speedZoom", read.speedZoom);
    // The negated test also refuses NaN, which `speedZoom <= 0` would let through.
    if (!(read.speedZoom > 0)) {
        file.AddError("cameraSetting.settingMove.speedZoom", "must be above 0");
        return;
    }
    out = read;
}

// Searches root by root and returns the first match; null means the scene has none.
CMvCamController* CMvCamController::FindIn(engine::Scene& scene) {
    for (const auto& root : scene.roots())
        if (auto* found = root->GetComponentInChildren<CMvCamController>(true)) return found;
    return nullptr;
}

engine::Handle<CMvCamController> CMvCamController::HandleIn(engine::Scene& scene) {
    CMvCamController* found = FindIn(scene);
    return found ? engine::Handle<CMvCamController>(found, found->gameObject().Life())
                 : engine::Handle<CMvCamController>();
}

void CMvCamController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    // Without a configured Setting the default speed of 1 stays. Awake divides by this speed, so
    // it has to be in place before then.
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
    comfort = container.TryResolve<MotionComfort>();
}

void CMvCamController::Awake() {
    if (setting.speedZoom > 0) {
        // Speed 1 gives a zoom of 2 seconds, speed 4 one of half a second.
        timeZoom = MIN_TIME_ZONE / setting.speedZoom;
    } else {
        // Dividing by it would make every zoom endless; a zoom then happens at once.
        engine::Log::Error("CMvCamController: speedZoom must be above 0, got " +
                           std::to_string(setting.speedZoom));
        timeZoom = 0;
    }
    virtualCamera = gameObject().GetComponent<engine::VirtualCamera>();
    if (!virtualCamera)
        engine::Log::Error("CMvCamController on '" + gameObject().name() + "' has no VirtualCamera");
    // The size the camera has at this moment becomes the default that ZoomIn returns to; 5.4
    // stands in when there is no camera.
    currentSize = defautSize_ = virtualCamera ? virtualCamera->orthographicSize : 5.4f;
    confiner = gameObject().GetComponent<engine::CameraConfiner2D>();
}

void CMvCamController::Start() {
    // The flag keeps a second call from subscribing the handlers twice, and tells OnDestroy
    // whether there is anything to undo.
    if (!signalBus || subscribed_) return;
    signalBus->Subscribe<SignalShakeCamera>(this, &CMvCamController::OnShake);
    signalBus->Subscribe<BallRevived>(this, &CMvCamController::OnBallRevived);
    subscribed_ = true;
}

void CMvCamController::OnDestroy() {
    if (!subscribed_ || !signalBus || signalBus->IsDisposed()) return;
    signalBus->Unsubscribe<SignalShakeCamera>(this, &CMvCamController::OnShake);
    signalBus->Unsubscribe<BallRevived>(this, &CMvCamController::OnBallRevived);
    subscribed_ = false;
}

void CMvCamController::ZoomOut(float targetOut) {
    // Carries the same target and duration as the tween below, so the background camera can zoom
    // in step with this one.
    if (signalBus) signalBus->Fire(ZoomCameraSignal(targetOut, timeZoom));
    // Two tweens writing currentSize would fight over the view. The new one starts from the size
    // the old one had reached, so an interrupted zoom doesn't jump.
    zoomTween_.Kill();
    zoomTween_ = runtime()
                     .tweens()
                     .To<float>([this] { return currentSize; },
                                [this](float size) { SetOrthographicSize(size); }, targetOut, timeZoom)
                     .SetEase(engine::Ease::Linear)
                     .SetOwner(Owner());
}

void CMvCamController::ZoomIn() {
    ZoomOut(defautSize_);
}

void CMvCamController::SetOrthographicSize(float size) {
    currentSize = size;
    if (virtualCamera) virtualCamera->orthographicSize = size;
}

engine::Vector2 CMvCamController::ScreenSize() const {
    if (auto* cameras = runtime().FindSystem<engine::CameraSystem>()) return cameras->screenSize();
    return engine::CameraSystem::DEFAULT_SCREEN;
}

float CMvCamController::WidthOf(float size) const {
    engine::Vector2 screen = ScreenSize();
    // Size 5.4 on a 1920x1080 screen is 10.8 units high, so 10.8 / 1080 x 1920 = 19.2 units wide.
    return size * 2 / screen.y * screen.x;
}

std::pair<float, float> CMvCamController::ScaleSizeWithDeFault() const {
    engine::Vector2 screen = ScreenSize();
    return {screen.x / screen.y, DEFAUT_WIDTH / DEFAUT_HEIGHT};
}

void CMvCamController::OnShake(const SignalShakeCamera& signal) {
    if (!virtualCamera) return;
    // A new shake replaces the strength of a running one; they don't add up.
    shakeIntensity_ = signal.intensity;
    ApplyShake();
    // Each shake ends with its own timer, so the first of two overlapping shakes to run out stills
    // the view.
    runtime()
        .tweens()
        .DelayedCall(Owner(), signal.time, engine::TimeKind::Real, [this] {
            shakeIntensity_ = 0;
            ApplyShake();
        });
}

void CMvCamController::ApplyShake() {
    if (virtualCamera)
        virtualCamera->noiseAmplitude = shakeIntensity_ * (comfort ? comfort->ShakeScale() : 1.0f);
}

void CMvCamController::OnBallRevived() {
    ZoomIn();
    cutToTarget_ = true;
}

// The revived ball is put back at its checkpoint while the signal is handled, so by now it is there.
// The view cuts to it rather than sweeping back across the level: a sweep would drag the left wall
// over the ball and shove it off its checkpoint.
void CMvCamController::LateUpdate() {
    ApplyShake();
    if (!cutToTarget_) return;
    // Cleared before the checks below, so a cut that finds no camera or no target is dropped
    // rather than tried again next frame.
    cutToTarget_ = false;
    if (!virtualCamera) return;
    if (engine::GameObject* target = virtualCamera->follow.Get())
        virtualCamera->ForceCameraPosition(target->transform().position().XY() + virtualCamera->followOffset);
}

}  // namespace game

/*
 * Runs a cut scene as an exchange with the main camera over the signal bus. CutSceneEvent switches
 * the end camera on, starts the main camera's trip and puts the ball to sleep. The CutScene
 * signals then drive the rest: Target starts the wait before the end camera goes off, and Back
 * wakes the ball and retires the controller. SetUp prepares all of this once, from Start or from
 * whichever public call comes first.
 */
#include "game/camera/CutSceneController.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "game/ball/BallMovement.h"
#include "game/ball/BallRelativePosition.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/MainCamera.h"
#include "game/core/GameSignals.h"

namespace game {

namespace {
// The end camera outranks the follow camera while it is on.
constexpr int END_CAMERA_PRIORITY = 10;
}  // namespace

void CutSceneController::Register(engine::ComponentRegistry& registry) {
    registry.Register<CutSceneController>("CutSceneController");
}

void CutSceneController::Inject(engine::DiContainer& container) {
    container_ = &container;
    signalBus = container.TryResolve<engine::SignalBus>();
    ballMovement = container.TryResolve<BallMovement>();
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void CutSceneController::Start() {
    SetUp();
}

bool CutSceneController::SetUp() {
    // Later calls only repeat the first outcome. The flag is set before the work, so a set-up that
    // found no end camera isn't tried again.
    if (setUp_) return end != nullptr;
    setUp_ = true;
    const std::string name = "CutSceneController '" + gameObject().name() + "'";
    if (transform().childCount() == 0) {
        engine::Log::Error(name + " has no end camera: give it an EndCamera marker");
    } else {
        end = &transform().GetChild(0)->gameObject();
        // Off until the cut scene begins, since its higher priority would otherwise take the view
        // at once.
        end->SetActive(false);
        endCamera = end->GetComponent<engine::VirtualCamera>();
        if (!endCamera) endCamera = &end->AddComponent<engine::VirtualCamera>();
        endCamera->SetPriority(END_CAMERA_PRIORITY);
    }
    if (!mvCam) mvCam = CMvCamController::FindIn(gameObject().scene());
    // The end camera takes the follow camera's default size, so both show the same stretch of
    // level.
    const float size = mvCam ? mvCam->defautSize() : (endCamera ? endCamera->orthographicSize : 0);
    if (!mvCam) engine::Log::Warning(name + " finds no follow camera; the end camera keeps its own size");
    float aspect = engine::CameraSystem::DEFAULT_SCREEN.x / engine::CameraSystem::DEFAULT_SCREEN.y;
    if (auto* cameras = runtime().FindSystem<engine::CameraSystem>()) aspect = cameras->aspect();
    if (endCamera) endCamera->orthographicSize = size;
    // The orthographic size is half the view's height, so aspect x size is half its width: aspect
    // 2 and size 5 give 10.
    halfPastEndCamera = aspect * size;
    if (!mainCamera) mainCamera = MainCamera::FindIn(gameObject().scene());
    if (!mainCamera) engine::Log::Error(name + " finds no MainCamera on the main camera: it cannot play");
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<CutScene>(this, &CutSceneController::OnCutScene);
        subscribed_ = true;
    }
    return end != nullptr;
}

void CutSceneController::OnDestroy() {
    // The bus was resolved from the container, so the container is asked first; once that is
    // disposed, the bus pointer isn't touched.
    if (!subscribed_ || !signalBus || !container_ || container_->IsDisposed() || signalBus->IsDisposed())
        return;
    signalBus->Unsubscribe<CutScene>(this, &CutSceneController::OnCutScene);
    subscribed_ = false;
}

bool CutSceneController::BallOutEndCamera() {
    if (!SetUp() || !ballRelativePosition) return false;
    const engine::Vector3 place = end->transform().position();
    const engine::Vector3 ball = ballRelativePosition->CurentPosition();
    const engine::Vector2 gap{place.x - ball.x, place.y - ball.y};
    // A straight-line distance in x and y, with depth ignored. With a half width of 10, a ball 11
    // units straight above the place counts as out too.
    return gap.Length() > halfPastEndCamera;
}

void CutSceneController::CutSceneEvent() {
    // This class never clears isCutScene, which is what limits a controller to one showing.
    if (!SetUp() || isCutScene) return;
    if (!mainCamera) return;
    end->SetActive(true);
    isCutScene = true;
    // Set before the main camera starts, so a CutScene signal fired during that call would already
    // be accepted.
    playing_ = true;
    mainCamera->CutSceneStart(end->transform().position());
    if (ballMovement) ballMovement->Sleep();
}

void CutSceneController::OnCutScene(const CutScene& signal) {
    // The signal reaches all subscribed controllers on the bus; only the one whose trip is under
    // way may act on it.
    if (!playing_ || gameObject().IsDestroying()) return;
    switch (signal.cutSceneState) {
        case CutSceneState::Target:
            // The wait runs on game time. When the end camera goes off, the follow camera has the
            // view again.
            runtime().tweens().DelayedCall(Owner(), setting.timeDelay, engine::TimeKind::Game,
                                           [this] { SwitchEndOff(); });
            break;
        case CutSceneState::Back:
            playing_ = false;
            // After a revive the main camera has already ended the trip and the ball is placed anew:
            // it must not be woken with the velocity it had when it froze.
            if (mainCamera && mainCamera->currentCutSceneState == CutSceneState::Back) {
                mainCamera->ResetState();
                // Undoes the Sleep from CutSceneEvent.
                if (ballMovement) ballMovement->Awake();
            }
            if (setting.timeReset > 0) {
                runtime().tweens().DelayedCall(Owner(), setting.timeReset, engine::TimeKind::Game,
                                               [this] { SwitchEndOff(); });
            } else {
                // The default timeReset of 0 ends here: the whole object goes off, its end camera
                // child included.
                gameObject().SetActive(false);
            }
            break;
        default:
            break;
    }
}

void CutSceneController::SwitchEndOff() {
    if (end) end->SetActive(false);
}

}  // namespace game

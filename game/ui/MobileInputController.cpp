#include "game/ui/MobileInputController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/core/InputController.h"

namespace game {

namespace {

// The logical control of the keyboard and pad that drives a button, if any.
bool ControlOf(MobileInputController::MobileButton type, engine::Control& out) {
    switch (type) {
        case MobileInputController::MobileButton::Left:
            out = engine::Control::Left;
            return true;
        case MobileInputController::MobileButton::Right:
            out = engine::Control::Right;
            return true;
        case MobileInputController::MobileButton::Jump:
            out = engine::Control::Jump;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsReachable(const engine::Component& control) {
    auto* ui = control.runtime().FindSystem<engine::UiSystem>();
    auto* rect = control.gameObject().GetComponent<engine::RectTransform>();
    if (!ui || !rect) return true;
    engine::UiRect r = rect->ScreenBounds();
    engine::Graphic* hit = ui->Raycast({r.x + r.width / 2, r.y + r.height / 2});
    for (engine::GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        if (o == &control.gameObject()) return true;
    return false;
}

void MobileInputController::Register(engine::ComponentRegistry& registry) {
    registry.Register<MobileInputController>("MobileInputController")
        .Enum("mobileType", &MobileInputController::mobileType,
              {{"Left", MobileButton::Left},
               {"Right", MobileButton::Right},
               {"Jump", MobileButton::Jump},
               {"Skip", MobileButton::Skip},
               {"Return", MobileButton::Return}});
}

void MobileInputController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    input = container.TryResolve<InputController>();
}

void MobileInputController::OnEnable() {
    inputSystem_ = runtime().FindSystem<engine::InputSystem>();
    if (!inputSystem_) return;
    engine::Control control;
    if (ControlOf(mobileType, control)) {
        controlListener_ =
            inputSystem_->keys().AddControlListener([this, control](engine::Control c, bool down) {
                // Listeners are called from a copy of the list, so one removed meanwhile may still be told.
                if (c != control || !inputSystem_) return;
                if (!down)
                    Let(KEYS_SOURCE);
                else if (IsReachable(*this))
                    Hold(KEYS_SOURCE);
            });
        // A key already down when the control appears counts as held, as a finger resting on it would.
        if (inputSystem_->keys().IsHeld(control) && IsReachable(*this)) Hold(KEYS_SOURCE);
    }
    pauseListener_ = inputSystem_->AddPauseListener([this](bool paused) {
        if (inputSystem_) OnApplicationPause(paused);
    });
}

void MobileInputController::OnDisable() {
    if (inputSystem_) {
        inputSystem_->keys().RemoveControlListener(controlListener_);
        inputSystem_->RemovePauseListener(pauseListener_);
    }
    controlListener_ = pauseListener_ = -1;
    inputSystem_ = nullptr;
    // A hidden button must not leave the ball rolling.
    LetAll();
}

engine::UiEventSystem* MobileInputController::Events() const {
    auto* ui = runtime().FindSystem<engine::UiSystem>();
    return ui ? &ui->events() : nullptr;
}

void MobileInputController::Update() {
    // The mouse hovers rather than lifts, so a press that ended elsewhere is not reported here: let go
    // of it once the mouse is no longer pressed.
    if (std::find(holders_.begin(), holders_.end(), engine::MOUSE_POINTER_ID) == holders_.end()) return;
    engine::UiEventSystem* events = Events();
    if (!events || !events->IsPointerPressed(engine::MOUSE_POINTER_ID)) Let(engine::MOUSE_POINTER_ID);
}

void MobileInputController::OnPointerEnter(const engine::PointerEventData& data) {
    // A phone has no hover: the mouse only touches a button while its button is down.
    if (!data.isTouch && !(data.eventSystem && data.eventSystem->IsPointerPressed(data.pointerId))) return;
    Hold(data.pointerId);
}

void MobileInputController::OnPointerExit(const engine::PointerEventData& data) {
    Let(data.pointerId);
}

void MobileInputController::OnPointerDown(const engine::PointerEventData& data) {
    if (isPausedGame) isPausedGame = false;
    // Also covers a press that was not preceded by an entry (after the application came back, or a
    // mouse that was already over the button).
    Hold(data.pointerId);
    if (mobileType == MobileButton::Skip || mobileType == MobileButton::Return) PressDeveloperButton();
}

void MobileInputController::OnPointerUp(const engine::PointerEventData& data) {
    // A lifted finger also exits; a released mouse does not, so it lets go here.
    if (!data.isTouch) Let(data.pointerId);
}

void MobileInputController::OnApplicationPause(bool paused) {
    LetAll();
    if (paused) isPausedGame = true;
}

void MobileInputController::Hold(int source) {
    if (std::find(holders_.begin(), holders_.end(), source) != holders_.end()) return;
    if (source != KEYS_SOURCE) onPointerUse.Invoke();
    holders_.push_back(source);
    if (holders_.size() == 1) Select();
}

void MobileInputController::Let(int source) {
    auto it = std::find(holders_.begin(), holders_.end(), source);
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) Deselect();
}

void MobileInputController::LetAll() {
    if (holders_.empty()) return;
    holders_.clear();
    Deselect();
}

void MobileInputController::Select() {
    switch (mobileType) {
        case MobileButton::Left:
        case MobileButton::Right: {
            int director = mobileType == MobileButton::Left ? -1 : 1;
            if (input) input->x = director;
            if (signalBus) signalBus->Fire(SignalMoveInput(director));
            break;
        }
        case MobileButton::Jump:
            if (input) input->y = 1;
            if (signalBus) signalBus->Fire(SignalJumpInput(1));
            break;
        default:
            break;
    }
    onHeldChanged.Invoke(true);
}

void MobileInputController::Deselect() {
    switch (mobileType) {
        case MobileButton::Left:
        case MobileButton::Right:
            // Only while the direction is still this button's: letting go of Left after Right took over
            // (two fingers, or keys rolled from one to the other) must not stop the ball.
            if (input && input->x == (mobileType == MobileButton::Left ? -1 : 1)) input->x = 0;
            break;
        case MobileButton::Jump:
            if (input) input->y = 0;
            break;
        default:
            break;
    }
    onHeldChanged.Invoke(false);
}

void MobileInputController::PressDeveloperButton() {
    int level = GameStatic::CUR_LEVEL + (mobileType == MobileButton::Skip ? 1 : -1);
    if (level > GameStatic::MAX_LEVEL) level = GameStatic::START_LEVEL;
    if (level <= 0) level = GameStatic::MAX_LEVEL;
    GameStatic::CUR_LEVEL = level;
    using Scene = GameStatic::SCENE_NAME;
    if (signalBus) signalBus->Fire(SignalTransferScene(Scene::SampleScene, Scene::SampleScene));
}

}  // namespace game

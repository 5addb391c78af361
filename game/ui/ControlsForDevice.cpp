#include "game/ui/ControlsForDevice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/MobileInputController.h"

namespace game {

namespace {

// A control went down: by a key when one of its keys is held (or a replay or the bot holds it as
// keys), otherwise by a pad.
InputDevice DeviceOf(const engine::InputState& keys, engine::Control control) {
    return keys.HeldByKeys(control) ? InputDevice::Keys : InputDevice::Pad;
}

}  // namespace

void ControlsForDevice::OnEnable() {
    Apply();
    for (MobileInputController* button : buttons) {
        if (!button) continue;
        int id = button->onPointerUse.AddListener([this] { Use(InputDevice::Touch); });
        pointerListeners_.push_back({{button, button->gameObject().Life()}, id});
    }
    inputSystem_ = runtime().FindSystem<engine::InputSystem>();
    if (!inputSystem_) return;
    controlListener_ = inputSystem_->keys().AddControlListener([this](engine::Control control, bool down) {
        if (down && inputSystem_) Use(DeviceOf(inputSystem_->keys(), control));
    });
}

void ControlsForDevice::OnDisable() {
    if (inputSystem_) inputSystem_->keys().RemoveControlListener(controlListener_);
    inputSystem_ = nullptr;
    controlListener_ = -1;
    for (auto& [button, id] : pointerListeners_)
        if (MobileInputController* b = button.Get()) b->onPointerUse.RemoveListener(id);
    pointerListeners_.clear();
}

void ControlsForDevice::OnDestroy() {
    OnDisable();
}

void ControlsForDevice::OnPointerDown(const engine::PointerEventData&) {
    Use(InputDevice::Touch);
}

void ControlsForDevice::Use(InputDevice used) {
    if (used == device) return;
    device = used;
    Apply();
    onDeviceChanged.Invoke(device);
}

bool ControlsForDevice::controlsShown() const {
    const engine::CanvasGroup* group = controls.Get();
    return group && group->alpha > 0;
}

void ControlsForDevice::Apply() {
    // Hidden by alpha alone: the buttons keep taking touches and keys where they stand.
    if (engine::CanvasGroup* group = controls.Get())
        group->alpha = device == InputDevice::Touch ? 1.0f : 0.0f;
    for (Variants& hint : hints) {
        if (auto* o = hint.touch.Get()) o->SetActive(device == InputDevice::Touch);
        if (auto* o = hint.keys.Get()) o->SetActive(device == InputDevice::Keys);
        if (auto* o = hint.pad.Get()) o->SetActive(device == InputDevice::Pad);
    }
}

}  // namespace game

/*
 * Switches an on-screen control between its idle and held look. OnEnable looks for a
 * MobileInputController on the same object: if there is one, its hold events drive Show and the
 * pointer handlers do nothing; if not, the pointer handlers drive it. A pause clears the held look
 * in both cases, and OnDisable removes the listeners.
 */
#include "game/ui/BtnMoveControlUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ui/MobileInputController.h"

namespace game {

void BtnMoveControlUI::Register(engine::ComponentRegistry& registry) {
    registry.Register<BtnMoveControlUI>("BtnMoveControlUI")
        .Ref("targetImg", &BtnMoveControlUI::targetImg)
        .Field("normalColor", &BtnMoveControlUI::normalColor)
        .Field("selectedColor", &BtnMoveControlUI::selectedColor)
        .Ref("buttonImage", &BtnMoveControlUI::buttonImage);
}

void BtnMoveControlUI::Awake() {
    // Without an assigned buttonImage the object's own image serves as the touch area, which Show
    // compares with the picture and OnApplicationPause switches.
    if (!buttonImage)
        if (auto* own = gameObject().GetComponent<engine::Image>()) buttonImage = {own, gameObject().Life()};
    Show(false);
}

void BtnMoveControlUI::OnEnable() {
    control_ = gameObject().GetComponent<MobileInputController>();
    if (control_) heldListener_ = control_->onHeldChanged.AddListener([this](bool held) { Show(held); });
    inputSystem_ = runtime().FindSystem<engine::InputSystem>();
    if (inputSystem_)
        pauseListener_ = inputSystem_->AddPauseListener([this](bool p) {
            // OnDisable clears inputSystem_, so a pause call that still arrives after it is
            // ignored.
            if (inputSystem_) OnApplicationPause(p);
        });
}

void BtnMoveControlUI::OnDisable() {
    if (control_) control_->onHeldChanged.RemoveListener(heldListener_);
    if (inputSystem_) inputSystem_->RemovePauseListener(pauseListener_);
    control_ = nullptr;
    inputSystem_ = nullptr;
    Show(false);
}

void BtnMoveControlUI::OnPointerEnter(const engine::PointerEventData& data) {
    if (control_) return;
    // No hover on a phone: the mouse lights the button only while pressed.
    if (data.isTouch || (data.eventSystem && data.eventSystem->IsPointerPressed(data.pointerId))) Show(true);
}

void BtnMoveControlUI::OnPointerExit(const engine::PointerEventData&) {
    if (!control_) Show(false);
}

void BtnMoveControlUI::OnPointerDown(const engine::PointerEventData&) {
    if (!control_) Show(true);
}

void BtnMoveControlUI::OnPointerUp(const engine::PointerEventData&) {
    if (!control_) Show(false);
}

// While paused the touch area takes no pointer hits. The look goes idle on both pause and resume,
// since the release of a finger held at that moment may not arrive.
void BtnMoveControlUI::OnApplicationPause(bool paused) {
    if (auto* image = buttonImage.Get()) image->raycastTarget = !paused;
    Show(false);
}

void BtnMoveControlUI::Show(bool selected) {
    selected_ = selected;
    auto* image = targetImg.Get();
    if (!image) return;
    // With the default colours the alpha goes from 150/255, about 0.59, to 1 when held.
    image->color = selected ? selectedColor : normalColor;
    // Only a picture apart from the touch area is pressed in: shrinking the area itself would slip a
    // finger at its edge off and on again every frame.
    if (buttonImage.Get() == image) return;
    float scale = selected ? PRESSED_SCALE : 1.0f;
    image->transform().SetLocalScale({scale, scale});
}

}  // namespace game

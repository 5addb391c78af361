/*
 * Gives the pause button two triggers, the Button's click and the Pause control, which meet in the
 * inherited OnPointerClick. Both listeners live from OnEnable to OnDisable; without a Button on
 * the object only the control works.
 */
#include "game/ui/BtnPauseGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/ui/MobileInputController.h"

namespace game {

void BtnPauseGame::Register(engine::ComponentRegistry& registry) {
    registry.Register<BtnPauseGame>("BtnPauseGame");
}

void BtnPauseGame::OnEnable() {
    button_ = gameObject().GetComponent<engine::Button>();
    if (button_) clickListener_ = button_->onClick.AddListener([this] { OnPointerClick(); });
    inputSystem_ = runtime().FindSystem<engine::InputSystem>();
    if (inputSystem_)
        controlListener_ = inputSystem_->keys().AddControlListener([this](engine::Control c, bool down) {
            // Acts on the press, not the release. A key has no pointer hit test, so whether the
            // button can be reached is asked here.
            if (c == engine::Control::Pause && down && inputSystem_ && IsReachable(*this)) OnPointerClick();
        });
}

void BtnPauseGame::OnDisable() {
    if (button_) button_->onClick.RemoveListener(clickListener_);
    if (inputSystem_) inputSystem_->keys().RemoveControlListener(controlListener_);
    button_ = nullptr;
    inputSystem_ = nullptr;
}

void BtnPauseGame::OnButtonClick() {
    // Calling an empty std::function throws, so without a handler the click opens nothing.
    if (popups) popups(POPUP_PAUSE);
}

}  // namespace game

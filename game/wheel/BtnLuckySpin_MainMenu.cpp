/*
 * Builds the wheel button with its notice badge and keeps the notice current. Create makes the
 * objects, hands over the collaborators and sets the notice once; Start then hooks the click to
 * Open, and Update refreshes the notice from the free spin flag and the ticket count. Either
 * collaborator may be missing: without popups a click opens nothing, and without spinController
 * the notice follows the tickets alone.
 */
#include "game/wheel/BtnLuckySpin_MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameStatic.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/ui/popup/PopupController.h"
#include "game/wheel/LuckySpinController.h"
#include "game/wheel/LuckySpinUIController.h"

namespace game {

BtnLuckySpin_MainMenu& BtnLuckySpin_MainMenu::Create(engine::GameObject& parent, engine::Vector2 position) {
    using B = ScreenBuilder;
    engine::Button& button = B::TextButton(parent, "BtnLuckySpin_MainMenu", position, {340, 120}, "Spin", 50);
    engine::Image& notice =
        B::Box(button.gameObject(), "Notice", {150, 45}, {64, 64}, {1, 1, 1, 1}, ScreenArt::BADGE_NEW);
    auto& self = button.gameObject().AddComponent<BtnLuckySpin_MainMenu>();
    self.button = &button;
    self.objNotice = &notice.gameObject();
    // Built outside a template, so it is given its collaborators here.
    if (parent.scene().container() != nullptr) self.Inject(*parent.scene().container());
    self.UpdateNotice();
    return self;
}

void BtnLuckySpin_MainMenu::Inject(engine::DiContainer& container) {
    spinController = container.TryResolve<LuckySpinController>();
    popups = container.TryResolve<PopupController>();
}

void BtnLuckySpin_MainMenu::Start() {
    // The listener_ test keeps a second Start from adding another click handler, which would call
    // Open twice per click.
    if (button != nullptr && listener_ < 0) listener_ = button->onClick.AddListener([this] { Open(); });
}

void BtnLuckySpin_MainMenu::Update() {
    // Tickets arrive from rewards anywhere in the menu; the look is cheap to keep current.
    UpdateNotice();
}

void BtnLuckySpin_MainMenu::OnDestroy() {
    // The click handler holds this, so it must be taken off before the component goes.
    if (button != nullptr && listener_ >= 0) button->onClick.RemoveListener(listener_);
}

void BtnLuckySpin_MainMenu::Open() {
    if (popups != nullptr) popups->ShowPopup<LuckySpinUIController>(PopupController::POPUP_NAME::LuckySpin);
}

void BtnLuckySpin_MainMenu::UpdateNotice() {
    const bool waiting =
        (spinController != nullptr && spinController->isFreeSpin) || GameStatic::FREE_SPIN.Get() > 0;
    if (objNotice != nullptr) objNotice->SetActive(waiting);
}

}  // namespace game

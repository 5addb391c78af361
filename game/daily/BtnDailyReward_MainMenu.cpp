/*
 * Builds the hub button that opens the daily reward popup and keeps its notice icon in step with
 * the reward controller. Create wires the widgets, injects the collaborators and then subscribes,
 * after which each raise of OnUpdateUI runs UpdateNotice. The tap handler is added in Start and
 * removed in OnDestroy, while the update subscription follows OnEnable and OnDisable. Either
 * collaborator may be missing: without the controller the notice stays hidden, without the popups
 * a tap does nothing.
 */
#include "game/daily/BtnDailyReward_MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/DailyRewardUIController.h"
#include "game/economy/EconomyArt.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/ui/popup/PopupController.h"

namespace game {

BtnDailyReward_MainMenu& BtnDailyReward_MainMenu::Create(engine::GameObject& parent,
                                                         engine::Vector2 position) {
    using B = ScreenBuilder;
    engine::Button& button =
        B::TextButton(parent, "BtnDailyReward_MainMenu", position, {340, 120}, "Daily", 50);
    engine::Image& notice =
        B::Box(button.gameObject(), "Notice", {150, 45}, {64, 64}, {1, 1, 1, 1}, ScreenArt::BADGE_NEW);
    auto& self = button.gameObject().AddComponent<BtnDailyReward_MainMenu>();
    self.button = &button;
    self.objNotice = &notice.gameObject();
    // Built outside a template, so it is given its collaborators here.
    if (parent.scene().container() != nullptr) self.Inject(*parent.scene().container());
    // Listen can subscribe only once Inject has set the controller, so an OnEnable that came
    // before it would have left the button unsubscribed.
    self.Listen();
    return self;
}

bool BtnDailyReward_MainMenu::ShowOnFirstVisit(engine::DiContainer& container) {
    if (visited_) return false;
    // Set before the checks, so a first visit with the reward already taken still uses up the
    // run's one automatic opening.
    visited_ = true;
    auto* controller = container.TryResolve<DailyRewardController>();
    auto* popups = container.TryResolve<PopupController>();
    if (controller == nullptr || popups == nullptr || controller->isGotReward) return false;
    return popups->ShowPopup<DailyRewardUIController>(PopupController::POPUP_NAME::DailyReward) != nullptr;
}

void BtnDailyReward_MainMenu::Inject(engine::DiContainer& container) {
    controller = container.TryResolve<DailyRewardController>();
    popups = container.TryResolve<PopupController>();
}

void BtnDailyReward_MainMenu::OnEnable() {
    Listen();
}

void BtnDailyReward_MainMenu::Listen() {
    UpdateNotice();
    if (controller != nullptr) {
        // Dropping the owner's earlier subscription first keeps one handler when both Create and
        // OnEnable come through here.
        controller->OnUpdateUI.Unsubscribe(Owner().id);
        controller->OnUpdateUI.Subscribe(Owner(), [this] { UpdateNotice(); });
    }
}

void BtnDailyReward_MainMenu::OnDisable() {
    if (controller != nullptr) controller->OnUpdateUI.Unsubscribe(Owner().id);
}

void BtnDailyReward_MainMenu::Start() {
    // A negative listener_ means no handler is attached, so a repeated Start adds no second one.
    if (button != nullptr && listener_ < 0) listener_ = button->onClick.AddListener([this] { Open(); });
}

void BtnDailyReward_MainMenu::OnDestroy() {
    if (button != nullptr && listener_ >= 0) button->onClick.RemoveListener(listener_);
}

void BtnDailyReward_MainMenu::Open() {
    if (popups != nullptr)
        popups->ShowPopup<DailyRewardUIController>(PopupController::POPUP_NAME::DailyReward);
}

void BtnDailyReward_MainMenu::UpdateNotice() {
    if (objNotice != nullptr) objNotice->SetActive(controller != nullptr && !controller->isGotReward);
}

}  // namespace game

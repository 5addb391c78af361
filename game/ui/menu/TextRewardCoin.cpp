/*
 * Makes a coin label open an information popup that quotes the label's own text. The popup service
 * comes from injection, and the click listener lives from Start to OnDestroy.
 */
#include "game/ui/menu/TextRewardCoin.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupInformation.h"

namespace game {

void TextRewardCoin::Inject(engine::DiContainer& container) {
    popups = container.TryResolve<PopupController>();
}

void TextRewardCoin::Start() {
    // A label assigned beforehand is kept; otherwise the first text among the children is used.
    if (label == nullptr) label = gameObject().GetComponentInChildren<engine::Text>(true);
    button_ = gameObject().GetComponent<engine::Button>();
    if (button_ != nullptr) listener_ = button_->onClick.AddListener([this] { OnClick(); });
}

void TextRewardCoin::OnDestroy() {
    if (button_ != nullptr) button_->onClick.RemoveListener(listener_);
}

void TextRewardCoin::OnClick() {
    if (popups == nullptr || label == nullptr) return;
    // The text is read at the tap, so a label of "500" gives "View video ads to get 500 Coins". If
    // no popup comes back, nothing is filled in.
    if (auto* information = popups->ShowPopup<PopupInformation>(PopupController::POPUP_NAME::Information))
        information->SetData("Ads", "View video ads to get " + label->text + " Coins");
}

}  // namespace game

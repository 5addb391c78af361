/*
 * Builds the popup's widgets in code and keeps them in step with DailyRewardController. Build
 * makes one tile per day, once; after that Refresh does the updating, called from Start, from
 * later openings and from the controller's OnUpdateUI while the popup is enabled. Refresh shows
 * either the claim button or the countdown, and the end of the countdown asks the controller to
 * check its data again. Claim goes the other way, passing the request to the controller.
 */
#include "game/daily/DailyRewardUIController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyItemUI.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/TimeCountDown.h"
#include "game/services/IAnalytic.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void DailyRewardUIController::Register(engine::ComponentRegistry& registry) {
    Fields<DailyRewardUIController>(registry, "DailyRewardUIController");
}

// Has to come before Build, which takes the number of tiles from `controller` and makes none
// without it.
void DailyRewardUIController::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    controller = container.TryResolve<DailyRewardController>();
    skinController = container.TryResolve<SkinController>();
}

void DailyRewardUIController::Awake() {
    Build();
}

void DailyRewardUIController::Build() {
    // Both Awake and OnEnable call Build; without this flag the second call would add every tile
    // and button again.
    if (built_) return;
    built_ = true;
    using B = ScreenBuilder;
    const int days = controller != nullptr ? static_cast<int>(controller->GetDataReward().size()) : 0;
    engine::GameObject& panel = B::Frame(*this, "Daily Reward", {1560, 1000});
    // Six small tiles in two rows of three at the left, the cycle's last day large at the right; longer
    // cycles add rows.
    const int small = days > 0 ? days - 1 : 0;
    // Rounds up to whole rows: 6 small tiles give 2 rows, 7 give 3.
    const int rows = (small + 2) / 3;
    const engine::Vector2 tile{280, 270};
    // Beyond two rows the step shrinks to fit 570 units. Three rows give a step of 190 and tiles
    // min(270, 190 - 24) = 166 high, so a gap of 24 remains.
    const float rowStep = rows > 2 ? 570.0f / static_cast<float>(rows) : 300.0f;
    const float tileHeight = std::min(tile.y, rowStep - 24);
    for (int i = 0; i < small; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        // Centres the rows on y = 25: two rows at a step of 300 land at 175 and -125.
        const float y = 25 - (static_cast<float>(row) - (rows - 1) / 2.0f) * rowStep;
        itemDailyRewards.push_back(
            &DailyItemUI::Build(panel, {-580.0f + column * 310.0f, y}, {tile.x, tileHeight}, false));
    }
    if (days > 0) itemDailyRewards.push_back(&DailyItemUI::Build(panel, {450, 25}, {400, 570}, true));
    engine::GameObject& buttons = B::Rect(panel, "GroupBtns", {0, -395}, {600, 130});
    btnClaim = &B::TextButton(buttons, "BtnClaim", {0, 0}, {420, 130}, "Claim", 58);
    groupBtns = &buttons;
    engine::GameObject& wait = B::Rect(panel, "TimeNextReward", {0, -395}, {900, 130});
    B::Label(wait, "Caption", {-170, 0}, {520, 90}, "Next reward in", 46, B::Ink());
    engine::Text& time = B::Label(wait, "TxtRemainTime", {210, 0}, {320, 100}, "", 60, B::HeaderRed());
    txtRemainTime = &time.gameObject().AddComponent<TimeCountDown>();
    txtRemainTime->txtTimeRemain = &time;
    time.text.clear();
    timeNextReward = &wait;
    // This group sits at the same position as the claim button's group, so it starts hidden and
    // Refresh then shows one of the two.
    wait.SetActive(false);
}

void DailyRewardUIController::OnEnable() {
    Build();
    Show();
    // Before Start has run, the refresh is left to Start; later openings refresh here.
    if (started_) Refresh();
    // Subscribed under the owner's id, which OnDisable uses to unsubscribe, so a disabled popup is
    // not refreshed.
    if (controller != nullptr) controller->OnUpdateUI.Subscribe(Owner(), [this] { Refresh(); });
}

void DailyRewardUIController::OnDisable() {
    if (controller != nullptr) controller->OnUpdateUI.Unsubscribe(Owner().id);
}

void DailyRewardUIController::Start() {
    started_ = true;
    if (btnClaim != nullptr) claimListener_ = btnClaim->onClick.AddListener([this] { Claim(); });
    if (controller != nullptr) {
        const auto& days = controller->GetDataReward();
        // Bounded by both sizes, because the tiles were counted in Build and the controller's list
        // may have a different length by now.
        for (std::size_t i = 0; i < itemDailyRewards.size() && i < days.size(); ++i)
            itemDailyRewards[i]->SetData(days[i], skinController);
    }
    Refresh();
}

void DailyRewardUIController::OnDestroy() {
    if (btnClaim != nullptr && claimListener_ >= 0) btnClaim->onClick.RemoveListener(claimListener_);
    Popup::OnDestroy();
}

void DailyRewardUIController::Refresh() {
    if (controller == nullptr) return;
    // The validated rewards can change under the tiles (a skin bought, a new cycle).
    const auto& days = controller->GetDataReward();
    for (std::size_t i = 0; i < itemDailyRewards.size() && i < days.size(); ++i)
        itemDailyRewards[i]->SetData(days[i], skinController);
    const bool got = controller->isGotReward;
    if (groupBtns != nullptr) groupBtns->SetActive(!got);
    if (timeNextReward != nullptr) timeNextReward->SetActive(got);
    // Each refresh in the waiting state replaces the running count and its callback. The countdown
    // completes on a later frame at the earliest, so CheckData is not called from inside this
    // Refresh even when no time remains.
    if (got && txtRemainTime != nullptr)
        txtRemainTime->SetTimeCountDown(static_cast<double>(controller->GetTimeRemain()), [this] {
            if (controller != nullptr) controller->CheckData(false);
        });
    for (DailyItemUI* item : itemDailyRewards) item->UpdateUI(got, controller->currentDayReward);
}

void DailyRewardUIController::Claim() {
    if (controller == nullptr || !canClose) return;
    PlayClickButton();
    if (analytic != nullptr) analytic->LogEvent("DG_Total_Received");
    // Hiding is left to the callback, so the popup stays up until the controller calls it.
    controller->GetReward([this] { Hide(); });
}

}  // namespace game

/*
 * Shows a set of rewards, lets the player take them plain or doubled for a video, and grants them
 * through RewardHandler. SetData loads the rewards and resets the state; Get and GetX2 are the
 * button entries, and both lead to GetReward, which grants, logs and hides. Three fields guard the
 * flow: granted_ closes it after one grant, videoPending_ blocks the buttons' actions while a
 * video runs, and dataSerial_ tells a video report which SetData it belongs to. Services are
 * optional and tested for null before use.
 */
#include "game/ui/popup/PopupGetReward.h"

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigationScope.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/EconomyArt.h"
#include "game/economy/RewardHandler.h"
#include "game/economy/RewardItemExtension.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/skin/SkinController.h"
#include "game/ui/menu/RewardItemUI.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void PopupGetReward::Register(engine::ComponentRegistry& registry) {
    Fields<PopupGetReward>(registry, "PopupGetReward")
        .template Ref<engine::Text*>("txtReward", &PopupGetReward::txtReward)
        .template Ref<engine::Button*>("btnGet", &PopupGetReward::btnGet)
        .template Ref<engine::Button*>("btnGetX2", &PopupGetReward::btnGetX2)
        .template Ref<engine::Button*>("btnNoThanks", &PopupGetReward::btnNoThanks)
        .template Ref<engine::Image*>("imgReward", &PopupGetReward::imgReward);
}

void PopupGetReward::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    signalBus = container.TryResolve<engine::SignalBus>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    skinController = container.TryResolve<SkinController>();
}

// Only GetReward turns canClose back on.
void PopupGetReward::OnEnable() {
    // Closable only through a choice: Back and a hide before the grant are ignored.
    Show([this] { canClose = false; });
}

void PopupGetReward::Awake() {
    // Skips a button the template did not supply, and keeps the listener id with its button so
    // OnDestroy can remove exactly these listeners, which capture this.
    auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button != nullptr)
            listeners_.emplace_back(button, button->onClick.AddListener(std::move(action)));
    };
    wire(btnGet, [this] { Get(); });
    // Declining the video still grants the rewards, undoubled.
    wire(btnNoThanks, [this] { Get(); });
    wire(btnGetX2, [this] { GetX2(); });
}

void PopupGetReward::OnDestroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
    Popup::OnDestroy();
}

std::string PopupGetReward::PictureOf(const RewardItem& item, const std::string& skinName) {
    switch (item.type) {
        case RewardType::Heart:
            return EconomyArt::HEART;
        case RewardType::BonusSpin:
            return RewardItemUI::TICKET;
        case RewardType::Skin:
            return RewardItemUI::BallPicture(skinName);
        // Both coin kinds share the fallback picture after the switch.
        case RewardType::Coin:
        case RewardType::BonusCoin:
            break;
    }
    return EconomyArt::COIN;
}

void PopupGetReward::SetData(std::vector<RewardItem> rewards, bool cangetX2, CoinRewardSource source,
                             std::function<void()> onRewardComplete) {
    items = std::move(rewards);
    isCanX2 = cangetX2;
    sourceBonus = source;
    OnRewardComplete = std::move(onRewardComplete);
    // Makes the report of a video started for earlier data stale: one that captured serial 3 finds
    // 4 here and is dropped.
    ++dataSerial_;
    granted_ = false;
    videoPending_ = false;
    // Keeps the previous reward's picture from showing when the new list is empty.
    if (imgReward != nullptr) imgReward->sprite.clear();
    std::string text = "You got ";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ", ";
        text += RewardItemExtension::TextReward(items[i]);
        const bool skin = items[i].type == RewardType::Skin;
        // A skin comes once: it is never doubled.
        if (skin) isCanX2 = false;
        // The first reward sets the picture and a skin replaces it wherever it stands: for a coin
        // followed by a skin, the skin's ball is shown. With several skins the last one wins.
        if (imgReward != nullptr && (i == 0 || skin)) {
            std::string name = skin && skinController != nullptr
                                   ? skinController->GetSkinName(static_cast<int>(items[i].value))
                                   : "";
            imgReward->sprite = PictureOf(items[i], name);
        }
    }
    if (txtReward != nullptr) txtReward->text = text;
    // Has to follow the loop, since a skin in the list clears isCanX2. The player sees either the
    // x2 and No thanks pair or the single Get button.
    if (btnGetX2 != nullptr) btnGetX2->gameObject().SetActive(isCanX2);
    if (btnNoThanks != nullptr) btnNoThanks->gameObject().SetActive(isCanX2);
    if (btnGet != nullptr) btnGet->gameObject().SetActive(!isCanX2);
    SetButtonsInteractable(true);
    if (auto* scope = gameObject().GetComponent<engine::UiNavigationScope>())
        scope->firstSelected = isCanX2 ? btnGetX2 : btnGet;
}

void PopupGetReward::SetButtonsInteractable(bool on) {
    for (engine::Button* button : {btnGet, btnGetX2, btnNoThanks})
        if (button != nullptr) button->interactable = on;
}

std::string PopupGetReward::SourcePrefix() const {
    switch (sourceBonus) {
        case CoinRewardSource::SpinWheel:
            return "LW_";
        case CoinRewardSource::DailyReward:
            return "DG_";
        case CoinRewardSource::None:
            break;
    }
    return "";
}

void PopupGetReward::Log(const std::string& event) {
    if (analytic != nullptr) analytic->LogEvent(event);
}

void PopupGetReward::Get() {
    if (granted_ || videoPending_) return;
    PlayClickButton();
    GetReward(false);
}

void PopupGetReward::GetX2() {
    if (granted_ || videoPending_ || !isCanX2) return;
    PlayClickButton();
    const std::string prefix = SourcePrefix();
    // With no video ready nothing is granted and no flag changes, so the buttons stay usable for
    // another try or for the plain reward.
    if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
        if (!prefix.empty()) Log(prefix + "Total_x2Reward_LoadFail");
        if (signalBus != nullptr) signalBus->Fire(DataMessage(NO_VIDEO));
        return;
    }
    // Set before the video is requested, because the callback ignores a report that finds no video
    // pending.
    videoPending_ = true;
    SetButtonsInteractable(false);
    const int serial = dataSerial_;
    rewardedAds->ShowRewardedVideoAds(
        [this, serial, prefix](bool gotReward) {
            // A report for an earlier SetData, or one after the grant, changes nothing.
            if (serial != dataSerial_ || granted_ || !videoPending_) return;
            videoPending_ = false;
            if (!prefix.empty())
                Log(prefix + (gotReward ? "Total_x2Reward_Success" : "Total_x2Reward_Cancel"));
            if (gotReward)
                GetReward(true);
            else
                SetButtonsInteractable(true);
        },
        Owner());
}

void PopupGetReward::GetReward(bool isX2) {
    if (granted_) return;
    // Set before the grant and the hide, so anything they trigger that comes back here returns at
    // the check above.
    granted_ = true;
    videoPending_ = false;
    SetButtonsInteractable(false);
    if (signalBus != nullptr) RewardHandler::GetReward(*signalBus, items, isX2, sourceBonus);
    const std::string prefix = SourcePrefix();
    if (!prefix.empty()) {
        // A skin logs its number and source, with or without x2: value 7 from the spin wheel gives
        // "Skin_7_LW_Unlocked". Other rewards are logged only when doubled.
        for (const RewardItem& item : items) {
            if (item.type == RewardType::Skin) {
                Log("Skin_" + std::to_string(static_cast<int>(item.value)) + "_" + prefix + "Unlocked");
            } else if (isX2) {
                // Indexed by the numeric value of RewardType, so the order and length must follow
                // that enum.
                static const char* const NAMES[] = {"Coin", "Heart", "Skin", "BonusCoin", "BonusSpin"};
                Log(prefix + NAMES[static_cast<int>(item.type)] + "_x2Reward");
            }
        }
    }
    // Hide is ignored while canClose is false, so this has to come first.
    canClose = true;
    // Copied so that a SetData during the hide animation cannot swap the callback that belongs to
    // this grant. It may be empty, and calling an empty std::function throws, hence the test.
    std::function<void()> done = OnRewardComplete;
    Hide([done] {
        if (done) done();
    });
}

}  // namespace game

/*
 * Runs the skin screen: a grid of tiles on the right and a detail panel for the selected skin on
 * the left. Taps arrive through SkinItemUI::OnSelectItem and lead to UpdateUI, which picks the
 * buttons that fit the skin and raises OnSelectBall so the tiles follow. Select, BuyCoin and
 * WatchVideo act on `idSelectedBall` and call UpdateUI again once something has changed. The
 * widgets must exist before the grid is filled, and the grid must be filled before a selection is
 * announced.
 */
#include "game/ui/skin/SkinUIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/live/AchievementController.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/ui/skin/ScrollViewAllBall.h"
#include "game/skin/SkinController.h"
#include "game/ui/skin/SkinItemUI.h"
#include "game/ui/menu/RewardItemUI.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void SkinUIController::Register(engine::ComponentRegistry& registry) {
    Fields<SkinUIController>(registry, "SkinUIController");
}

// The lookups may come back null, which is why the methods below test each service before using
// it.
void SkinUIController::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    skinController = container.TryResolve<SkinController>();
    achieveController = container.TryResolve<AchievementController>();
    signalBus = container.TryResolve<engine::SignalBus>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
}

void SkinUIController::Awake() {
    Build();
}

void SkinUIController::Build() {
    // Called from both Awake and OnEnable; the flag makes the first caller build and the other do
    // nothing.
    if (built_) return;
    built_ = true;
    using B = ScreenBuilder;
    engine::GameObject& panel = B::Frame(*this, "Skins", {1840, 1000});
    B::Box(panel, "Stand", {-640, -45}, {480, 790}, engine::Hex(0xfff3d6), "screen/tile");
    hangBall = &B::Box(panel, "HangBall", {-640, 140}, {330, 310}, {1, 1, 1, 1});
    txtName = &B::Label(panel, "TxtName", {-640, -60}, {440, 60}, "", 48, B::Ink());
    txtArchive = &B::Label(panel, "TxtArchive", {-640, -140}, {460, 80}, "", 30, B::Ink());
    btnSelect = &B::TextButton(panel, "BtnSelect", {-640, -240}, {360, 120}, "Select", 54);
    // Shares its place with btnSelect, as btnBuyAchie does with btnBuyCoin; UpdateUI hides them
    // all before showing what applies.
    btnSelected = &B::TextButton(panel, "BtnSelected", {-640, -240}, {360, 120}, "Selected", 54);
    // A state marker rather than an action: it is greyed, takes no press and gets no listener in
    // Start.
    btnSelected->interactable = false;
    if (auto* image = btnSelected->gameObject().GetComponent<engine::Image>()) image->grey = true;
    btnBuyCoin = &B::TextButton(panel, "BtnBuyCoin", {-640, -230}, {360, 110}, "", 54);
    // The lookup result is used without a check, so the name must match the one TextButton gives
    // its label.
    txtPrice = btnBuyCoin->gameObject().FindChild("Label")->GetComponent<engine::Text>();
    B::Box(btnBuyCoin->gameObject(), "Coin", {-130, 4}, {70, 70}, {1, 1, 1, 1}, "economy/coin");
    btnBuyAchie = &B::TextButton(panel, "BtnBuyAchie", {-640, -230}, {360, 110}, "Mission", 50);
    btnWatchVideo = &B::TextButton(panel, "BtnWatchVideo", {-640, -360}, {360, 110}, "Try it", 50);
    grid = &ScrollViewAllBall::Build(panel, {250, -60});
    // Set after the grid is built, so a Fill triggered during building finds no controller; the
    // Fill in OnEnable does the work.
    grid->skinController = skinController;
}

void SkinUIController::OnEnable() {
    Build();
    Show();
    // The grid is filled each time the screen opens: skins may have been won since.
    if (grid != nullptr) grid->Fill();
    // Has to follow Fill, which clears the tiles' selection. On the first opening the flag is
    // still false and Start makes this call instead.
    if (isNeedRefreshAtEnable) UpdateUI(GameStatic::CURRENT_SKIN.Get());
    SkinItemUI::OnSelectItem.Unsubscribe(Owner().id);
    SkinItemUI::OnSelectItem.Subscribe(Owner(), [this](int id) {
        PlayClickButton();
        UpdateUI(id);
    });
    if (skinController != nullptr) {
        skinController->OnUnlockSkin.Unsubscribe(Owner().id);
        // Covers unlocks from any source: the tiles drop their lock, then the panel is redrawn for
        // the skin already selected, so the player's selection does not jump to the new one.
        skinController->OnUnlockSkin.Subscribe(Owner(), [this](int id) {
            OnUnlockBall.Raise(id);
            UpdateUI(idSelectedBall);
        });
    }
}

// Both events outlive a closed screen, so without this a hidden panel would go on reacting to
// them.
void SkinUIController::OnDisable() {
    SkinItemUI::OnSelectItem.Unsubscribe(Owner().id);
    if (skinController != nullptr) skinController->OnUnlockSkin.Unsubscribe(Owner().id);
}

void SkinUIController::Start() {
    // Null buttons are skipped, and the listener ids are kept so OnDestroy can remove handlers
    // that capture `this`.
    auto wire = [this](engine::Button* button, void (SkinUIController::*action)()) {
        if (button != nullptr)
            listeners_.emplace_back(button,
                                    button->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    wire(btnSelect, &SkinUIController::Select);
    wire(btnBuyCoin, &SkinUIController::BuyCoin);
    wire(btnWatchVideo, &SkinUIController::WatchVideo);
    UpdateUI(GameStatic::CURRENT_SKIN.Get());
    // From now on, reopening the screen selects the skin in use again.
    isNeedRefreshAtEnable = true;
}

void SkinUIController::OnDestroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
    Popup::OnDestroy();
}

// Compares with the price last stored by UpdateUI, which is written just for unowned coin skins,
// so the answer has meaning only while one is selected. A balance equal to the price is enough.
bool SkinUIController::CanAfford() const {
    return GameStatic::COIN.Get() >= price;
}

// Redraws the detail panel for one skin. An id with no skin is still stored as the selection, but
// the panel stays as it was and no event is raised.
void SkinUIController::UpdateUI(int id) {
    idSelectedBall = id;
    const SkinItem* skin = skinController != nullptr ? skinController->GetSkin(id) : nullptr;
    if (skin == nullptr) return;
    if (hangBall != nullptr) hangBall->sprite = RewardItemUI::BallPicture(skin->nameSkinSpine);
    if (txtName != nullptr) txtName->text = skin->nameShow;
    // Starts from everything hidden, so each branch below names just what it shows. An unowned
    // skin that is neither a coin nor a mission skin ends with no button.
    for (engine::Button* button : {btnWatchVideo, btnBuyCoin, btnBuyAchie, btnSelect, btnSelected})
        if (button != nullptr) button->gameObject().SetActive(false);
    if (txtArchive != nullptr) txtArchive->text.clear();
    // Zero in CURRENT_SKIN_TRY does not count as a trial, so skin 0 is usable by ownership alone.
    const bool onTrial = GameStatic::CURRENT_SKIN_TRY.Get() == id && id != 0;
    if (skinController->IsOwnSkin(id) || onTrial) {
        engine::Button* shown = skinController->IsUsingSkin(id) ? btnSelected : btnSelect;
        if (shown != nullptr) shown->gameObject().SetActive(true);
        // Showing a usable skin here counts as having looked at it, so SetData will not bring the
        // badge back on the next fill.
        skinController->ViewUnlockedBall(id);
    } else if (skin->type == SkinType::Coin) {
        price = skin->price;
        if (btnBuyCoin != nullptr) btnBuyCoin->gameObject().SetActive(true);
        if (txtPrice != nullptr) {
            // The leading spaces move the number clear of the coin picture on the button's left.
            txtPrice->text = "    " + std::to_string(price);
            // Too dear: the price shows red; a press still answers why.
            txtPrice->color = CanAfford() ? engine::Color{1, 1, 1, 1} : engine::Hex(0xffb4a2);
        }
        if (auto* image = btnBuyCoin ? btnBuyCoin->gameObject().GetComponent<engine::Image>() : nullptr)
            image->grey = !CanAfford();
        if (btnWatchVideo != nullptr) btnWatchVideo->gameObject().SetActive(true);
    } else if (skin->type == SkinType::Achievement) {
        if (achieveController != nullptr && txtArchive != nullptr) {
            // For a mission skin `price` is not a coin amount: it is the value that tells
            // ShowAchieve which mission to describe.
            const auto [description, progress, complete] = achieveController->ShowAchieve(skin->price);
            txtArchive->text = complete ? "Mission complete!" : description + " (" + progress + ")";
        }
        if (btnWatchVideo != nullptr) btnWatchVideo->gameObject().SetActive(true);
    }
    // Raised even when the same skin is redrawn, because it also makes the tiles refresh: after
    // Select this moves the tick to the new skin.
    OnSelectBall.Raise(id);
}

void SkinUIController::Select() {
    PlayClickButton();
    if (skinController == nullptr) return;
    // The player's own choice: a trial running ends here rather than undoing it at the next menu.
    skinController->EndTrial();
    skinController->SetCurrentSkin(idSelectedBall);
    // Swaps Select for Selected now that the skin is in use.
    UpdateUI(idSelectedBall);
}

void SkinUIController::BuyCoin() {
    PlayClickButton();
    if (signalBus == nullptr || skinController == nullptr) return;
    if (!CanAfford()) {
        signalBus->Fire(DataMessage(NOT_ENOUGH_COINS));
        return;
    }
    // Held in a local so that handlers run by the signals below cannot change which skin is being
    // bought.
    const int id = idSelectedBall;
    // The spend is checked by its result, so the signal must be handled before Fire returns: with
    // 500 coins and a price of 300, the purchase goes on only if the balance then reads 200.
    const int before = GameStatic::COIN.Get();
    signalBus->Fire(SignalChangeCurrency(CurrencyType::Coin, -price));
    // The menu's balance spends the coins; the skin comes only with a spend that went through.
    if (GameStatic::COIN.Get() != before - price) {
        signalBus->Fire(DataMessage(NOT_ENOUGH_COINS));
        return;
    }
    // The reward's number carries the skin id here, not an amount; a float holds whole numbers
    // exactly up to 2^24.
    signalBus->Fire(
        SignalReward(std::vector<RewardItem>{RewardItem{RewardType::Skin, static_cast<float>(id)}}, false,
                     CoinRewardSource::None));
    signalBus->Fire(SignalUnlockBall(id, true));
    // Raised before UpdateUI so the tile has lost its lock by the time the selection is announced.
    OnUnlockBall.Raise(id);
    UpdateUI(id);
    if (analytic != nullptr) analytic->LogEvent("Skin_" + std::to_string(id) + "_Gold_Unlocked");
}

void SkinUIController::WatchVideo() {
    PlayClickButton();
    // Copied into the callback, since another tile may be selected before the video ends.
    const int id = idSelectedBall;
    const std::string name = "Skin_" + std::to_string(id);
    if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
        if (analytic != nullptr) analytic->LogEvent(name + "_Skin_Tried_LoadFail");
        if (signalBus != nullptr) signalBus->Fire(DataMessage(VIDEO_UNAVAILABLE));
        return;
    }
    rewardedAds->ShowRewardedVideoAds(
        [this, id, name](bool gotReward) {
            // A video closed without the reward leaves the trial and the skin in use untouched.
            if (!gotReward) {
                if (analytic != nullptr) analytic->LogEvent(name + "_Skin_Tried_Cancel");
                return;
            }
            GameStatic::TrySkin(id);
            if (skinController != nullptr) skinController->SetCurrentSkin(id);
            // Comes after both calls because it asks which skin is on trial and in use to choose
            // the buttons; it also brings the selection back to the tried skin.
            UpdateUI(id);
            if (analytic != nullptr) analytic->LogEvent(name + "_Skin_Tried_Success");
        },
        Owner());
}

}  // namespace game

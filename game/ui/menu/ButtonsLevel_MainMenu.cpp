/*
 * Shows the hub's level panel for the last SignalChangeStateGame and turns its clicks into
 * signals. Each state signal first clears what the previous one left, then picks the buttons for a
 * loss, a start or a win; ShowNext decides whether NEXT or the soon text appears. Skip and the
 * coin offer share one path: check that a video is loaded, mark it pending, show it, and act in
 * the callback only if the reward was earned. The panel grants nothing itself but fires signals
 * for others to handle.
 */
#include "game/ui/menu/ButtonsLevel_MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigationScope.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/ConvertCurrency.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"

namespace game {

using State = GameStatic::STATEGAME;

void ButtonsLevel_MainMenu::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    analytic = container.TryResolve<IAnalytic>();
}

void ButtonsLevel_MainMenu::Awake() {
    // Keeps each button with its listener id, so that OnDestroy can take off exactly these
    // listeners, whose lambdas hold this.
    auto wire = [this](engine::Button* button, std::function<void()> action) {
        if (button != nullptr)
            listeners_.emplace_back(button, button->onClick.AddListener(std::move(action)));
    };
    wire(btnNext, [this] { PlayGame(); });
    wire(btnRestart, [this] { PlayGame(); });
    wire(btnSkip, [this] { SkipLevel(); });
    wire(btnMoreCoin, [this] { MoreCoin(); });
}

void ButtonsLevel_MainMenu::OnEnable() {
    if (signalBus == nullptr || !signalBus->IsDeclared<SignalChangeStateGame>()) return;
    signalBus->Subscribe<SignalChangeStateGame>(
        this, std::function<void(const SignalChangeStateGame&)>(
                  [this](const SignalChangeStateGame& s) { OnChangeStateGame(s); }));
    subscribed_ = true;
}

void ButtonsLevel_MainMenu::OnDisable() {
    if (subscribed_ && signalBus != nullptr) signalBus->UnsubscribeAll(this);
    subscribed_ = false;
    // A pending return of NEXT must not fire on a disabled panel.
    nextDelay_.Kill();
}

void ButtonsLevel_MainMenu::OnDestroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
}

void ButtonsLevel_MainMenu::Show(engine::Button* button, bool on) {
    if (button != nullptr) button->gameObject().SetActive(on);
}

bool ButtonsLevel_MainMenu::showsMoreLevelsSoon() const {
    return txtSoon != nullptr && txtSoon->gameObject().activeSelf();
}

void ButtonsLevel_MainMenu::FocusFirst(engine::Button* button) {
    if (auto* scope = gameObject().GetComponent<engine::UiNavigationScope>()) scope->firstSelected = button;
}

void ButtonsLevel_MainMenu::ShowNext() {
    // Without a hasMap function each level counts as playable. The button and the soon text are
    // opposites, so one replaces the other.
    const bool playable = !hasMap || hasMap(GameStatic::CUR_LEVEL);
    Show(btnNext, playable);
    if (playable) FocusFirst(btnNext);
    if (txtSoon != nullptr) {
        txtSoon->text = MORE_LEVELS_SOON;
        txtSoon->gameObject().SetActive(!playable);
    }
}

void ButtonsLevel_MainMenu::OnChangeStateGame(const SignalChangeStateGame& signal) {
    // A delay left from an earlier win would otherwise bring NEXT back over the new state, for
    // example after a loss.
    nextDelay_.Kill();
    Show(btnMoreCoin, false);
    if (txtSoon != nullptr) txtSoon->gameObject().SetActive(false);
    if (txtLevel != nullptr) txtLevel->text = "LEVEL " + std::to_string(signal.level);
    const int won = signal.state == State::Win ? signal.star : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] == nullptr) continue;
        stars[i]->gameObject().SetActive(signal.state == State::Win);
        // With 2 stars won, entries 0 and 1 are coloured and entry 2 onward is grey.
        stars[i]->grey = static_cast<int>(i) >= won;
    }
    switch (signal.state) {
        case State::Lose:
            // On the last level a skip would change nothing.
            Show(btnSkip, GameStatic::CUR_LEVEL < GameStatic::MAX_LEVEL);
            Show(btnRestart, true);
            Show(btnNext, false);
            FocusFirst(btnRestart);
            break;
        case State::Start:
            Show(btnSkip, false);
            Show(btnRestart, false);
            if (txtNext != nullptr) txtNext->text = "START";
            ShowNext();
            break;
        case State::Win: {
            Show(btnSkip, false);
            Show(btnRestart, false);
            if (txtNext != nullptr) txtNext->text = "NEXT";
            // The coins gathered so far, not just this win's; MainMenuController adds to them
            // before it fires the state.
            const int offer = GameStatic::ACCUMLATE_COIN.Get();
            engine::Log::Info("ACCUMLATE_COIN: " + std::to_string(offer));
            if (offer > 0) {
                SetValueMoreCoin(offer);
                Show(btnNext, false);
                FocusFirst(btnMoreCoin);
                // NEXT is held back for NEXT_DELAY seconds of real time so the offer stands alone
                // first; ShowNext then also moves the focus if the level is playable.
                nextDelay_ = runtime().tweens().DelayedCall(Owner(), NEXT_DELAY, engine::TimeKind::Real,
                                                            [this] { ShowNext(); });
            } else {
                ShowNext();
            }
            break;
        }
    }
}

void ButtonsLevel_MainMenu::SetValueMoreCoin(int value) {
    moreCoinValue = value;
    if (txtMoreCoin != nullptr) txtMoreCoin->text = "+" + ConvertCurrency::Convert(value);
    Show(btnMoreCoin, true);
}

void ButtonsLevel_MainMenu::PlayGame() {
    // Repeats the test from ShowNext because btnRestart also lands here, and that button is shown
    // without it.
    if (hasMap && !hasMap(GameStatic::CUR_LEVEL)) return;
    if (signalBus != nullptr) signalBus->Fire(SignalPlayGame(GameStatic::CUR_LEVEL));
}

// True also promises that rewardedAds is not null, which both callers rely on when they show the
// video. Otherwise the failure is logged under the given name and the player gets a message.
bool ButtonsLevel_MainMenu::VideoReady(const std::string& failEvent) {
    if (rewardedAds != nullptr && rewardedAds->IsLoadedRewardedVideoAds()) return true;
    if (analytic != nullptr) analytic->LogEvent(failEvent);
    if (signalBus != nullptr) signalBus->Fire(DataMessage(NO_VIDEO));
    return false;
}

void ButtonsLevel_MainMenu::SkipLevel() {
    if (videoPending_ || GameStatic::CUR_LEVEL >= GameStatic::MAX_LEVEL) return;
    // Taken now and copied into the callback, so the success and cancel events name the level of
    // the click even if CUR_LEVEL has moved.
    const std::string level = "Level_" + std::to_string(GameStatic::CUR_LEVEL);
    if (!VideoReady(level + "_Skip_MainMenu_LoadFail")) return;
    videoPending_ = true;
    rewardedAds->ShowRewardedVideoAds(
        [this, level](bool gotReward) {
            // The first answer clears the flag, so a repeated callback for the same video cannot
            // skip twice.
            if (!videoPending_) return;
            videoPending_ = false;
            if (analytic != nullptr)
                analytic->LogEvent(level + (gotReward ? "_Skip_MainMenu_Success" : "_Skip_MainMenu_Cancel"));
            if (gotReward && signalBus != nullptr) signalBus->Fire<SignalSkipLevel>();
        },
        Owner());
}

void ButtonsLevel_MainMenu::MoreCoin() {
    if (videoPending_ || moreCoinValue <= 0) return;
    if (!VideoReady("AW_ExtraGold_LoadFail")) return;
    videoPending_ = true;
    rewardedAds->ShowRewardedVideoAds(
        [this](bool gotReward) {
            if (!videoPending_) return;
            videoPending_ = false;
            if (analytic != nullptr)
                analytic->LogEvent(gotReward ? "AW_ExtraGold_Success" : "AW_ExtraGold_Cancel");
            if (!gotReward) return;
            // Copied before the reset, since the reward below needs the amount. Zeroing both
            // values closes the offer: MoreCoin refuses a value of 0, and the gathering starts
            // again from nothing.
            const int value = moreCoinValue;
            moreCoinValue = 0;
            Show(btnMoreCoin, false);
            GameStatic::ACCUMLATE_COIN = 0;
            if (signalBus != nullptr)
                signalBus->Fire(SignalReward(
                    std::vector<RewardItem>{RewardItem{RewardType::Coin, static_cast<float>(value)}}, false,
                    CoinRewardSource::None));
        },
        Owner());
}

}  // namespace game

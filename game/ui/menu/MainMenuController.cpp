/*
 * Runs the main menu's logic behind the widgets. Initialize subscribes to the menu's signals,
 * builds the currencies and then consumes the finish event of the last level, turning it into one
 * state signal plus any prompts; from then on the controller reacts to skip, play, currency, rate
 * and reward signals. CUR_LEVEL and the coin offer are shared through GameStatic with the widgets,
 * which read them when a state signal arrives, so the order of writes and signals matters.
 */
#include "game/ui/menu/MainMenuController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameSignals.h"
#include "game/core/MenuSignals.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/CoinCurrency.h"
#include "game/economy/CurrencySetting.h"
#include "game/economy/HeartCurrency.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/services/IAnalytic.h"
#include "game/skin/SkinController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/menu/RateUsController.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupGetReward.h"
#include "game/ui/popup/PopupRateUs.h"

namespace game {

using State = GameStatic::STATEGAME;
using Scene = GameStatic::SCENE_NAME;

// The runtime and the bus are required, as they are held by reference; the other services may be
// absent, so using one needs a null check first.
MainMenuController::MainMenuController(engine::DiContainer& container)
    : container_(container),
      runtime_(container.Resolve<engine::Runtime>()),
      signalBus_(container.Resolve<engine::SignalBus>()),
      popups_(container.TryResolve<PopupController>()),
      userLevelRecord_(container.TryResolve<UsersLevelRecorder>()),
      skinController_(container.TryResolve<SkinController>()),
      soundManager_(container.TryResolve<SoundManager>()),
      rateController_(container.TryResolve<RateUsController>()),
      analytic_(container.TryResolve<IAnalytic>()),
      life_(std::make_shared<int>(0)) {}

MainMenuController::~MainMenuController() = default;

void MainMenuController::Initialize() {
    if (isFirstTime && onFirstTime) onFirstTime(container_);
    // Starts from the stored level; CheckStateGame below may lower it again to a level just lost.
    GameStatic::CUR_LEVEL = GameStatic::LEVEL.Get();
    signalBus_.Subscribe<SignalReward>(this, std::function<void(const SignalReward&)>(
                                                 [this](const SignalReward& s) { ShowRewardPopup(s); }));
    signalBus_.Subscribe<SignalSkipLevel>(
        this, std::function<void(const SignalSkipLevel&)>([this](const SignalSkipLevel&) { SkipLevel(); }));
    signalBus_.Subscribe<SignalPlayGame>(
        this, std::function<void(const SignalPlayGame&)>([this](const SignalPlayGame& s) { StartLevel(s); }));
    signalBus_.Subscribe<SignalChangeCurrency>(
        this, std::function<void(const SignalChangeCurrency&)>(
                  [this](const SignalChangeCurrency& s) { ChangeCurrency(s); }));
    signalBus_.Subscribe<SignalShowRate>(
        this, std::function<void(const SignalShowRate&)>([this](const SignalShowRate&) { ShowRate(); }));
    // Without a configured setting a default one is used. ChangeCurrency dereferences both
    // currencies unchecked, so they must exist before a currency signal arrives.
    const auto* configured = container_.TryResolve<CurrencySetting>();
    const CurrencySetting setting = configured ? *configured : CurrencySetting{};
    heartCurrency_ = std::make_unique<HeartCurrency>(setting);
    coinCurrency_ = std::make_unique<CoinCurrency>(setting);
    if (soundManager_ != nullptr)
        soundManager_->PlayMusic(soundManager_->soundClips().backGroundGrass, 1.0f, true);
    CheckStateGame();
    // Static, so later hubs of the same run skip onFirstTime.
    isFirstTime = false;
}

void MainMenuController::LateDispose() {
    signalBus_.UnsubscribeAll(this);
    // The pending rate-us prompt goes with the hub.
    life_.reset();
}

void MainMenuController::CheckStateGame() {
    const std::optional<FinishEvent> finish =
        userLevelRecord_ != nullptr ? userLevelRecord_->GetFinishEvent() : std::optional<FinishEvent>{};
    if (finish) {
        // Gold 3 adds 150. This runs before the state signal because the level buttons read the
        // total when they see a win; a loss adds its gold too, though the buttons make an offer
        // only on a win.
        GameStatic::ACCUMLATE_COIN += 50 * finish->Gold;
        if (finish->IsVictory) {
            if (soundManager_ != nullptr)
                soundManager_->PlayEffect(soundManager_->soundClips().Victory, 1.0f, false);
            if (analytic_ != nullptr)
                analytic_->LogEvent("Level_" + std::to_string(finish->IdLevel) + "_" +
                                    std::to_string(finish->Star) + "Star");
            lastState = State::Win;
            lastLevel = finish->IdLevel;
            lastStar = finish->Star;
            signalBus_.Fire(SignalChangeStateGame(State::Win, finish->IdLevel, finish->Coin, finish->Star));
            CountWinGameInARow(userLevelRecord_->isFinishBossLevel());
            // Counts before testing, so wins 5, 10 and 15 of the run offer a skin; the counter is
            // static and outlives each hub.
            if (++countPopupFreeSkin % WINS_FOR_FREE_SKIN == 0) {
                engine::Log::Info("GetFreeSkin: win " + std::to_string(countPopupFreeSkin) + " of the run");
                if (showFreeSkin && popups_ != nullptr) showFreeSkin(*popups_);
            }
            GameStatic::BONUS_COIN_DAILY = 1.0f;
            GameStatic::BONUS_COIN_SPINWHEEL = 1.0f;
            signalBus_.Fire<SignalMainMenuUpdateUI>();
        } else {
            // Restart and skip act on the level that was lost, which may be below the highest one.
            GameStatic::CUR_LEVEL = finish->IdLevel;
            lastState = State::Lose;
            lastLevel = finish->IdLevel;
            lastStar = 0;
            signalBus_.Fire(SignalChangeStateGame(State::Lose, finish->IdLevel, 0, 0));
        }
        // Uses the result up: otherwise the next hub would bank the same gold and count the same
        // win again.
        userLevelRecord_->ClearFinishEvent();
    } else {
        lastState = State::Start;
        lastLevel = GameStatic::CUR_LEVEL;
        lastStar = 0;
        signalBus_.Fire(SignalChangeStateGame(State::Start, GameStatic::CUR_LEVEL, 0, 0));
    }
    if (skinController_ != nullptr) skinController_->RecoverBall();
}

void MainMenuController::CountWinGameInARow(bool isBossWin) {
    // A boss win asks at once and leaves the stored count as it was.
    if (isBossWin) {
        ShowRate();
        return;
    }
    const int count = PlayerPrefsHelper::GetInt(KEY_COUNT_WIN, 0) + 1;
    // A stored 9 gives 10 here, which asks and starts over at 0, whether or not ShowRate goes on
    // to prompt.
    if (count >= WINS_FOR_RATE) {
        ShowRate();
        PlayerPrefsHelper::SetInt(KEY_COUNT_WIN, 0);
    } else {
        PlayerPrefsHelper::SetInt(KEY_COUNT_WIN, count);
    }
}

void MainMenuController::ShowRate() {
    // The pending flag keeps a second request within the delay from opening a second prompt.
    if (rateController_ == nullptr || !rateController_->canShowRate() || ratePending_) return;
    isShowedPopup = true;
    ratePending_ = true;
    RateUsController* rate = rateController_;
    PopupController* popups = popups_;
    // Bound to life_, which LateDispose drops, because the lambda holds this and must not run
    // after the hub has gone.
    runtime_.tweens().DelayedCall(
        engine::MakeTweenOwner(life_), RATE_DELAY, engine::TimeKind::Real, [this, rate, popups] {
            ratePending_ = false;
            if (popups != nullptr) {
                if (auto* popup = popups->ShowPopup<PopupRateUs>(PopupController::POPUP_NAME::RateUs))
                    popup->onRated = [rate] { rate->OnRated(); };
            }
            rate->OnShowedPopupRate();
        });
}

void MainMenuController::SkipLevel() {
    signalBus_.Fire(SignalChangeStateGame(State::Win, GameStatic::CUR_LEVEL, 0, 0));
    lastState = State::Win;
    // Skipping the highest level, say 7 with 7 stored, asks for a raise and reads the stored level
    // back, so a cap is respected. Skipping 4 with 7 stored just moves on to 5 and leaves the
    // stored progress alone.
    if (GameStatic::CUR_LEVEL >= GameStatic::LEVEL.Get()) {
        GameStatic::INCREASE_LEVEL(1, GameStatic::MAX_LEVEL, false);
        GameStatic::CUR_LEVEL = GameStatic::LEVEL.Get();
    } else {
        ++GameStatic::CUR_LEVEL;
    }
    lastLevel = GameStatic::CUR_LEVEL;
}

void MainMenuController::StartLevel(const SignalPlayGame& signal) {
    // Set before the transfer, so that the next scene finds the chosen level.
    GameStatic::CUR_LEVEL = signal.idLevel;
    signalBus_.Fire(SignalTransferScene(Scene::MainMenu, Scene::SampleScene));
}

void MainMenuController::ChangeCurrency(const SignalChangeCurrency& signal) {
    // A type other than Heart is booked as coins. The update signal follows the booking so that
    // the labels show the new balance.
    if (signal.type == CurrencyType::Heart)
        heartCurrency_->Add(signal.value);
    else
        coinCurrency_->Add(signal.value);
    signalBus_.Fire<SignalMainMenuUpdateUI>();
}

void MainMenuController::ShowRewardPopup(const SignalReward& signal) {
    PopupGetReward* popup = popups_ != nullptr
                                ? popups_->ShowPopup<PopupGetReward>(PopupController::POPUP_NAME::PopupReward)
                                : nullptr;
    if (popup == nullptr) return;
    // The callback holds the bus rather than this, so it does not need the controller when the
    // popup calls it.
    engine::SignalBus* bus = &signalBus_;
    popup->SetData(signal.rewards, signal.isCanX2, signal.sourceBonus,
                   [bus] { bus->Fire<SignalMainMenuUpdateUI>(); });
}

}  // namespace game

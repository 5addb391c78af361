#pragma once

#include <functional>
#include <memory>

#include "engine/di/Lifecycle.h"
#include "game/core/GameStatic.h"

namespace engine {
class DiContainer;
class Runtime;
class SignalBus;
}  // namespace engine

namespace game {

class CoinCurrency;
class HeartCurrency;
class IAnalytic;
class PopupController;
class RateUsController;
class SkinController;
class SoundManager;
class UsersLevelRecorder;
struct SignalChangeCurrency;
struct SignalPlayGame;
struct SignalReward;

// The hub's service: reads the result of the level just played, banks its gold into the coin offer,
// tells every hub widget the state (Start, Win or Lose), and decides the prompts (rate-us after a boss
// win or ten plain wins in a row, the free skin on every fifth win of a run). After a loss CUR_LEVEL
// stays on the level lost, so restart and skip act on it, not on the highest level unlocked. Timed
// prompts live as long as the hub: none fires after it has gone.
class MainMenuController : public engine::IInitializable, public engine::ILateDisposable {
  public:
    static constexpr const char* KEY_COUNT_WIN = "count_win_game_inarow";
    static constexpr int WINS_FOR_RATE = 10;
    static constexpr int WINS_FOR_FREE_SKIN = 5;
    static constexpr float RATE_DELAY = 1.5f;

    inline static bool isFirstTime = true;
    inline static int countPopupFreeSkin = 0;
    // The first hub of a run: the daily reward's check goes here.
    inline static std::function<void(engine::DiContainer&)> onFirstTime;
    // Opens the free-skin popup (it comes with the skin screens); unset, the offer is only logged.
    inline static std::function<void(PopupController&)> showFreeSkin;

    explicit MainMenuController(engine::DiContainer& container);
    ~MainMenuController() override;

    void Initialize() override;
    void LateDispose() override;

    void CheckStateGame();
    void CountWinGameInARow(bool isBossWin);
    void ShowRate();
    void SkipLevel();
    void StartLevel(const SignalPlayGame& signal);
    void ChangeCurrency(const SignalChangeCurrency& signal);
    void ShowRewardPopup(const SignalReward& signal);

    bool isShowedPopup = false;
    // The state the hub was told last, for widgets made after it.
    GameStatic::STATEGAME lastState = GameStatic::STATEGAME::Start;
    int lastLevel = 0;
    int lastStar = 0;

  private:
    engine::DiContainer& container_;
    engine::Runtime& runtime_;
    engine::SignalBus& signalBus_;
    PopupController* popups_;
    UsersLevelRecorder* userLevelRecord_;
    SkinController* skinController_;
    SoundManager* soundManager_;
    RateUsController* rateController_;
    IAnalytic* analytic_;
    std::unique_ptr<CoinCurrency> coinCurrency_;
    std::unique_ptr<HeartCurrency> heartCurrency_;
    // The token the hub's delayed calls are bound to; dropped when the hub goes.
    std::shared_ptr<int> life_;
    bool ratePending_ = false;
};

}  // namespace game

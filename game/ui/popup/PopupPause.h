#pragma once

#include "game/ui/popup/Popup.h"

namespace engine {
class SignalBus;
}

namespace game {

class IRewardedVideoAds;
class LevelConfig;
class PopupController;
class UserCoinInGame;

// The pause menu of a level: the game stands still (time scale 0) from the moment it opens until it
// is hidden or destroyed. Home and Restart leave the level; Skip wins it for a video, except on a boss
// level, where it is greyed and does nothing. A hiding popup ignores its buttons.
class PopupPause : public Popup {
  public:
    engine::Button* btnHome = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Button* btnSkip = nullptr;
    // Opens the settings screen above the pause menu (the shake step is there).
    engine::Button* btnSettings = nullptr;
    // The header takes the accent of the world being played.
    engine::Image* header = nullptr;
    engine::Color grassAccent{0.32f, 0.72f, 0.53f, 1};
    engine::Color factoryAccent{0.96f, 0.64f, 0.38f, 1};

    engine::SignalBus* signalBus = nullptr;
    LevelConfig* levelConfig = nullptr;
    IRewardedVideoAds* rewardedAds = nullptr;
    UserCoinInGame* userCoinInGame = nullptr;
    PopupController* popupController = nullptr;

    static void Register(engine::ComponentRegistry& registry);

    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnClosedPopup() override;

    void OnHome();
    void OnRestart();
    void OnSkip();
    void OnSettings();

  private:
    bool IsBossLevel() const;
    int homeListener_ = -1;
    int restartListener_ = -1;
    int skipListener_ = -1;
    int settingsListener_ = -1;
};

}  // namespace game

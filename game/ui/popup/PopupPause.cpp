/*
 * Freezes game time while the pause popup is open and turns its buttons into signals, a settings
 * popup or a rewarded video. OnEnable stops time and refreshes what depends on the level, as the
 * popup is reused; OnClosedPopup and OnDestroy start time again. Home and Restart only fire a
 * transfer signal, which PopupController answers by loading the scene. The button handlers first
 * test canClose, so presses during the show or hide animation do nothing.
 */
#include "game/ui/popup/PopupPause.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/UserCoinInGame.h"
#include "game/progression/LevelConfig.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/ui/popup/ButtonAnimation.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupFields.h"
#include "game/ui/settings/SettingsPopup.h"

namespace game {

void PopupPause::Register(engine::ComponentRegistry& registry) {
    Fields<PopupPause>(registry, "PopupPause")
        .Ref("btnHome", &PopupPause::btnHome)
        .Ref("btnRestart", &PopupPause::btnRestart)
        .Ref("btnSkip", &PopupPause::btnSkip)
        .Ref("btnSettings", &PopupPause::btnSettings)
        .Ref("header", &PopupPause::header)
        .Field("grassAccent", &PopupPause::grassAccent)
        .Field("factoryAccent", &PopupPause::factoryAccent);
}

void PopupPause::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    // Services that are not bound stay null, and each use tests for that.
    signalBus = container.TryResolve<engine::SignalBus>();
    levelConfig = container.TryResolve<LevelConfig>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    userCoinInGame = container.TryResolve<UserCoinInGame>();
    popupController = container.TryResolve<PopupController>();
}

bool PopupPause::IsBossLevel() const {
    // Without a level config no level counts as a boss level, so skipping stays possible.
    return levelConfig != nullptr && levelConfig->GetTypeLevel(GameStatic::CUR_LEVEL) == LevelType::Boss;
}

void PopupPause::OnEnable() {
    // The popup's own animation runs on real time and is not stopped by this.
    runtime().time().timeScale = 0;
    if (header != nullptr)
        header->color = GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory ? factoryAccent : grassAccent;
    Show();
    if (btnSkip != nullptr) {
        const bool boss = IsBossLevel();
        // Set both ways on each opening, since the same popup may have been shown on a boss level
        // before: on a boss level the button is inert, grey and without its animation, otherwise
        // all three are restored.
        btnSkip->interactable = !boss;
        if (auto* image = btnSkip->gameObject().GetComponent<engine::Image>()) image->grey = boss;
        if (auto* zoom = btnSkip->gameObject().GetComponent<ButtonAnimation>()) zoom->SetEnabled(!boss);
    }
}

void PopupPause::Start() {
    if (btnHome != nullptr) homeListener_ = btnHome->onClick.AddListener([this] { OnHome(); });
    if (btnRestart != nullptr) restartListener_ = btnRestart->onClick.AddListener([this] { OnRestart(); });
    if (btnSkip != nullptr) skipListener_ = btnSkip->onClick.AddListener([this] { OnSkip(); });
    if (btnSettings != nullptr)
        settingsListener_ = btnSettings->onClick.AddListener([this] { OnSettings(); });
}

void PopupPause::OnDestroy() {
    if (btnHome != nullptr) btnHome->onClick.RemoveListener(homeListener_);
    if (btnRestart != nullptr) btnRestart->onClick.RemoveListener(restartListener_);
    if (btnSkip != nullptr) btnSkip->onClick.RemoveListener(skipListener_);
    if (btnSettings != nullptr) btnSettings->onClick.RemoveListener(settingsListener_);
    // Covers a popup destroyed while still open, as when Home or Restart changes the scene without
    // hiding it; otherwise the next scene would start with time stopped.
    runtime().time().timeScale = 1;
    Popup::OnDestroy();
}

void PopupPause::OnClosedPopup() {
    runtime().time().timeScale = 1;
}

void PopupPause::OnSettings() {
    if (!canClose || popupController == nullptr) return;
    PlayClickButton();
    SettingsPopup::Open(*popupController);
}

void PopupPause::OnHome() {
    if (!canClose) return;
    PlayClickButton();
    if (signalBus != nullptr)
        signalBus->Fire(SignalTransferScene(GameStatic::SCENE_NAME::SampleScene, GameStatic::SCENE_NAME::MainMenu));
}

void PopupPause::OnRestart() {
    if (!canClose) return;
    PlayClickButton();
    // Naming the same scene as current and next reloads the level scene.
    if (signalBus != nullptr)
        signalBus->Fire(
            SignalTransferScene(GameStatic::SCENE_NAME::SampleScene, GameStatic::SCENE_NAME::SampleScene));
}

void PopupPause::OnSkip() {
    // The boss test is repeated here, so the rule does not rest on the button's state alone.
    if (!canClose || IsBossLevel()) return;
    PlayClickButton();
    // Level and prefix are captured before the video, so its report is logged and finished for the
    // level on which Skip was pressed, for example "Level_12_Skip_InGame_Success".
    const int level = GameStatic::CUR_LEVEL;
    const std::string prefix = "Level_" + std::to_string(level);
    // With no video ready the player gets a notice and the pause popup stays open.
    if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
        if (analytic != nullptr) analytic->LogEvent(prefix + "_Skip_InGame_LoadFail");
        if (signalBus != nullptr) signalBus->Fire(DataMessage("Video Ads are unavailable at the moment!"));
        return;
    }
    rewardedAds->ShowRewardedVideoAds(
        [this, level, prefix](bool gotReward) {
            // A video without a reward is only logged; the level goes on unskipped.
            if (!gotReward) {
                if (analytic != nullptr) analytic->LogEvent(prefix + "_Skip_InGame_Cancel");
                return;
            }
            // A skipped level is reported as won with the gold collected so far, or 0 when there
            // is no coin counter.
            const int gold = userCoinInGame != nullptr ? userCoinInGame->GoldCollect : 0;
            if (signalBus != nullptr)
                signalBus->Fire(FinishEvent(true, level, 0, 0, gold, GameStatic::IS_LOSE_HEART));
            if (analytic != nullptr) analytic->LogEvent(prefix + "_Skip_InGame_Success");
        },
        Owner());
}

}  // namespace game

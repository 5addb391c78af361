/*
 * Offers one random free skin in exchange for a rewarded video. Each OnEnable draws a skin, or
 * switches the popup off again if there is none, and then resets the buttons for the new offer.
 * WatchVideo plays the video and passes a reward on to Grant, which announces the unlock by signal
 * and closes the popup. currentBall holds the open offer; once it is empty, neither method does
 * anything more with it.
 */
#include "game/ui/skin/GetSkinController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ProjectSignals.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"
#include "game/ui/menu/RewardItemUI.h"
#include "game/ui/popup/PopupFields.h"

namespace game {

void GetSkinController::Register(engine::ComponentRegistry& registry) {
    Fields<GetSkinController>(registry, "GetSkinController");
}

void GetSkinController::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    signalBus = container.TryResolve<engine::SignalBus>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    skinController = container.TryResolve<SkinController>();
}

void GetSkinController::Awake() {
    Build();
}

// Called from Awake and again from OnEnable; built_ makes the second call harmless, so the layout
// exists whichever comes first.
void GetSkinController::Build() {
    if (built_) return;
    built_ = true;
    using B = ScreenBuilder;
    engine::GameObject& panel = B::Frame(*this, "A Free Skin!", {900, 820});
    B::Box(panel, "Glow", {0, 60}, {420, 420}, B::Gold(), "screen/glow");
    mainBall = &B::Box(panel, "MainBall", {0, 60}, {330, 310}, {1, 1, 1, 1});
    btnWatchVideo = &B::TextButton(panel, "BtnWatchVideo", {0, -260}, {460, 130}, "Watch & Get", 54);
    btnSelectSkin = &B::TextButton(panel, "BtnSelectSkin", {0, -260}, {460, 130}, "Get it", 54);
}

void GetSkinController::OnEnable() {
    Build();
    // Without a skin controller, or with no free skin to draw, the object is switched off before
    // Show is reached.
    currentBall = skinController != nullptr ? skinController->GetRandomFreeSkin() : std::nullopt;
    if (!currentBall) {
        gameObject().SetActive(false);
        return;
    }
    isOwnSkin = false;
    Show();
    if (mainBall != nullptr) mainBall->sprite = RewardItemUI::BallPicture(currentBall->nameSkinSpine);
    if (btnWatchVideo != nullptr) btnWatchVideo->gameObject().SetActive(true);
    if (btnSelectSkin != nullptr) btnSelectSkin->gameObject().SetActive(false);
    if (btnClose != nullptr) {
        // The close button stays hidden for CLOSE_DELAY. The delay runs in real time, so a stopped
        // or slowed game does not hold it back.
        btnClose->gameObject().SetActive(false);
        engine::GameObject* close = &btnClose->gameObject();
        runtime().tweens().DelayedCall(Owner(), CLOSE_DELAY, engine::TimeKind::Real,
                                       [close] { close->SetActive(true); });
    }
}

void GetSkinController::Start() {
    if (btnWatchVideo != nullptr)
        videoListener_ = btnWatchVideo->onClick.AddListener([this] { WatchVideo(); });
    if (btnSelectSkin != nullptr) selectListener_ = btnSelectSkin->onClick.AddListener([this] { Grant(); });
}

void GetSkinController::OnDestroy() {
    if (btnWatchVideo != nullptr && videoListener_ >= 0)
        btnWatchVideo->onClick.RemoveListener(videoListener_);
    if (btnSelectSkin != nullptr && selectListener_ >= 0)
        btnSelectSkin->onClick.RemoveListener(selectListener_);
    Popup::OnDestroy();
}

// Without a loaded video the player gets a message and the button stays, so the press can be
// repeated.
void GetSkinController::WatchVideo() {
    PlayClickButton();
    if (!currentBall) return;
    // Copied into the callback because Grant empties currentBall. For id 7 a finished video logs
    // "Skin_7_AdsWatching_Gotten_Success".
    const std::string name = "Skin_" + std::to_string(currentBall->id);
    if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
        if (analytic != nullptr) analytic->LogEvent(name + "_AdsWatching_Gotten_LoadFail");
        if (signalBus != nullptr) signalBus->Fire(DataMessage("Video Ads are unavailable at the moment!"));
        return;
    }
    // Hidden while the video runs, so a second press cannot ask for another; it returns only if no
    // reward was earned.
    if (btnWatchVideo != nullptr) btnWatchVideo->gameObject().SetActive(false);
    rewardedAds->ShowRewardedVideoAds(
        [this, name](bool gotReward) {
            if (gotReward) {
                if (analytic != nullptr) analytic->LogEvent(name + "_AdsWatching_Gotten_Success");
                Grant();
            } else {
                if (analytic != nullptr) analytic->LogEvent(name + "_AdsWatching_Gotten_Cancel");
                if (btnWatchVideo != nullptr) btnWatchVideo->gameObject().SetActive(true);
            }
        },
        Owner());
}

// The id is copied and the offer emptied before the signal goes out, so a repeated call, even from
// a listener of that signal, cannot grant the skin twice.
void GetSkinController::Grant() {
    if (!currentBall || signalBus == nullptr) return;
    const int id = currentBall->id;
    currentBall.reset();
    // Obtained and put on: a trial running ends with it (the unlock says so).
    signalBus->Fire(SignalUnlockBall(id, true));
    gameObject().SetActive(false);
}

}  // namespace game

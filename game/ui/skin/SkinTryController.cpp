/*
 * Runs a ring of skins in which index -1 is the player's own skin and 0 upward are the shuffled
 * skins on offer. Create builds the widgets and injects the services, Start draws the list and
 * connects the buttons, and the arrows then move through ShowSkin. Try plays a rewarded video and,
 * if the reward was earned, starts a trial of the skin that was showing. Services may be absent,
 * so each use checks for null.
 */
#include "game/ui/skin/SkinTryController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"
#include "game/ui/menu/RewardItemUI.h"

namespace game {

SkinTryController& SkinTryController::Create(engine::GameObject& parent, engine::Vector2 position) {
    using B = ScreenBuilder;
    engine::GameObject& root = B::Rect(parent, "SkinTryController", position, {700, 520});
    auto& carousel = root.AddComponent<SkinTryController>();
    carousel.mainChar = &B::Box(root, "MainChar", {0, 40}, {340, 320}, {1, 1, 1, 1});
    carousel.btnLeft = &B::TextButton(root, "BtnLeft", {-290, 40}, {110, 120}, "<", 70);
    carousel.btnRight = &B::TextButton(root, "BtnRight", {290, 40}, {110, 120}, ">", 70);
    carousel.btnTry = &B::TextButton(root, "BtnTry", {0, -200}, {300, 110}, "Try it", 50);
    // Built outside a template, so it is given its collaborators here.
    if (parent.scene().container() != nullptr) carousel.Inject(*parent.scene().container());
    return carousel;
}

void SkinTryController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    skinController = container.TryResolve<SkinController>();
    analytic = container.TryResolve<IAnalytic>();
    // A bound source with an empty function is ignored, leaving `bytes_` empty so that Start falls
    // back to the system's bytes.
    if (const ByteSource* source = container.TryResolve<ByteSource>(); source && source->next)
        bytes_ = source->next;
}

void SkinTryController::Start() {
    // A second run would reshuffle the ring under the current index and connect each button twice.
    if (started_) return;
    started_ = true;
    // Without a skin controller the list is empty, which is handled below like having nothing to
    // offer.
    trySkins = skinController != nullptr ? skinController->GetTrySkins() : std::vector<SkinItem>{};
    ListExtensions::Shuffle(trySkins, bytes_ ? bytes_ : ListExtensions::SystemBytes());
    // Connects a button and remembers the listener id for OnDestroy; null buttons are skipped, so
    // the stored pointers need no check there.
    auto wire = [this](engine::Button* button, void (SkinTryController::*action)()) {
        if (button != nullptr)
            listeners_.emplace_back(button,
                                    button->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    wire(btnRight, &SkinTryController::Next);
    wire(btnLeft, &SkinTryController::Previous);
    wire(btnTry, &SkinTryController::Try);
    // Nothing to page through: the controls are hidden and the skin in use is simply shown.
    if (trySkins.empty()) {
        for (engine::Button* button : {btnRight, btnLeft, btnTry})
            if (button != nullptr) button->gameObject().SetActive(false);
        if (mainChar != nullptr)
            mainChar->sprite = RewardItemUI::BallPicture(GameStatic::CURRENT_NAME_SKIN.Get());
        return;
    }
    ShowOwnSkin();
}

void SkinTryController::OnDestroy() {
    // The handlers capture `this`, so they must not outlive the component.
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
}

// Reads the current skin afresh each time, so a change made since the last visit shows up. The try
// button is hidden because there is nothing to try.
void SkinTryController::ShowOwnSkin() {
    currentIdBall = GameStatic::CURRENT_SKIN.Get();
    currentIndexInList = -1;
    if (btnTry != nullptr) btnTry->gameObject().SetActive(false);
    if (mainChar != nullptr)
        mainChar->sprite = RewardItemUI::BallPicture(GameStatic::CURRENT_NAME_SKIN.Get());
}

void SkinTryController::ShowSkin(int index) {
    // An index past either end means the player's own skin, which is what closes the ring: with
    // three skins, Next from 2 asks for 3 and lands here.
    if (index < 0 || index >= static_cast<int>(trySkins.size())) {
        ShowOwnSkin();
        return;
    }
    currentIndexInList = index;
    currentIdBall = trySkins[index].id;
    if (mainChar != nullptr) mainChar->sprite = RewardItemUI::BallPicture(trySkins[index].nameSkinSpine);
    if (btnTry != nullptr) btnTry->gameObject().SetActive(true);
}

void SkinTryController::Next() {
    // From the own skin this gives -1 + 1 = 0, the first skin on offer.
    ShowSkin(currentIndexInList + 1);
}

void SkinTryController::Previous() {
    // Going back from the own skin has to jump to the last one; plain subtraction would give -2,
    // which ShowSkin turns into the own skin again, so the arrow would seem dead. From 0 the
    // subtraction gives -1, as wanted.
    if (currentIndexInList == -1)
        ShowSkin(static_cast<int>(trySkins.size()) - 1);
    else
        ShowSkin(currentIndexInList - 1);
}

void SkinTryController::Try() {
    if (currentIndexInList < 0) return;
    // The id and name are copied into the callback, because the arrows can change the current skin
    // before the video reports back.
    const int id = currentIdBall;
    const std::string name = "Skin_" + std::to_string(id);
    // No ad service and no loaded video are treated alike: the player gets a message and the trial
    // does not start.
    if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
        if (signalBus != nullptr) signalBus->Fire(DataMessage("Video Ads are unavailable at the moment!"));
        if (analytic != nullptr) analytic->LogEvent(name + "__Menu_Skin_Tried_LoadFail");
        return;
    }
    rewardedAds->ShowRewardedVideoAds(
        [this, id, name](bool gotReward) {
            if (!gotReward) {
                if (analytic != nullptr) analytic->LogEvent(name + "__Menu_Skin_Tried_Cancel");
                return;
            }
            GameStatic::TrySkin(id);
            if (skinController != nullptr) skinController->SetCurrentSkin(id);
            // The trial has been granted, so the offer is withdrawn until ShowSkin shows a skin
            // from the list again.
            if (btnTry != nullptr) btnTry->gameObject().SetActive(false);
            if (analytic != nullptr) analytic->LogEvent(name + "__Menu_Skin_Tried_Success");
        },
        Owner());
}

}  // namespace game

/*
 * Runs the wheel popup from paying for a spin to handing out the prize. UpdateUI rebuilds the
 * sectors through ValidateItem, refills the labels and chooses which spin button shows. A click
 * reaches StartSpin, which draws the sector first, then settles the payment around a call to
 * SpinWheel; when the turn ends, its finish step calls Reward and UpdateUI. A drawn sector is
 * passed along as a position in items, so the list must keep its order and length during a spin.
 * isRotating and videoPending_ keep a second spin from starting meanwhile.
 */
#include "game/wheel/LuckySpinUIController.h"

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/core/SettingsFile.h"
#include "game/economy/RewardedVideo.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScreenBuilder.h"
#include "game/skin/SkinController.h"
#include "game/ui/menu/RewardItemUI.h"
#include "game/ui/popup/PopupFields.h"
#include "game/wheel/CreateSpinItems.h"
#include "game/wheel/LuckySpinController.h"
#include "game/wheel/LuckySpinSetting.h"

namespace game {

void LuckySpinUIController::LuckySpinUISetting::Read(SettingsFile& file, const nlohmann::json& object,
                                                     const std::string& path, LuckySpinUISetting& out) {
    file.Read(object, path, "startOffset", out.startOffset);
    file.Read(object, path, "totalReward", out.totalReward);
    file.Read(object, path, "numberRoundRotate", out.numberRoundRotate);
    file.Read(object, path, "timeRotate", out.timeRotate);
    // At least one round, so the wheel still turns when the drawn sector is already at the
    // pointer. The value stays in out even when an error is added.
    if (out.numberRoundRotate < 1) file.AddError(path + ".numberRoundRotate", "must be at least 1");
    if (!(out.timeRotate > 0)) file.AddError(path + ".timeRotate", "must be above 0");
}

void LuckySpinUIController::Register(engine::ComponentRegistry& registry) {
    Fields<LuckySpinUIController>(registry, "LuckySpinUIController");
}

void LuckySpinUIController::Inject(engine::DiContainer& container) {
    Popup::Inject(container);
    signalBus = container.TryResolve<engine::SignalBus>();
    spinController = container.TryResolve<LuckySpinController>();
    setting = container.TryResolve<LuckySpinSetting>();
    // A copy, because ValidateItem writes totalReward into it and that must not reach the
    // container's object.
    if (const LuckySpinUISetting* ui = container.TryResolve<LuckySpinUISetting>()) UIsetting = *ui;
    skinController = container.TryResolve<SkinController>();
    rewardedVideoSetting = container.TryResolve<RewardedVideo>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    if (const RandomSource* source = container.TryResolve<RandomSource>(); source && source->draw)
        random_ = source->draw;
}

int LuckySpinUIController::Draw(int lo, int hi) {
    if (!random_) {
        // Held by pointer so that copies of the lambda advance one generator instead of each
        // repeating the same numbers.
        auto engine = std::make_shared<std::mt19937>(RANDOM_SEED);
        random_ = [engine](int a, int b) { return std::uniform_int_distribution<int>(a, b)(*engine); };
    }
    return random_(lo, hi);
}

void LuckySpinUIController::Awake() {
    Build();
}

void LuckySpinUIController::Build() {
    // Awake and OnEnable both call this; whichever comes first builds, and later calls find the
    // work done.
    if (built_) return;
    built_ = true;
    using B = ScreenBuilder;
    engine::GameObject& panel = B::Frame(*this, "Lucky Spin", {1300, 1000});
    engine::GameObject& wheel = B::Rect(panel, "SpinRotate", {-190, -50}, {700, 700});
    wheel.AddComponent<engine::Image>().sprite = ScreenArt::WHEEL;
    spinRotate = &wheel.transform();
    creator = &wheel.AddComponent<CreateSpinItems>();
    creator->rewardTransform = &wheel.transform();
    creator->radius = 220;
    B::Box(panel, "Pointer", {-190, 300}, {110, 138}, {1, 1, 1, 1}, ScreenArt::POINTER);
    mainBall = &B::Box(panel, "MainBall", {-190, -50}, {120, 112}, {1, 1, 1, 1});
    btnSpinFree = &B::TextButton(panel, "BtnSpinFree", {400, 60}, {380, 140}, "Spin", 60);
    txtTicket = &B::Label(btnSpinFree->gameObject(), "TxtTicket", {150, 60}, {120, 60}, "", 40, B::Gold());
    txtTicket->outlineWidth = 3;
    btnSpin = &B::TextButton(panel, "BtnSpin", {400, -140}, {380, 140}, "Watch & Spin", 44);
}

void LuckySpinUIController::OnEnable() {
    Build();
    Show();
    // A spin under way keeps its tween; starting this one as well would leave two tweens writing
    // the same rotation.
    if (!isRotating && spinRotate != nullptr) {
        engine::Transform* wheel = spinRotate;
        spinTween_ =
            runtime()
                .tweens()
                .To<float>([wheel] { return wheel->localRotation(); },
                           [wheel](float a) { wheel->SetLocalRotation(a); }, UIsetting.startOffset, 0.2f)
                .SetEase(engine::Ease::OutQuad)
                .SetRealTime()
                .SetOwner(Owner());
    }
    UpdateUI();
    if (signalBus != nullptr)
        signalBus->Subscribe<SignalMainMenuUpdateUI>(this, &LuckySpinUIController::OnMenuUpdate);
}

void LuckySpinUIController::OnDisable() {
    if (signalBus != nullptr)
        signalBus->Unsubscribe<SignalMainMenuUpdateUI>(this, &LuckySpinUIController::OnMenuUpdate);
}

void LuckySpinUIController::OnMenuUpdate(const SignalMainMenuUpdateUI&) {
    UpdateUI();
}

void LuckySpinUIController::Start() {
    if (mainBall != nullptr && skinController != nullptr) {
        const std::string skin = skinController->GetRandomSkinName();
        mainBall->sprite = skin.empty() ? "" : RewardItemUI::BallPicture(skin);
    }
    auto wire = [this](engine::Button* button, bool isFree) {
        if (button == nullptr) return;
        // The button and its listener id are kept together so that OnDestroy can take off the
        // handler, which holds this.
        listeners_.emplace_back(button, button->onClick.AddListener([this, isFree] {
            PlayClickButton();
            StartSpin(isFree);
        }));
    };
    wire(btnSpin, false);
    wire(btnSpinFree, true);
}

void LuckySpinUIController::OnDestroy() {
    for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
    listeners_.clear();
    if (signalBus != nullptr) signalBus->UnsubscribeAll(this);
    Popup::OnDestroy();
}

void LuckySpinUIController::ValidateItem() {
    items.clear();
    if (setting == nullptr) return;
    UIsetting.totalReward = static_cast<int>(setting->listSpinRewards.size());
    for (const ItemLuckySpin& configured : setting->listSpinRewards) {
        ItemLuckySpin item;
        item.id = configured.id;
        item.percent = configured.percent;
        item.rewardType = configured.rewardType;
        item.rewardValue = configured.rewardValue;
        item.replaceRewardType = configured.replaceRewardType;
        item.replaceRewardValue = configured.replaceRewardValue;
        const bool ownedSkin = configured.rewardType == RewardType::Skin && skinController != nullptr &&
                               skinController->IsOwnSkin(static_cast<int>(configured.rewardValue));
        const bool spentHeart =
            configured.rewardType == RewardType::Heart && GameStatic::IS_UNLIMITED_HEART.Get();
        // Type and value are swapped together, so Skin 7 with the replacement Coin 200 becomes
        // Coin 200. The label and the payout both read items, so they agree.
        if (ownedSkin || spentHeart) {
            item.rewardType = configured.replaceRewardType;
            item.rewardValue = configured.replaceRewardValue;
        } else if (configured.rewardType == RewardType::Skin && skinController != nullptr) {
            item.NameSkin = skinController->GetSkinName(static_cast<int>(configured.rewardValue));
        }
        items.push_back(item);
    }
}

void LuckySpinUIController::UpdateUI() {
    ValidateItem();
    if (creator != nullptr) creator->CreateItems(items, UIsetting.startOffset);
    const int tickets = GameStatic::FREE_SPIN.Get();
    const bool free = spinController != nullptr && spinController->isFreeSpin;
    const bool videos = rewardedVideoSetting != nullptr && rewardedVideoSetting->CurrentVideoSpinWheel() > 0;
    if (items.empty()) {
        // Nothing to turn to: no way to pay for a spin.
        if (!reportedEmpty_)
            engine::Log::Error("lucky wheel: no sectors configured; the spin buttons are hidden");
        reportedEmpty_ = true;
    }
    // The free button serves both the day's free spin and tickets. The video button shows when
    // neither is there and the video budget is not used up.
    const bool showFree = !items.empty() && (free || tickets > 0);
    if (btnSpinFree != nullptr) btnSpinFree->gameObject().SetActive(showFree);
    if (btnSpin != nullptr) btnSpin->gameObject().SetActive(!items.empty() && !showFree && videos);
    if (txtTicket != nullptr) txtTicket->text = "X" + std::to_string(tickets);
}

int LuckySpinUIController::getIdReward() {
    if (items.empty()) return -1;
    const int r = Draw(0, 99998) % 100;
    // Walks the running total of the weights: with 25, 25 and 50 and r at 40, the total reaches 50
    // at the second sector, so position 1 is returned.
    float sum = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        sum += items[i].percent;
        if (sum >= static_cast<float>(r)) return static_cast<int>(i);
    }
    return static_cast<int>(items.size()) - 1;
}

float LuckySpinUIController::getCurrentAngle() const {
    return spinRotate != nullptr ? spinRotate->localRotation() : 0.0f;
}

// Undoes the target angle of SpinWheel. With 8 sectors and a startOffset of 0, an angle of 350
// divided by 45 rounds to 8, and the final modulo brings that back to sector 0.
int LuckySpinUIController::SectorAtPointer() const {
    if (items.empty()) return -1;
    const float step = 360.0f / static_cast<float>(items.size());
    float angle = std::fmod(getCurrentAngle() - UIsetting.startOffset, 360.0f);
    // fmod keeps the sign of its first argument, so a negative angle is lifted into the range from
    // 0 to 360.
    if (angle < 0) angle += 360;
    return static_cast<int>(std::lround(angle / step)) % static_cast<int>(items.size());
}

// The day's free spin is used first, whichever button was clicked; after that the free button
// takes a ticket and the other one a video. Payment is booked once SpinWheel has returned true, so
// a refused spin costs nothing.
void LuckySpinUIController::StartSpin(bool isFree) {
    if (isRotating || videoPending_) return;
    const int id = getIdReward();
    if (id < 0) return;
    if (spinController != nullptr && spinController->isFreeSpin) {
        if (!SpinWheel(id)) return;
        spinController->UseFreeTicket();
        if (analytic != nullptr) analytic->LogEvent("LW_FreeSpin");
    } else if (isFree) {
        if (GameStatic::FREE_SPIN.Get() <= 0 || !SpinWheel(id)) return;
        GameStatic::FREE_SPIN -= 1;
    } else {
        if (rewardedVideoSetting == nullptr || rewardedVideoSetting->CurrentVideoSpinWheel() <= 0) return;
        if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
            if (analytic != nullptr) analytic->LogEvent("LW_AdsSpin_LoadFail");
            if (signalBus != nullptr) signalBus->Fire(DataMessage(VIDEO_UNAVAILABLE));
            return;
        }
        // Set before the ad call, so that a report arriving during the call can clear it without
        // being overwritten afterwards.
        videoPending_ = true;
        rewardedAds->ShowRewardedVideoAds(
            [this, id](bool gotReward) {
                videoPending_ = false;
                // A repeated report finds the wheel turning; a spent budget pays for nothing.
                if (gotReward && rewardedVideoSetting->CurrentVideoSpinWheel() > 0 && SpinWheel(id)) {
                    rewardedVideoSetting->ViewCompleteAdsSpinwheel();
                    if (analytic != nullptr) analytic->LogEvent("LW_AdsSpin_Success");
                } else if (!gotReward) {
                    if (analytic != nullptr) analytic->LogEvent("LW_AdsSpin_Cancel");
                }
            },
            Owner());
        return;
    }
    UpdateUI();
}

bool LuckySpinUIController::SpinWheel(int idReward) {
    // The range is tested again because a video's callback brings an id drawn from an earlier
    // state of items.
    if (isRotating || idReward < 0 || idReward >= static_cast<int>(items.size())) return false;
    isRotating = true;
    canClose = false;
    const float step = 360.0f / static_cast<float>(items.size());
    const float current = getCurrentAngle();
    // Forward from where the wheel stands: whole rounds, then on to the drawn sector.
    float rest = std::fmod(UIsetting.startOffset + static_cast<float>(idReward) * step - current, 360.0f);
    // With 8 sectors, a startOffset of 0, the wheel at 90 and sector 1 drawn, rest is -45 and
    // becomes 315. With 5 rounds target is 90 + 1800 + 315 = 2205, which is 45 modulo 360, the
    // angle of sector 1.
    if (rest < 0) rest += 360;
    const float target = current + 360.0f * static_cast<float>(UIsetting.numberRoundRotate) + rest;
    auto finish = [this, idReward] {
        isRotating = false;
        canClose = true;
        // Comes before UpdateUI, so the prize is read before a refresh can turn a skin just won
        // into its replacement.
        Reward(idReward);
        UpdateUI();
    };
    // Without a wheel to turn, the prize is given at once, and the caller still books its payment
    // on the true returned.
    if (spinRotate == nullptr) {
        finish();
        return true;
    }
    engine::Transform* wheel = spinRotate;
    // The return to startOffset begun in OnEnable may still be running and would go on writing the
    // rotation.
    spinTween_.Kill();
    spinTween_ =
        runtime()
            .tweens()
            .To<float>([wheel] { return wheel->localRotation(); },
                       [wheel](float a) { wheel->SetLocalRotation(a); }, target, UIsetting.timeRotate)
            .SetEase(engine::Ease::OutCubic)
            .SetRealTime()
            .SetOwner(Owner())
            .OnComplete(finish);
    return true;
}

void LuckySpinUIController::Reward(int idReward) {
    // Without a signal bus nothing is granted, since the prize leaves this class as a
    // SignalReward.
    if (idReward < 0 || idReward >= static_cast<int>(items.size()) || signalBus == nullptr) return;
    // A copy: granting refreshes the menu, and with it this popup's sectors.
    const ItemLuckySpin item = items[idReward];
    const bool canDouble = item.rewardType == RewardType::Coin || item.rewardType == RewardType::BonusSpin;
    signalBus->Fire(SignalReward(std::vector<RewardItem>{RewardItem{item.rewardType, item.rewardValue}},
                                 canDouble, CoinRewardSource::SpinWheel));
    // An owned skin was already swapped for its replacement in ValidateItem, so it no longer has
    // the Skin type and does not fire this.
    if (item.rewardType == RewardType::Skin) signalBus->Fire(SignalShowRate{});
}

}  // namespace game

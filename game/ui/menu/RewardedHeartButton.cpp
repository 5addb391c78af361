/*
 * Supplies the heart side of the rewarded video button, with the amount, budget and spending taken
 * from the video settings.
 */
#include "game/ui/menu/RewardedHeartButton.h"

#include "game/core/GameStatic.h"
#include "game/economy/RewardedVideo.h"

namespace game {

void RewardedHeartButton::InitData() {
    type = CurrencyType::Heart;
    value = rewardedVideoSetting != nullptr ? rewardedVideoSetting->ValueVideoHeart() : 0;
}

bool RewardedHeartButton::isNeedShow() {
    // Without settings the offer is hidden, and the null check also guards the calls after it.
    return rewardedVideoSetting != nullptr && rewardedVideoSetting->CurrentVideoHeart() > 0 &&
           !GameStatic::IS_UNLIMITED_HEART.Get();
}

bool RewardedHeartButton::Spend() {
    return rewardedVideoSetting != nullptr && rewardedVideoSetting->ViewCompleteAdsHeart();
}

}  // namespace game

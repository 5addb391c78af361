/*
 * Narrows a configured day to what the player can use, asking for owned skins and unlimited hearts
 * afresh on each call.
 */
#include "game/daily/ValidateDailyRewardItem.h"

#include "game/core/GameStatic.h"
#include "game/skin/UserSkin.h"

namespace game {

bool ValidateDailyRewardItem::IsValidate(const RewardItem& rewardItem) {
    switch (rewardItem.type) {
        case RewardType::Skin:
            return !UserSkin::GetData().IsOwnSkin(static_cast<int>(rewardItem.value));
        case RewardType::Heart:
            return !GameStatic::IS_UNLIMITED_HEART.Get();
        default:
            return true;
    }
}

DailyRewardItem ValidateDailyRewardItem::Validate(const DailyRewardItem& item) {
    DailyRewardItem valid{item.idDay, {}, item.replaceReward};
    for (const RewardItem& reward : item.reward)
        if (IsValidate(reward)) valid.reward.push_back(reward);
    // The replacement is taken whole, without IsValidate. A day with an owned skin and 300 coins
    // keeps just the coins and never gets here.
    if (valid.reward.empty()) valid.reward = item.replaceReward;
    return valid;
}

}  // namespace game

#pragma once

// Enumerations that the signal catalogue carries for subsystems not built yet. They live here until
// those subsystems arrive, which may move them next to their classes (keeping names and values).

namespace game {
enum class CurrencyType { Coin = 0, Heart = 1 };
enum class RewardType { Coin = 0, Heart = 1, Skin = 2, BonusCoin = 3, BonusSpin = 4 };
enum class CoinRewardSource { None = 0, DailyReward = 1, SpinWheel = 2 };

// Values 9, 11 and 13 are not used.
enum class AchievementType {
    ThreeStar = 0,
    PassLevel = 1,
    Login = 2,
    CollectCoin = 3,
    DefeatBoss = 4,
    CollectStar = 5,
    DefeatHardLevel = 6,
    PassLevelAgain = 7,
    UnlockBall = 8,
    RewardLuckyWheel = 10,
    WatchVideo = 12,
    PassLevelWithoutLoseHeart = 14,
    UnlockAllAchievementBall = 15,
};
enum class SettingType { SOUND = 0, MUSIC = 1, VIBRATION = 2 };

// MainCamera.CutSceneState.
enum class CutSceneState { None = 0, Start = 1, Target = 2, Back = 3 };

// One prize.
struct RewardItem {
    RewardType type = RewardType::Coin;
    float value = 0;
};

}  // namespace game

/*
 * Plain records that carry the details of game events: level results, scene changes, rewards, ball
 * unlocks and achievement progress. Each is filled by its constructor and owns its strings and
 * lists, so it stays valid after the sender's data is gone. None of them checks its values.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/GameStatic.h"
#include "game/core/SharedEnums.h"

// Signals of the whole application, declared by ProjectInstaller. Fields are public and
// filled by the constructor, whose parameter order is the documented one (it differs from the field
// order in several records).

namespace game {

struct FinishEvent {
    int IdLevel = 0;
    bool IsVictory = false;
    int Star = 0;
    int Coin = 0;
    int Gold = 0;
    bool isLoseHeart = false;

    // The victory flag comes first here although IdLevel is the first field. bool and int convert
    // to each other silently, so swapped arguments still compile: (true, 5, ...) gives IdLevel 5,
    // but (5, true, ...) gives IdLevel 1.
    FinishEvent(bool isVictory, int idLevel, int star, int coin, int gold, bool isLoseHeart_)
        : IdLevel(idLevel),
          IsVictory(isVictory),
          Star(star),
          Coin(coin),
          Gold(gold),
          isLoseHeart(isLoseHeart_) {}
    FinishEvent(const FinishEvent& other) = default;
    FinishEvent& operator=(const FinishEvent& other) = default;
};

struct SignalTransferScene {
    GameStatic::SCENE_NAME curScene;
    GameStatic::SCENE_NAME nextScene;
    SignalTransferScene(GameStatic::SCENE_NAME cur, GameStatic::SCENE_NAME next)
        : curScene(cur), nextScene(next) {}
};

struct DataMessage {
    std::string mess;
    explicit DataMessage(std::string message) : mess(std::move(message)) {}
};

struct SignalReward {
    std::vector<RewardItem> rewards;
    bool isCanX2 = false;
    CoinRewardSource sourceBonus = CoinRewardSource::None;
    // The list is taken by value and moved, so passing a temporary costs no copy.
    SignalReward(std::vector<RewardItem> rewards_, bool isCanX2_, CoinRewardSource sourceBonus_)
        : rewards(std::move(rewards_)), isCanX2(isCanX2_), sourceBonus(sourceBonus_) {}
};

struct SignalUnlockBall {
    int idBall = 0;
    bool isSetCurrent = false;
    SignalUnlockBall(int id, bool isSetCurrent_) : idBall(id), isSetCurrent(isSetCurrent_) {}
};

struct SignalChangeUnviewBall {
    bool isExistUnviewedBall = false;
    explicit SignalChangeUnviewBall(bool exists) : isExistUnviewedBall(exists) {}
};

struct SignalProgressAchievement {
    AchievementType type;
    int value = 0;
    bool isForceValue = false;
    SignalProgressAchievement(AchievementType achievementType, int value_, bool isForceValue_)
        : type(achievementType), value(value_), isForceValue(isForceValue_) {}
};

struct SignalCompletedAchievement {
    int type = 0;
    int idTypeAchievement = 0;
    std::string messAchievemenet;
    // Both ids are int, so the compiler does not notice a swap: the first argument goes to
    // idTypeAchievement and the second to type, the reverse of the field order.
    SignalCompletedAchievement(int idTypeAchievement_, int type_, std::string messAchievemenet_)
        : type(type_),
          idTypeAchievement(idTypeAchievement_),
          messAchievemenet(std::move(messAchievemenet_)) {}
};

}  // namespace game

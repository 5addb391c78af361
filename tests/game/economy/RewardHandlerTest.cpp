/*
 * Passes reward lists to RewardHandler::GetReward and checks both places a grant can show up:
 * signals on the bus and values in GameStatic. The fixture subscribes to the currency and skin
 * signals and writes each one as a short text into one list, so a row can compare kind, amount and
 * order at once. Coin multipliers and free spins send nothing to that list and are read straight
 * from GameStatic, which outlives a single grant and so has to be set before each check. The prize
 * texts are tested apart, without the fixture.
 */
#include <gtest/gtest.h>

#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/economy/RewardHandler.h"
#include "game/economy/RewardItemExtension.h"
#include "game/scenes/Installers.h"
#include "support/ServiceFixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class RewardHandlerTest : public testing::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        container().DeclareSignal<SignalChangeCurrency>();
        Start();
        bus().Subscribe<SignalChangeCurrency>(
            this, std::function<void(const SignalChangeCurrency&)>([this](const SignalChangeCurrency& s) {
                // Any type other than Coin is written as a heart.
                granted.push_back((s.type == CurrencyType::Coin ? "coin:" : "heart:") + std::to_string(s.value));
            }));
        bus().Subscribe<SignalUnlockBall>(
            this, std::function<void(const SignalUnlockBall&)>([this](const SignalUnlockBall& s) {
                // The "!" marks a skin that is also put on. The skin row expects plain "skin:7",
                // so a reward that equipped the ball would fail it.
                granted.push_back("skin:" + std::to_string(s.idBall) + (s.isSetCurrent ? "!" : ""));
            }));
    }
    Lines granted;
};

TEST_F(RewardHandlerTest, EveryTypeIsGrantedAndDoubledAndCapped) {
    // Both multipliers have a before and an after value, so a prize that changes the other
    // source's multiplier fails its row too.
    struct Row {
        const char* name;
        std::vector<RewardItem> items;
        bool isX2;
        CoinRewardSource source;
        float spinBefore, dailyBefore;
        Lines granted;
        float spinAfter, dailyAfter;
        int freeSpin;
    };
    using T = RewardType;
    using S = CoinRewardSource;
    // Doubling comes before the cut to a whole number: 2.7 hearts become 5.4 and then 5, where
    // cutting first would give 4. The sources treat a multiplier differently. A daily one replaces
    // the old value (3 becomes 1.5) and stops at 4, while a wheel one adds only its part above 1
    // (1.5 and 1.5 give 2) and stops at 5.
    const std::vector<Row> rows = {
        {"coins", {{T::Coin, 50}}, false, S::None, 1, 1, {"coin:50"}, 1, 1, 0},
        {"coins doubled", {{T::Coin, 50}}, true, S::None, 1, 1, {"coin:100"}, 1, 1, 0},
        {"hearts doubled, truncated", {{T::Heart, 2.7f}}, true, S::None, 1, 1, {"heart:5"}, 1, 1, 0},
        {"a skin comes once", {{T::Skin, 7}}, true, S::None, 1, 1, {"skin:7"}, 1, 1, 0},
        {"daily multiplier", {{T::BonusCoin, 1.5f}}, false, S::DailyReward, 1, 1, {}, 1, 1.5f, 0},
        {"daily multiplier doubled", {{T::BonusCoin, 1.5f}}, true, S::DailyReward, 1, 1, {}, 1, 2.5f, 0},
        {"daily multiplier replaces", {{T::BonusCoin, 1.5f}}, false, S::DailyReward, 1, 3, {}, 1, 1.5f, 0},
        {"daily multiplier capped", {{T::BonusCoin, 5}}, false, S::DailyReward, 1, 1, {}, 1, 4, 0},
        {"wheel multiplier set", {{T::BonusCoin, 1.5f}}, false, S::SpinWheel, 1, 1, {}, 1.5f, 1, 0},
        {"wheel multipliers add up", {{T::BonusCoin, 1.5f}}, false, S::SpinWheel, 1.5f, 1, {}, 2, 1, 0},
        {"wheel multiplier capped", {{T::BonusCoin, 3}}, true, S::SpinWheel, 4, 1, {}, 5, 1, 0},
        {"multiplier without a source", {{T::BonusCoin, 3}}, false, S::None, 1, 1, {}, 1, 1, 0},
        {"tickets doubled", {{T::BonusSpin, 2}}, true, S::None, 1, 1, {}, 1, 1, 4},
        {"in order, unknown skipped",
         {{T::Heart, 1}, {static_cast<T>(9), 5}, {T::Coin, 10}},
         false, S::None, 1, 1, {"heart:1", "coin:10"}, 1, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The statics and the list carry over from row to row, so each row starts by setting them
        // all.
        GameStatic::BONUS_COIN_SPINWHEEL = row.spinBefore;
        GameStatic::BONUS_COIN_DAILY = row.dailyBefore;
        GameStatic::FREE_SPIN = 0;
        granted.clear();
        RewardHandler::GetReward(bus(), row.items, row.isX2, row.source);
        EXPECT_EQ(granted, row.granted);
        EXPECT_FLOAT_EQ(GameStatic::BONUS_COIN_SPINWHEEL, row.spinAfter);
        EXPECT_FLOAT_EQ(GameStatic::BONUS_COIN_DAILY, row.dailyAfter);
        EXPECT_EQ(GameStatic::FREE_SPIN, row.freeSpin);
    }
}

TEST_F(RewardHandlerTest, TwoWheelPrizesInARowAddUpAndStopAtFive) {
    GameStatic::BONUS_COIN_SPINWHEEL = 1;
    RewardHandler::GetReward(bus(), {{RewardType::BonusCoin, 1.5f}}, false, CoinRewardSource::SpinWheel);
    RewardHandler::GetReward(bus(), {{RewardType::BonusCoin, 1.5f}}, false, CoinRewardSource::SpinWheel);
    EXPECT_FLOAT_EQ(GameStatic::BONUS_COIN_SPINWHEEL, 2.0f);
    // Each prize adds 0.5, so the sixth of these reaches 5 and the other four must change nothing;
    // without the cap the result would be 7.
    for (int i = 0; i < 10; ++i)
        RewardHandler::GetReward(bus(), {{RewardType::BonusCoin, 1.5f}}, false, CoinRewardSource::SpinWheel);
    EXPECT_FLOAT_EQ(GameStatic::BONUS_COIN_SPINWHEEL, 5.0f);
}

TEST(RewardItemExtensionTest, TextsNameTheUndoubledPrize) {
    // The amount is cut, not rounded, or 50.9 would read as 51. The coin multiplier below keeps
    // its fraction, and an unknown type gives an empty text.
    EXPECT_EQ(RewardItemExtension::TextReward({RewardType::Coin, 50.9f}), "50 Coins");
    EXPECT_EQ(RewardItemExtension::TextReward({RewardType::Heart, 3}), "3 Lives");
    EXPECT_EQ(RewardItemExtension::TextReward({RewardType::Skin, 12}), "Skin");
    EXPECT_EQ(RewardItemExtension::TextReward({RewardType::BonusCoin, 1.5f}), "X1.5 Coin Next Match");
    EXPECT_EQ(RewardItemExtension::TextReward({RewardType::BonusSpin, 2}), "2 ticket SpinWheel");
    EXPECT_EQ(RewardItemExtension::TextReward({static_cast<RewardType>(7), 2}), "");
}

}  // namespace
}  // namespace game

/*
 * Reads the daily cycle and the lucky wheel through the readers the settings pass through, once
 * from the shipped file and once from a text broken on purpose. The readers fill plain structures
 * and leave their complaints in the file object, which is where both tests look for them.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/SettingsFile.h"
#include "game/daily/DailySettingsReader.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/wheel/WheelSettingsReader.h"

namespace game {
namespace {

TEST(ShippedLiveSettingsTest, TheDailyCycleAndTheWheelAsShipped) {
    SettingsFile file;
    // Fatal, since nothing read from a file that failed to load would mean anything.
    ASSERT_TRUE(file.Load(SystemSettingInstaller::FILE)) << file.ErrorText();
    DailyRewardController::Config config;
    DailyRewardSetting days;
    DailySettingsReader::Read(file, file.root(), config, days);
    LuckySpinSetting wheel;
    LuckySpinUIController::LuckySpinUISetting ui;
    WheelSettingsReader::Read(file, file.root(), wheel, ui);
    // Asked after both readers have run, so one check covers the complaints of either.
    EXPECT_TRUE(file.ok()) << file.ErrorText();

    EXPECT_EQ(config.numberDayInReward, 7);
    EXPECT_FALSE(config.isInARow);
    ASSERT_EQ(days.dataRewards.size(), 7u);
    for (int day = 1; day <= 7; ++day) {
        // Days count from 1 and the list from 0, so day 7 is at index 6.
        const DailyRewardItem& item = days.dataRewards[day - 1];
        EXPECT_EQ(item.idDay, day);
        for (const RewardItem& reward : item.reward)
            if (reward.type == RewardType::Skin || reward.type == RewardType::Heart) {
                // Fatal, because the next line takes the first replacement.
                ASSERT_FALSE(item.replaceReward.empty()) << "day " << day;
                EXPECT_EQ(item.replaceReward[0].type, RewardType::Coin) << "day " << day;
            }
    }
    EXPECT_EQ(days.dataRewards[6].reward.at(0).type, RewardType::Skin);

    ASSERT_EQ(wheel.listSpinRewards.size(), 8u);
    float total = 0;
    // A set drops repeats, so eight ids in it mean that no two sectors share one.
    std::set<int> ids;
    for (const ItemLuckySpin& sector : wheel.listSpinRewards) {
        EXPECT_GT(sector.percent, 0) << sector.id;
        total += sector.percent;
        ids.insert(sector.id);
    }
    EXPECT_FLOAT_EQ(total, 100);
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(ui.numberRoundRotate, 5);
    EXPECT_FLOAT_EQ(ui.timeRotate, 5);
    EXPECT_FLOAT_EQ(ui.startOffset, 0);
}

TEST(ShippedLiveSettingsTest, ABrokenCycleOrWheelIsAnErrorOfTheFile) {
    SettingsFile file;
    // Five faults at once: two days for a cycle of three, a skin and a heart without replacements,
    // shares of 60 + 30 = 90, and zero rounds.
    file.Use("test", nlohmann::json::parse(R"({
        "dailyRewardSetting": {"numberDayInReward": 3, "isInARow": true,
                               "dataRewards": "1,Coin,100,,\n2,Skin,4,,\n"},
        "luckySpinSetting": {"listSpinRewards": "1,60,Coin,1,,\n2,30,Heart,1,,\n",
                             "uiSetting": {"startOffset": 0, "totalReward": 2, "numberRoundRotate": 0, "timeRotate": 5}}
    })"));
    DailyRewardController::Config config;
    DailyRewardSetting days;
    DailySettingsReader::Read(file, file.root(), config, days);
    LuckySpinSetting wheel;
    LuckySpinUIController::LuckySpinUISetting ui;
    WheelSettingsReader::Read(file, file.root(), wheel, ui);
    EXPECT_EQ(days.dataRewards.size(), 2u) << "the text-line form is read";
    EXPECT_EQ(wheel.listSpinRewards.size(), 2u);
    // The readers go on after a fault, so one text holds the complaints of both and each is looked
    // for by a part of its wording.
    const std::string errors = file.ErrorText();
    EXPECT_NE(errors.find("2 days configured for a cycle of 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no coin or bonus replacement"), std::string::npos) << errors;
    EXPECT_NE(errors.find("not 100"), std::string::npos) << errors;
    EXPECT_NE(errors.find("needs a coin or bonus replacement"), std::string::npos) << errors;
    EXPECT_NE(errors.find("numberRoundRotate"), std::string::npos) << errors;
}

}  // namespace
}  // namespace game

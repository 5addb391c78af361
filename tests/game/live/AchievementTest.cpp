/*
 * Drives the mission controller with bus signals and checks what comes out: completed ids,
 * messages, progress lines and the stored JSON. Each fixture test goes through Build, which binds
 * the two parsed catalogues and the controller into the container and only then starts it;
 * progress reports and level finishes then travel over the bus. The preferences outlive a Restart,
 * so a second controller can be checked against what the first one stored. The last test needs no
 * container and works on the line parsers alone.
 */
#include <gtest/gtest.h>

#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/live/AchievementController.h"
#include "support/ServiceFixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Missions over a small catalogue of the test's own: coins (10 and 50), the win streak, bosses.
class AchievementTest : public testing::ServiceTest {
  protected:
    // A kind line reads id, type name, text, with {0} standing for a mission's target. The ids 3,
    // 14 and 4 are what the mission lines refer to.
    const char* kindLines =
        "3,CollectCoin,Pick up {0} coins\n14,PassLevelWithoutLoseHeart,Win {0} in a row\n"
        "4,DefeatBoss,Defeat {0} boss(es)\n";
    // A mission line reads id, kind, target: "3,14,3" is mission 3, of kind 14, complete at 3.
    // Missions 1 and 2 share kind 3 on purpose, so one coin report moves both.
    const char* missionLines = "1,3,10\n2,3,50\n3,14,3\n4,4,2\n";

    // Preferences that a test wants loaded must be written before this call, because stored
    // progress is merged with the catalogue while the controller starts.
    void Build(const char* kinds, const char* missions) {
        container().BindInstance(AchievementSetting::FromLines(kinds));
        container().BindInstance(AchievementBallData::FromLines(missions));
        container().BindInterfacesAndSelfTo<AchievementController>().AsSingle();
        Start();
    }
    void Build() { Build(kindLines, missionLines); }
    // A new process over the same profile.
    void Restart() {
        // The stored preferences are left alone, so they are the one way by which the second
        // controller can know the earlier progress.
        GameStatic::ResetForNewProcess();
        NewContainer();
        Build();
    }
    AchievementController& missions() { return container().Resolve<AchievementController>(); }
    void Report(AchievementType type, int value = 1, bool force = false) {
        bus().Fire(SignalProgressAchievement(type, value, force));
    }
};

TEST_F(AchievementTest, TwoMissionsOfOneKindCompleteAtTheirTargets) {
    Build();
    // Nine coins stop one short of mission 1's target of 10. After the tenth, 39 more bring the
    // shared count to 49, one short of mission 2's 50.
    for (int i = 0; i < 9; ++i) Report(AchievementType::CollectCoin);
    EXPECT_TRUE(completed.empty());
    Report(AchievementType::CollectCoin);
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(messages, Lines{"Complete Achievement: Pick up 10 coins"});
    for (int i = 0; i < 39; ++i) Report(AchievementType::CollectCoin);
    EXPECT_EQ(completed, std::vector<int>{1});
    Report(AchievementType::CollectCoin);
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    EXPECT_EQ(missions().ShowAchieve(1),
              std::make_tuple(std::string("Pick up 10 coins"), std::string("50/10"), true))
        << "a complete mission goes on counting";
    EXPECT_EQ(missions().ShowAchieve(2),
              std::make_tuple(std::string("Pick up 50 coins"), std::string("50/50"), true));
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(AchievementTest, SeveralCompletionsAtOnceShowTheFirstMessage) {
    Build();
    // A single report of 60 passes both targets, 10 and 50: both ids are reported, in catalogue
    // order, but only one text is shown.
    Report(AchievementType::CollectCoin, 60);
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    EXPECT_EQ(messages, Lines{"Complete Achievement: Pick up 10 coins"});
}

TEST_F(AchievementTest, ForcedProgressSetsTheValueAndCompletionStays) {
    Build();
    // A forced report replaces the count instead of adding to it: two reports of 1 leave it at 1,
    // where added ones would have reached the target of 2.
    Report(AchievementType::DefeatBoss, 1, true);
    Report(AchievementType::DefeatBoss, 1, true);
    EXPECT_TRUE(completed.empty()) << "a forced value below the target never completes";
    Report(AchievementType::DefeatBoss, 2, true);
    EXPECT_EQ(completed, std::vector<int>{4});
    // Falling back to 0 leaves the completed flag set, which is why the 5 that follows does not
    // report mission 4 a second time.
    Report(AchievementType::DefeatBoss, 0, true);
    EXPECT_EQ(missions().ShowAchieve(4),
              std::make_tuple(std::string("Defeat 2 boss(es)"), std::string("0/2"), true));
    Report(AchievementType::DefeatBoss, 5, true);
    EXPECT_EQ(completed, std::vector<int>{4}) << "completed once";
}

TEST_F(AchievementTest, WinStreakWithoutALostHeart) {
    Build();
    // As used here, the first argument is the win, the second the level and the last whether a
    // heart was lost.
    for (int level : {5, 6, 7}) bus().Fire(FinishEvent(true, level, 3, 0, 0, false));
    // The streak's whole length is reported each time, not a step of one. Added up, the three
    // reports would make 1 + 2 + 3 = 6 instead of 3.
    EXPECT_EQ(progress, (Lines{"14:1!", "14:2!", "14:3!"}));
    EXPECT_EQ(completed, std::vector<int>{3});
    EXPECT_EQ(PlayerPrefsHelper::GetListInt(PlayerPrefKeys::KEY_WINSTREAK_WITHOUT_LOSEHEART),
              (std::vector<int>{5, 6, 7}));
    bus().Fire(FinishEvent(true, 7, 3, 0, 0, false));
    EXPECT_EQ(progress.size(), 3u) << "a level already in the streak changes nothing";
    bus().Fire(FinishEvent(true, 8, 3, 0, 0, true));
    EXPECT_EQ(progress.back(), "14:0!") << "a win with a lost heart ends the streak";
    // An ended streak removes its key rather than storing an empty list.
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(PlayerPrefKeys::KEY_WINSTREAK_WITHOUT_LOSEHEART));
    EXPECT_EQ(missions().CountProgress(AchievementType::PassLevelWithoutLoseHeart), 0);
    EXPECT_TRUE(std::get<2>(missions().ShowAchieve(3)));
    // This win starts a new streak, so that the loss after it has something to end; without it the
    // last line would already be "14:0!" from the lost heart.
    bus().Fire(FinishEvent(true, 9, 3, 0, 0, false));
    bus().Fire(FinishEvent(false, 10, 0, 0, 0, false));
    EXPECT_EQ(progress.back(), "14:0!") << "so does a loss";
}

TEST_F(AchievementTest, LookUpsOfMissingMissionsAndKinds) {
    // Mission 2 names kind 9, which the kind lines lack, so the look-ups meet both an unknown
    // mission and a known one without a text.
    Build("3,CollectCoin,Pick up {0} coins\n", "1,3,10\n2,9,5\n");
    EXPECT_EQ(missions().ShowAchieve(77), std::make_tuple(std::string(), std::string("COMING SOON!"), false));
    EXPECT_EQ(missions().ShowAchieve(2), std::make_tuple(std::string(), std::string("0/5"), false))
        << "a mission whose kind is missing has no description";
    // -1 tells a type that the catalogue does not have from one whose count simply stands at 0.
    EXPECT_EQ(missions().CountProgress(AchievementType::WatchVideo), -1);
    EXPECT_EQ(missions().CountProgress(AchievementType::CollectCoin), 0);
}

TEST_F(AchievementTest, AReportWithoutAKindIsIgnoredWithOneLogLine) {
    Build();
    Report(AchievementType::WatchVideo);
    Report(AchievementType::WatchVideo);
    EXPECT_EQ(warnings_, Lines{"no mission kind counts WatchVideo; its reports are ignored"});
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT)) << "nothing stored";
}

TEST_F(AchievementTest, ProgressRoundTripsARestartInTheStoredShape) {
    Build();
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT))
        << "nothing is stored before the first progress";
    // Twelve coins complete mission 1 and leave mission 2 at 12 of 50; the two wins leave mission
    // 3 at 2 of 3.
    Report(AchievementType::CollectCoin, 12);
    bus().Fire(FinishEvent(true, 12, 3, 0, 0, false));
    bus().Fire(FinishEvent(true, 13, 3, 0, 0, false));
    // The string is compared whole, so the field names, their order and the lack of spaces all
    // belong to the stored format.
    const std::string stored =
        R"({"ballAchieves":[{"id":1,"type":3,"value":10,"progress":12,"isComplete":true},)"
        R"({"id":2,"type":3,"value":50,"progress":12,"isComplete":false},)"
        R"({"id":3,"type":14,"value":3,"progress":2,"isComplete":false},)"
        R"({"id":4,"type":4,"value":2,"progress":0,"isComplete":false}]})";
    EXPECT_EQ(PlayerPrefsHelper::GetString(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT, ""), stored);
    Restart();
    EXPECT_EQ(PlayerPrefsHelper::GetString(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT, ""), stored)
        << "stored again at start-up, unchanged";
    EXPECT_EQ(missions().winstreakWithoutHeart, (std::vector<int>{12, 13}));
    bus().Fire(FinishEvent(true, 14, 3, 0, 0, false));
    // Level 14 is the third win after 12 and 13. Mission 1, complete before the restart, is not
    // reported again.
    EXPECT_EQ(completed, std::vector<int>{3}) << "the streak went on across the restart";
    EXPECT_EQ(missions().CountProgress(AchievementType::CollectCoin), 12);
}

TEST_F(AchievementTest, MissionsAddedByAnUpdateJoinAtTheEnd) {
    PlayerPrefsHelper::SetString(
        PlayerPrefKeys::KEY_DATA_ACHIEVEMENT,
        R"({"ballAchieves":[{"id":2,"type":3,"value":50,"progress":20,"isComplete":false}]})");
    Build();
    std::vector<int> order;
    for (const AchievementBallItem& mission : missions().ballAchieve.ballAchieves)
        order.push_back(mission.id);
    // The stored mission keeps its place and its progress; the catalogue's others, 1, 3 and 4,
    // follow in catalogue order, starting at 0.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(missions().ballAchieve.Find(2)->progress, 20);
    EXPECT_EQ(missions().ballAchieve.Find(1)->progress, 0);
    EXPECT_NE(PlayerPrefsHelper::GetString(PlayerPrefKeys::KEY_DATA_ACHIEVEMENT, "").find(R"({"id":4,)"),
              std::string::npos)
        << "and are stored";
}

TEST(AchievementLines, RefusedLinesAndFormatting) {
    std::vector<std::string> errors;
    // "x" fails as an id and "Dance" as a type; the blank line at the end counts as no error.
    AchievementSetting kinds = AchievementSetting::FromLines(
        "1,PassLevel,Pass {0} levels\nx,Login,Log in\n2,Dance,Dance\n\n", &errors);
    ASSERT_EQ(kinds.listItems.size(), 1u);
    EXPECT_EQ(kinds.listItems[0].type, AchievementType::PassLevel);
    EXPECT_EQ(errors.size(), 2u) << "an unreadable id and an unknown kind are refused, not read as 0";
    errors.clear();
    AchievementBallData missions =
        AchievementBallData::FromLines("1,1,10\n2,one,5\n0x3,1,4\n4,1,\n5,9,3\n", &errors);
    // Missions 1 and 5 remain. The word "one", the hexadecimal "0x3" and the empty target make the
    // three errors. Kind 9 is a readable number and passes here; only Check, which has the kinds
    // to compare with, finds it missing.
    ASSERT_EQ(missions.ballAchieves.size(), 2u);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(FormatAchievementText("{0} of {0}", 7), "7 of 7");
    EXPECT_EQ(missions.Check(kinds), Lines{"mission 5: its kind 9 is not configured"});
}

}  // namespace
}  // namespace game

/*
 * Fires game signals on the project bus and checks how level records, missions, skins and the
 * level fix-up answer them and each other. Listen collects the deeds, completed missions and
 * messages that come back, while the services themselves are asked for their totals. Restart
 * builds a new runtime over the same preferences, which separates what was stored from what was
 * only in memory. Later tests put damaged records in the store before a restart and follow what is
 * kept, logged and copied aside.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/KeyValueStore.h"
#include "game/core/Crypto.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/StoredRecord.h"
#include "game/live/AchievementController.h"
#include "game/progression/LevelConfig.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/progression/VersionConfig.h"
#include "game/skin/SkinController.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Ids = std::vector<int>;

// The project services on the shipped catalogues, as the game wires them.
class ProgressionTest : public testing::GameTest {
  protected:
    // Listening starts once the base class has the project running, so signals sent during
    // start-up are not collected.
    void SetUp() override {
        GameTest::SetUp();
        Listen();
    }
    // A new process over the same profile.
    void Restart() {
        // The old runtime goes before the static state is reset, so nothing of it can write into
        // the new state. The preferences are left alone and carry the profile over.
        runtime_.reset();
        GameStatic::ResetForNewProcess();
        runtime_ = std::make_unique<engine::Runtime>();
        InstallGame(*runtime_);
        runtime_->StartProject();
        Listen();
    }
    // Must be called again for each new runtime, as the subscriptions belong to a bus that went
    // with the old one.
    void Listen() {
        deeds.clear();
        completed.clear();
        messages.clear();
        // A deed is kept as its name and value, such as "CollectStar 2". PassLevelWithoutLoseHeart
        // is left out, so the expected lists need not name it.
        projectBus().Subscribe<SignalProgressAchievement>(
            this,
            std::function<void(const SignalProgressAchievement&)>([this](const SignalProgressAchievement& s) {
                if (s.type != AchievementType::PassLevelWithoutLoseHeart)
                    deeds.push_back(std::string(AchievementTypeName(s.type)) + " " + std::to_string(s.value));
            }));
        projectBus().Subscribe<SignalCompletedAchievement>(
            this,
            std::function<void(const SignalCompletedAchievement&)>(
                [this](const SignalCompletedAchievement& s) { completed.push_back(s.idTypeAchievement); }));
        projectBus().Subscribe<DataMessage>(
            this, std::function<void(const DataMessage&)>(
                      [this](const DataMessage& s) { messages.push_back(s.mess); }));
    }
    // These look the service up on each call. A reference held across Restart would point into a
    // destroyed runtime.
    engine::DiContainer& project() { return runtime().projectContainer(); }
    engine::SignalBus& projectBus() { return project().Resolve<engine::SignalBus>(); }
    UsersLevelRecorder& records() { return project().Resolve<UsersLevelRecorder>(); }
    AchievementController& missions() { return project().Resolve<AchievementController>(); }
    SkinController& skins() { return project().Resolve<SkinController>(); }

    Lines deeds;
    Ids completed;
    Lines messages;
};

TEST_F(ProgressionTest, WinsStoreBestStarsAndReportDeeds) {
    struct Row {
        int level;
        bool won;
        int stars;
        Lines deeds;
        int storedStars, wins;
    };
    // The rows share one profile and build on each other. Level 4 is won with 2 stars, then 3,
    // then 1: CollectStar reports 2, then 3 - 2 = 1, then nothing, and the stored best stays 3.
    // The loss changes neither number. A repeated win of hard level 18 reports PassLevelAgain, yet
    // counts as DefeatHardLevel again.
    const std::vector<Row> rows = {
        {4, true, 2, {"PassLevel 1", "CollectStar 2"}, 2, 1},
        {4, true, 3, {"PassLevelAgain 1", "ThreeStar 1", "CollectStar 1"}, 3, 2},
        {4, true, 1, {"PassLevelAgain 1"}, 3, 3},
        {4, false, 0, {}, 3, 3},
        {18, true, 1, {"PassLevel 1", "CollectStar 1", "DefeatHardLevel 1"}, 1, 1},
        {18, true, 1, {"PassLevelAgain 1", "DefeatHardLevel 1"}, 1, 2},
        {59, true, 3, {"PassLevel 1", "ThreeStar 1", "CollectStar 3", "DefeatHardLevel 1"}, 3, 1},
    };
    // The table depends on these two levels of the shipped catalogue being hard, so a changed
    // catalogue fails here first.
    ASSERT_TRUE(project().Resolve<LevelConfig>().IsHardLevel(18));
    ASSERT_EQ(project().Resolve<LevelConfig>().GetTypeLevel(59), LevelType::VeryHard);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.level) + (row.won ? " won " : " lost ") + std::to_string(row.stars));
        deeds.clear();
        projectBus().Fire(FinishEvent(row.won, row.level, row.stars, 0, 0, false));
        EXPECT_EQ(deeds, row.deeds);
        EXPECT_EQ(records().GetLevelSaved(row.level).star, row.storedStars);
        EXPECT_EQ(records().GetLevelSaved(row.level).countPassed, row.wins);
        ASSERT_TRUE(records().GetFinishEvent());
        EXPECT_EQ(records().GetFinishEvent()->IsVictory, row.won) << "every result is kept for the menu";
    }
    // First wins of levels 4, 18 and 59; repeats are counted as PassLevelAgain.
    EXPECT_EQ(missions().CountProgress(AchievementType::PassLevel), 3) << "the missions counted the wins";
    EXPECT_EQ(missions().CountProgress(AchievementType::CollectStar), 7)
        << "2 + 1 + 1 + 3: improvements only";
    // Level 18 twice and level 59 once.
    EXPECT_EQ(missions().CountProgress(AchievementType::DefeatHardLevel), 3);
    EXPECT_EQ(records().GetStar(4), 0) << "star look-ups see new records after a load";
    Restart();
    EXPECT_EQ(records().GetStar(4), 3);
    EXPECT_EQ(records().GetStar(18), 1);
    EXPECT_EQ(records().GetStar(5), 0);
    // GetString gives the deciphered text. Levels stand in the order of their first win, and level
    // 4 has three wins from four results, as the loss is not counted.
    EXPECT_EQ(PlayerPrefsHelper::GetString(UsersLevelRecorder::KEY_DATA_LEVEL_PASSED, ""),
              R"({"Items":[{"id":4,"star":3,"countPassed":3},{"id":18,"star":1,"countPassed":2},)"
              R"({"id":59,"star":3,"countPassed":1}]})");
    EXPECT_EQ(missions().CountProgress(AchievementType::PassLevel), 3);
}

TEST_F(ProgressionTest, ANewPlayerOwnsAndWearsAFreeSkinAndTheMissionsCountedThem) {
    EXPECT_EQ(skins().skinManager().userSkin.unlockedSkin, (Ids{1, 2}));
    EXPECT_TRUE(skins().IsOwnSkin(GameStatic::CURRENT_SKIN));
    // Which of the free skins is worn is left open, so the expected name is built from the number
    // itself.
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_" + std::to_string(GameStatic::CURRENT_SKIN.Get()));
    // The missions listen before the skins load, so the free skins count.
    EXPECT_EQ(missions().CountProgress(AchievementType::UnlockBall), 2);
    Restart();
    EXPECT_EQ(missions().CountProgress(AchievementType::UnlockBall), 2) << "and nothing counts twice";
    EXPECT_EQ(PlayerPrefsHelper::GetString(PlayerPrefKeys::KEY_USER_UNLOCKED_SKIN, ""),
              R"({"unlockedSkin":[1,2]})");
}

TEST_F(ProgressionTest, AMissionsSkinCompletesTheNextMissionEachOnce) {
    // Seven balls on top of the two free ones make nine, one short of what mission 12 asks for.
    for (int id = 3; id <= 9; ++id) projectBus().Fire(SignalUnlockBall(id, false));
    ASSERT_EQ(missions().CountProgress(AchievementType::UnlockBall), 9);
    for (int level = 1; level <= 10; ++level) projectBus().Fire(FinishEvent(true, level, 1, 0, 0, true));
    // Mission 1 (ten levels) gives skin 19, the tenth ball completes mission 12, which gives skin 27.
    Ids sorted = completed;
    // Mission 12 completes as a result of mission 1's reward, so the order of the two reports is
    // not what is tested here.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Ids{1, 12}));
    EXPECT_TRUE(skins().IsOwnSkin(19));
    EXPECT_TRUE(skins().IsOwnSkin(27));
    // Nine before, then skin 19 and skin 27.
    EXPECT_EQ(missions().CountProgress(AchievementType::UnlockBall), 11);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Complete Achievement: Pass 10 levels"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Complete Achievement: Unlock 10 balls"), 1);
    // More wins push the count past ten, but a completed mission must not report again.
    for (int level = 11; level <= 12; ++level) projectBus().Fire(FinishEvent(true, level, 1, 0, 0, true));
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(ProgressionTest, EveryMissionSkinButOneCompletesTheLastMissionWhateverBroughtThem) {
    // Eleven of the twelve mission skins, the last of them from a reward rather than its mission.
    // Ten balls on the way complete mission 12, whose skin (27) comes before its reward does.
    for (int id = 19; id <= 28; ++id) projectBus().Fire(SignalUnlockBall(id, false));
    // With the two free skins, 19 to 26 make ten balls. Mission 12 then completes and gives 27, so
    // the loop's own signal for 27 brings a skin already owned and must not set anything off
    // twice.
    EXPECT_EQ(completed, Ids{12});
    // Skin 29 is the eleventh of the mission skins 19 to 30. Mission 16 gives the twelfth, and its
    // progress still reads 1 after that.
    projectBus().Fire(SignalUnlockBall(29, false));
    EXPECT_EQ(completed, (Ids{12, 16})) << "all but one: mission 16 completes and brings the last skin";
    EXPECT_TRUE(skins().IsOwnSkin(30));
    EXPECT_EQ(missions().CountProgress(AchievementType::UnlockAllAchievementBall), 1);
}

TEST_F(ProgressionTest, VersionFixUpOnlyEverRaisesTheLevel) {
    struct Row {
        const char* version;
        int bosses;
        int levelBefore, levelAfter;
    };
    // Only version 1.1.1 with two bosses beaten lifts a level, and only up to 81: 30 becomes 81,
    // while 81 and 120 stay. One boss is too few, and on other versions five bosses change
    // nothing.
    const std::vector<Row> rows = {
        {"1.1.1", 2, 30, 81}, {"1.1.1", 2, 81, 81}, {"1.1.1", 2, 120, 120},
        {"1.1.1", 1, 30, 30}, {"1.1.2", 5, 30, 30}, {VersionConfig::BuildVersion(), 5, 30, 30},
    };
    // The last row expects no change for the running build, which holds only while that build is
    // not the version being fixed.
    EXPECT_STRNE(VersionConfig::BuildVersion(), VersionConfig::FIXED_VERSION);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " bosses " + std::to_string(row.bosses) + " level " +
                     std::to_string(row.levelBefore));
        // Emptied before the restart, so the new services load a blank profile and the bosses of
        // the row before are not counted in.
        PlayerPrefsHelper::DeleteAll();
        Restart();
        if (row.bosses > 0)
            projectBus().Fire(SignalProgressAchievement(AchievementType::DefeatBoss, row.bosses, false));
        GameStatic::LEVEL = row.levelBefore;
        // A value that differs from the levels in the table, to show whether the fix-up touched
        // it.
        GameStatic::CUR_LEVEL = 7;
        VersionConfig fix(missions(), row.version);
        fix.FixedLevel();
        EXPECT_EQ(GameStatic::LEVEL.Get(), row.levelAfter);
        // The current level follows only when the saved level was really raised. For a player
        // already at 81 it stays 7.
        EXPECT_EQ(GameStatic::CUR_LEVEL, row.levelAfter != row.levelBefore ? row.levelAfter : 7);
        // The mark is set in each row, also where nothing was raised, so the fix-up is spent after
        // one run.
        EXPECT_TRUE(PlayerPrefsHelper::GetBool(PlayerPrefKeys::KEY_FIXED_LEVEL, false));
        // A second run, even with more bosses beaten, does nothing.
        GameStatic::LEVEL = 12;
        projectBus().Fire(SignalProgressAchievement(AchievementType::DefeatBoss, 3, false));
        fix.FixedLevel();
        EXPECT_EQ(GameStatic::LEVEL.Get(), 12);
    }
}

TEST_F(ProgressionTest, TheMainMenuRunsTheFixUpOnce) {
    projectBus().Fire(SignalProgressAchievement(AchievementType::DefeatBoss, 2, false));
    GameStatic::LEVEL = 30;
    // Shows that starting the project does not run the fix-up; loading the menu does.
    ASSERT_FALSE(PlayerPrefsHelper::HasKey(PlayerPrefKeys::KEY_FIXED_LEVEL));
    ASSERT_TRUE(runtime().scenes().LoadSceneNow("MainMenu"));
    EXPECT_TRUE(PlayerPrefsHelper::GetBool(PlayerPrefKeys::KEY_FIXED_LEVEL, false));
    EXPECT_EQ(GameStatic::LEVEL.Get(), 30) << "this build is not 1.1.1";
}

// Each record, damaged one way: start-up goes on, the readable part is kept, one log line, and the
// stored text is copied aside before the record is written again.
TEST_F(ProgressionTest, DamagedRecordsReadAsDefaultsAndKeepTheirText) {
    struct Row {
        const char* name;
        const char* key;
        // Plain text to encipher, or (when `raw`) the stored text itself.
        const char* text;
        bool raw;
        // Rewritten at start-up (owned skins re-add the free ones, missions are stored again).
        bool rewrittenAtStart;
    };
    const std::vector<Row> rows = {
        {"levels not deciphering", PlayerPrefKeys::KEY_DATA_LEVEL_PASSED, "%%not base64%%", true, false},
        {"levels not JSON", PlayerPrefKeys::KEY_DATA_LEVEL_PASSED, R"({"Items":[{"id":3,)", false, false},
        {"levels with a bad value", PlayerPrefKeys::KEY_DATA_LEVEL_PASSED,
         R"({"Items":[{"id":3,"star":"x","countPassed":2},{"id":5,"star":2,"countPassed":1},{"star":1}]})",
         false, false},
        {"skins with a bad id", PlayerPrefKeys::KEY_USER_UNLOCKED_SKIN, R"({"unlockedSkin":[1,"seven",7]})",
         false, true},
        {"skins not deciphering", PlayerPrefKeys::KEY_USER_UNLOCKED_SKIN, "AAAA", true, true},
        {"missions with a bad value", PlayerPrefKeys::KEY_DATA_ACHIEVEMENT,
         R"({"ballAchieves":[{"id":1,"type":1,"value":10,"progress":"lots","isComplete":false},)"
         R"({"id":2,"type":1,"value":40,"progress":7,"isComplete":false}]})",
         false, true},
        {"missions not an object", PlayerPrefKeys::KEY_DATA_ACHIEVEMENT, "[1,2]", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerPrefsHelper::DeleteAll();
        // Raw text is stored as it stands, so deciphering is what fails. The other texts are
        // enciphered first, so they get as far as the JSON reader.
        const std::string stored = row.raw ? std::string(row.text) : Crypto::Encrypt(row.text);
        // Written to the store directly, because the exact stored text is compared with the copy
        // later.
        PlayerPrefsHelper::Store().Set(row.key, stored);
        warnings_.clear();
        Restart();
        const std::string side = StoredRecord::SideKey(row.key);
        // The key is searched for with its quotes, so a longer key that contains it is not
        // counted.
        auto mentions = std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(std::string("'") + row.key + "'") != std::string::npos;
        });
        EXPECT_EQ(mentions, 1) << "logged once";
        ASSERT_TRUE(runtime().scenes().LoadSceneNow("MainSaga")) << "start-up went on";
        mentions = std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(std::string("'") + row.key + "'") != std::string::npos;
        });
        EXPECT_EQ(mentions, 1) << "the map's reload logs nothing more";
        // Skins and missions are written during start-up and have their copy by now. Levels are
        // written only on a win, so theirs must not exist yet.
        EXPECT_EQ(PlayerPrefsHelper::Store().Get(side).has_value(), row.rewrittenAtStart);
        // Levels are won away from the map, whose own records service would count the win too.
        ASSERT_TRUE(runtime().scenes().LoadSceneNow("MainMenu"));
        // The win rewrites the level and mission records. With the skins rewritten at start-up,
        // each row's damaged record has been replaced by the next check.
        projectBus().Fire(FinishEvent(true, 9, 2, 0, 0, false));
        ASSERT_TRUE(PlayerPrefsHelper::Store().Get(side)) << "copied before the first rewrite";
        EXPECT_EQ(*PlayerPrefsHelper::Store().Get(side), stored);
        const std::string name = row.name;
        if (name == "levels with a bad value") {
            // A bad value costs only itself: the "x" reads as 0 stars while the two wins beside it
            // are kept. The entry without an id is dropped.
            EXPECT_EQ(records().GetLevelSaved(3).countPassed, 2);
            EXPECT_EQ(records().GetLevelSaved(3).star, 0);
            EXPECT_EQ(records().GetLevelSaved(5).star, 2);
            EXPECT_EQ(records().listLevels.size(), 3u) << "levels 3, 5 and the new win of 9";
        } else if (name.rfind("levels", 0) == 0) {
            // Nothing was readable, so the list holds only the new win of level 9.
            EXPECT_EQ(records().listLevels.size(), 1u);
        } else if (name == "skins with a bad id") {
            // The readable ids 1 and 7 keep their order, "seven" is dropped, and the lacking free
            // skin 2 is added at the end.
            EXPECT_EQ(skins().skinManager().userSkin.unlockedSkin, (Ids{1, 7, 2}));
        } else if (name.rfind("skins", 0) == 0) {
            EXPECT_EQ(skins().skinManager().userSkin.unlockedSkin, (Ids{1, 2}));
        } else if (name == "missions with a bad value") {
            EXPECT_EQ(missions().ballAchieve.Find(1)->progress, 1) << "read as 0, then this win";
            // The undamaged entry keeps its 7, and the win makes it 8.
            EXPECT_EQ(missions().ballAchieve.Find(2)->progress, 8);
            // The stored text had only missions 1 and 2; the others are filled in.
            EXPECT_EQ(missions().ballAchieve.ballAchieves.size(), 16u);
        } else {
            // A record of the wrong shape counts as empty, so the count starts at 0 and this win
            // makes it 1.
            EXPECT_EQ(missions().CountProgress(AchievementType::PassLevel), 1);
        }
        // The record is whole again and reads back after a restart without complaint.
        warnings_.clear();
        Restart();
        // Searched without quotes this time, so a mention of the key in a longer name fails the
        // check too.
        EXPECT_EQ(std::count_if(warnings_.begin(), warnings_.end(),
                                [&](const std::string& w) { return w.find(row.key) != std::string::npos; }),
                  0);
    }
}

}  // namespace
}  // namespace game

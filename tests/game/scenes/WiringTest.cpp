/*
 * Checks how the game's parts are joined: the order in which signals are delivered, which services
 * end with a scene and which live on with the project, what the settings readers report, and how
 * level records advance. The plain tests build signals, settings and level lists directly. The
 * GameTest cases run a whole runtime and reach services through the scene's or the project's
 * container. Delivery is synchronous, so an expectation can follow Fire at once. Subscription
 * order matters, because a handler may fire another signal before later subscribers have heard the
 * first.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "game/progression/LevelConfig.h"
#include "game/level/MapFactory.h"
#include "game/core/MenuSignals.h"
#include "game/core/ReactionController.h"
#include "game/core/SettingsFile.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/sound/SoundManager.h"
#include "game/economy/UserCoinInGame.h"
#include "game/progression/UsersLevelRecorder.h"

namespace game {
namespace {

using testing::GameTest;
using Lines = std::vector<std::string>;

// Several of these constructors take neighbouring arguments of the same type, so a swap would
// still compile. The values differ from one another for that reason: in FinishEvent, 12 must land
// in IdLevel, 3 in Star, 150 in Coin and 4 in Gold.
TEST(SignalCatalogue, ConstructionOrdersThatDifferFromFieldOrder) {
    FinishEvent finish(true, 12, 3, 150, 4, false);
    EXPECT_EQ(finish.IdLevel, 12);
    EXPECT_TRUE(finish.IsVictory);
    EXPECT_EQ(finish.Star, 3);
    EXPECT_EQ(finish.Coin, 150);
    EXPECT_EQ(finish.Gold, 4);
    EXPECT_FALSE(finish.isLoseHeart);
    FinishEvent copy(finish);
    EXPECT_EQ(copy.Coin, 150);

    SignalControlFinishGate gate(true, 5.0f);
    EXPECT_TRUE(gate.isClose);
    EXPECT_EQ(gate.delayTime, 5.0f);

    SignalCompletedAchievement completed(7, 2, "done");
    EXPECT_EQ(completed.idTypeAchievement, 7);
    EXPECT_EQ(completed.type, 2);
    EXPECT_EQ(completed.messAchievemenet, "done");

    // With one argument the start flag stays false; it has to be asked for explicitly, as in the
    // next signal.
    SignalBossHPChange hp(4);
    EXPECT_EQ(hp.Heart, 4);
    EXPECT_FALSE(hp.isStartHeart);
    SignalBossHPChange start(6, true);
    EXPECT_TRUE(start.isStartHeart);

    SignalCollectCoinIngame full(50, {1, 2, 0}, 3, SignalCollectCoinIngame::State::Collected);
    EXPECT_EQ(full.coin, 50);
    EXPECT_EQ(full.IndexInparent, 3);
    // The leading 3 of the short form is not a coin amount: coin stays 0, while in the long form
    // the first argument, 50, is the coin value.
    SignalCollectCoinIngame shortForm(3, SignalCollectCoinIngame::State::Create);
    EXPECT_EQ(shortForm.coin, 0);
    EXPECT_EQ(shortForm.StateCoin, SignalCollectCoinIngame::State::Create);

    SignalProgressAchievement progress(AchievementType::CollectStar, 2, true);
    EXPECT_EQ(progress.type, AchievementType::CollectStar);
    EXPECT_TRUE(progress.isForceValue);
    SignalUnlockBall unlock(9, true);
    EXPECT_EQ(unlock.idBall, 9);
    SignalReward reward({{RewardType::BonusCoin, 1.5f}}, true, CoinRewardSource::SpinWheel);
    EXPECT_EQ(reward.rewards[0].value, 1.5f);
    BallHurt hurt(2, 3.5f, true);
    EXPECT_EQ(hurt.Dame, 2);
    EXPECT_EQ(hurt.PosXCollision, 3.5f);
    BallCollisionWater water(true, 4.0f, 1);
    EXPECT_EQ(water.BoundMaxY, 4.0f);
    SignalChangeStateGame state(GameStatic::STATEGAME::Win, 5, 100, 3);
    EXPECT_EQ(state.coin, 100);
    EXPECT_EQ(state.star, 3);
}

// Pins the numbers behind the names. Inserting or removing an enumerator shifts those after it, so
// checking a late member, such as FirstMove at 8, also catches a change further up. The numbers
// show up outside the enumerations too: the fixture's record of fired signals writes FirstMove as
// StartGame:8.
TEST(SignalCatalogue, EnumerationValues) {
    // The values are cast to int so that unrelated enumerations fit in one table; the name
    // identifies the row when it fails.
    struct Row {
        int actual, expected;
        const char* name;
    };
    const std::vector<Row> rows = {
        {static_cast<int>(SignalStartGame::STATE::LoadSceen), 0, "LoadSceen"},
        {static_cast<int>(SignalStartGame::STATE::StartZoomOut), 1, "StartZoomOut"},
        {static_cast<int>(SignalStartGame::STATE::CompleteShowBonusHeart), 4, "CompleteShowBonusHeart"},
        {static_cast<int>(SignalStartGame::STATE::CompleteShowLevelProgress), 7, "CompleteShowLevelProgress"},
        {static_cast<int>(SignalStartGame::STATE::FirstMove), 8, "FirstMove"},
        {static_cast<int>(SignalCollectCoinIngame::State::Collected), 2, "Collected"},
        {static_cast<int>(SignalBallTriggerElement::Type::TV), 2, "TV"},
        {static_cast<int>(SettingType::VIBRATION), 2, "VIBRATION"},
        {static_cast<int>(CutSceneState::Back), 3, "Back"},
        {static_cast<int>(CurrencyType::Heart), 1, "Heart"},
        {static_cast<int>(CoinRewardSource::SpinWheel), 2, "SpinWheel"},
        {static_cast<int>(AchievementType::WatchVideo), 12, "WatchVideo"},
        {static_cast<int>(AchievementType::UnlockAllAchievementBall), 15, "UnlockAllAchievementBall"},
        {static_cast<int>(GameStatic::STATEGAME::Lose), 2, "Lose"},
        {static_cast<int>(GameStatic::TYPEMAP::Factory), 1, "Factory"},
        {static_cast<int>(GameStatic::OBJECT_TAG::Coin), 2, "Coin"},
        {static_cast<int>(LevelType::Boss), 6, "Boss"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
}

// A signal fired inside a handler is delivered to all its subscribers before the inner Fire
// returns. Here both jump handlers run between move:before and move:after; a bus that queued
// nested signals would put them after move:after.
TEST_F(GameTest, NestedDeliveryFinishesBeforeTheOuterFireReturns) {
    PlayLevel(3, 3);
    Lines order;
    bus().Subscribe<SignalMoveInput>(&order,
                                     std::function<void(const SignalMoveInput&)>([&](const SignalMoveInput&) {
                                         order.push_back("move:before");
                                         bus().Fire(SignalJumpInput(1));
                                         order.push_back("move:after");
                                     }));
    bus().Subscribe<SignalJumpInput>(&order, std::function<void(const SignalJumpInput&)>(
                                                 [&](const SignalJumpInput&) { order.push_back("jump:1"); }));
    // Registered under a different address from the first jump handler, so the nested signal has
    // two separate subscribers to reach, in the order they subscribed.
    bus().Subscribe<SignalJumpInput>(&fired, std::function<void(const SignalJumpInput&)>(
                                                 [&](const SignalJumpInput&) { order.push_back("jump:2"); }));
    bus().Fire(SignalMoveInput(1));
    EXPECT_EQ(order, (Lines{"move:before", "jump:1", "jump:2", "move:after"}));
    // The 8 is the value of FirstMove. The list holds nothing else, so the test also fails if the
    // move or the jump announces the first move a second time.
    EXPECT_EQ(fired, Lines{"StartGame:8"}) << "the controller (subscribed first) fired FirstMove once";
}

// The controller is already subscribed when PlayLevel returns, so it hears the lost heart before
// this test's handler. It fires BallDie from within its own handler, and that nested delivery
// completes first, hence die before lost. Subscribing the controller later would reverse the two.
TEST_F(GameTest, LostHeartLeadsToBallDieInsideTheSameDelivery) {
    PlayLevel(3, 3);
    Lines order;
    bus().Subscribe<SignalUserLostHeart>(&order,
                                         std::function<void(const SignalUserLostHeart&)>(
                                             [&](const SignalUserLostHeart&) { order.push_back("lost"); }));
    bus().Subscribe<BallDie>(
        &order, std::function<void(const BallDie&)>([&](const BallDie&) { order.push_back("die"); }));
    bus().Fire<SignalUserLostHeart>();
    EXPECT_EQ(order, (Lines{"die", "lost"}))
        << "the controller's BallDie is delivered before later subscribers";
}

TEST_F(GameTest, SceneServicesAreDisposedAndUnsubscribedAtUnload) {
    PlayLevel(3, 5);
    // This bus belongs to the project container, so the reference stays usable after the scene
    // change below.
    engine::SignalBus& projectBus = runtime().projectContainer().Resolve<engine::SignalBus>();
    UserCoinInGame* coins = &scene().Resolve<UserCoinInGame>();
    (void)coins;
    ASSERT_TRUE(runtime().scenes().LoadSceneNow("MainMenu"));
    // Both values are taken after the new scene has loaded, so whatever the load itself logs or
    // changes is not blamed on the signal.
    const std::size_t events = analytics().events().size();
    const int current = GameStatic::CUR_LEVEL;
    // A win is fired on the project bus, where a level controller that had stayed subscribed would
    // still hear it. It would then show up as another analytics event or a changed current level.
    projectBus.Fire(FinishEvent(true, 3, 3, 0, 0, false));
    EXPECT_EQ(analytics().events().size(), events) << "the old level controller no longer hears FinishEvent";
    EXPECT_EQ(GameStatic::CUR_LEVEL, current) << "and changed no progress";
    // TryResolve gives null for a type that is not bound, which makes it the way to ask for
    // absence.
    EXPECT_EQ(scene().TryResolve<GameController>(), nullptr);
    EXPECT_TRUE(runtime().projectContainer().Resolve<UsersLevelRecorder>().GetFinishEvent())
        << "the project service still hears it";
    // IsDeclared asks whether the active scene's bus knows a signal type, not whether anyone
    // listens. A currency change is still known in the menu, while BallHurt is not.
    EXPECT_TRUE(runtime()
                    .scenes()
                    .activeContainer()
                    ->Resolve<engine::SignalBus>()
                    .IsDeclared<SignalChangeCurrency>());
    EXPECT_FALSE(runtime().scenes().activeContainer()->Resolve<engine::SignalBus>().IsDeclared<BallHurt>())
        << "gameplay signals ended with the gameplay scene";
}

// Two recorder instances share the stored records but not their memory. Passing level 1 with 2
// stars saves the result, yet the project instance goes on answering 0 from what it loaded
// earlier. The instance made for the map scene reads the store when it is created and answers 2.
// Code that needs fresh stars must therefore ask the right instance.
TEST_F(GameTest, LevelMapGetsItsOwnLevelRecords) {
    auto& projectRecords = runtime().projectContainer().Resolve<UsersLevelRecorder>();
    projectRecords.PassLevel(1, 2);
    EXPECT_EQ(projectRecords.GetStar(1), 0) << "the project instance sees new records after a reload";
    ASSERT_TRUE(runtime().scenes().LoadSceneNow("MainSaga"));
    auto& sagaRecords = scene().Resolve<UsersLevelRecorder>();
    EXPECT_NE(&sagaRecords, &projectRecords);
    EXPECT_EQ(sagaRecords.GetStar(1), 2) << "the map's instance loads the records afresh";
    EXPECT_TRUE(bus().IsDeclared<SignalChangeSkin>());
}

TEST_F(GameTest, GameplaySceneBindsWhatExists) {
    PlayLevel(3, 3);
    EXPECT_NE(scene().TryResolve<ReactionController>(), nullptr);
    EXPECT_NE(scene().TryResolve<UserCoinInGame>(), nullptr);
    EXPECT_NE(scene().TryResolve<MapFactory::Factory>(), nullptr);
    EXPECT_NE(scene().TryResolve<IAnalytic>(), nullptr);
    EXPECT_EQ(scene().TryResolve<LevelConfig>()->levels.size(), 160u);
    ReactionController& reactions = scene().Resolve<ReactionController>();
    // The parameter, the condition on it and the action are all in place before the trigger is
    // set, so the reaction is ready when the first step looks at it.
    reactions.AddParameter(Parameter::JumpKey, ParameterType::Trigger, false);
    int runs = 0;
    auto jump = std::make_shared<BaseReaction>();
    jump->AddCondition(Parameter::JumpKey, CompareType::Trigger, {});
    jump->SetAction([&] { ++runs; });
    reactions.AddReaction(jump);
    reactions.SetTrigger(Parameter::JumpKey);
    // Ten frames of 0.02 s make 0.2 s of game time, enough for several chances to run. The count
    // must still be 1, because a trigger is used up by the reaction it starts, unlike a value that
    // stays set.
    for (int i = 0; i < 10; ++i) runtime().Frame(0.02f);
    EXPECT_EQ(runs, 1) << "the controller runs on the scene's physics steps";
    EXPECT_TRUE(bus().IsDeclared<SignalChangeSetting>());
    EXPECT_TRUE(bus().IsDeclared<FinishEvent>());
}

// Reading has two stages: Load gets the JSON from disk, then Read fills the structures. Field
// errors are collected in the SettingsFile, so ok() has to be asked again after Read.
TEST(SettingsFiles, ShippedFilesReadWithoutErrors) {
    SettingsFile system;
    ASSERT_TRUE(system.Load(SystemSettingInstaller::FILE)) << system.ErrorText();
    ProfileSetting profile;
    LevelConfig levels;
    SoundSetting sound;
    SystemSettingInstaller::Read(system, profile, levels, sound);
    EXPECT_TRUE(system.ok()) << system.ErrorText();
    // The shipped profile values must equal the defaults built into ProfileSetting; changing one
    // side alone fails here.
    EXPECT_EQ(profile.passPhrase, ProfileSetting{}.passPhrase);
    EXPECT_EQ(profile.testModeCode, ProfileSetting{}.testModeCode);
    // An assertion rather than an expectation, because the loop below dereferences the levels it
    // looks up.
    ASSERT_EQ(levels.levels.size(), 160u);
    // Every twentieth level is a boss level, and its icon is the running number of the boss: level
    // 20 has icon 1, level 60 icon 3 and level 160 icon 8.
    for (int level = 20; level <= 160; level += 20) {
        EXPECT_TRUE(levels.IsBossLevel(level)) << level;
        EXPECT_EQ(levels.GetLevel(level)->icon, std::to_string(level / 20));
    }
    ASSERT_TRUE(sound.soundClip.backGroundBoss);

    SettingsFile gameFile;
    ASSERT_TRUE(gameFile.Load(GameSettingInstaller::FILE)) << gameFile.ErrorText();
    GameSettingInstaller::Read(gameFile);
    EXPECT_TRUE(gameFile.ok()) << gameFile.ErrorText();
}

// Each row gives the reader JSON with a particular fault and looks for the message inside the
// whole error text, so further errors in the same text do not matter. The paths lead down to the
// faulty value, including the index in a list, as in levelConfig.levels[0].id. A misspelt key is
// refused as unknown instead of being ignored.
TEST(SettingsFiles, MissingOrMistypedFieldNamesFileAndField) {
    struct Row {
        const char* json;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {R"({"levelConfig":{"levels":[]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'profileSetting' is missing"},
        {R"({"profileSetting":{"passphrase":"rollick!9"},"levelConfig":{"levels":[]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'profileSetting.passphrase': is not a field of profileSetting"},
        {R"({"profileSetting":{"passPhrase":9,"testModeCode":"20261223140501"},"levelConfig":{"levels":[]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'profileSetting.passPhrase': expected"},
        {R"({"profileSetting":{"passPhrase":"short","testModeCode":"20261223140501"},"levelConfig":{"levels":[]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'profileSetting.passPhrase': must be 9"},
        {R"({"profileSetting":{"passPhrase":"rollick!9","testModeCode":"20261223140501"},"levelConfig":{"levels":[{"id":"one","type":"Boss","icon":"1","prefabName":"a"}]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'levelConfig.levels[0].id': expected"},
        {R"({"profileSetting":{"passPhrase":"rollick!9","testModeCode":"20261223140501"},"levelConfig":{"levels":[{"id":1,"type":"Hardest","icon":"","prefabName":"a"}]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'levelConfig.levels[0].type': 'Hardest' is not a LevelType"},
        {R"({"profileSetting":{"passPhrase":"rollick!9","testModeCode":"20261223140501"},"levelConfig":{"levels":[{"id":1,"type":"Easy","icon":""}]},"soundSetting":{"soundClip":{"backGroundBoss":"x"}}})",
         "test.json: field 'levelConfig.levels[0].prefabName' is missing"},
        {R"({"profileSetting":{"passPhrase":"rollick!9","testModeCode":"20261223140501"},"levelConfig":{"levels":[]},"soundSetting":{"soundClip":[]}})",
         "test.json: field 'soundSetting.soundClip': expected an object"},
    };
    for (const Row& row : rows) {
        SettingsFile file;
        // Use takes JSON that is already parsed, so no file is needed; the name given here is only
        // what the messages start with.
        file.Use("test.json", nlohmann::json::parse(row.json));
        ProfileSetting profile;
        LevelConfig levels;
        SoundSetting sound;
        SystemSettingInstaller::Read(file, profile, levels, sound);
        ASSERT_FALSE(file.ok()) << row.json;
        EXPECT_NE(file.ErrorText().find(row.expected), std::string::npos) << file.ErrorText();
        EXPECT_EQ(profile.passPhrase, ProfileSetting{}.passPhrase)
            << "a bad profile setting keeps the default";
    }
    // Three faults in one document: a section of the wrong type, a missing section and a missing
    // field inside an empty one. All three must appear, so the reader may not stop at the first
    // error.
    SettingsFile game;
    game.Use("game.json", nlohmann::json::parse(R"({"ballSetting":{},"enemySetting":3})"));
    GameSettingInstaller::Read(game);
    EXPECT_NE(game.ErrorText().find("game.json: field 'enemySetting': expected an object"),
              std::string::npos);
    EXPECT_NE(game.ErrorText().find("game.json: field 'cameraSetting' is missing"), std::string::npos);
    EXPECT_NE(game.ErrorText().find("game.json: field 'ballSetting.movementSetting' is missing"),
              std::string::npos);
}

TEST(LevelCatalogue, LookupsProgressAndLines) {
    LevelConfig config = LevelConfig::FromLines(
        "1,Normal,,level_1\n2,Normal,,level_2\n3,Normal, ,level_3\n4,Hard,,level_4\n5,Boss, 2 , level_5 \n"
        "6,Easy,,level_6\n7,Bonus,,level_7\n8,Nonsense,,level_8\n");
    ASSERT_EQ(config.levels.size(), 8u);
    EXPECT_EQ(config.GetLevel(5)->icon, "2");
    EXPECT_EQ(config.GetLevel(5)->prefabName, "level_5");
    EXPECT_EQ(config.GetTypeLevel(8), LevelType::Normal) << "an unknown kind reads as Normal";
    EXPECT_EQ(config.GetTypeLevel(99), LevelType::Normal);
    EXPECT_EQ(config.GetLevel(99), nullptr);
    EXPECT_TRUE(config.IsHardLevel(4));
    EXPECT_FALSE(config.IsHardLevel(99));
    EXPECT_TRUE(config.IsBossLevel(5));
    // Reduces a run of levels to its ids, so that two runs compare in one line.
    auto ids = [](const std::vector<LevelConfigItem>& run) {
        std::vector<int> out;
        for (const auto& item : run) out.push_back(item.id);
        return out;
    };
    // The run for level 3 goes from the first level up to and including the boss at 5. Asking for
    // 5, the boss itself, already gives the following run, which starts at 6 and here ends at 7,
    // without 8.
    EXPECT_EQ(ids(config.GetProgress(3)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ids(config.GetProgress(5)), (std::vector<int>{6, 7}));
}

// Wins level 4 twice. The first win, with 2 stars, reports one passed level and 2 collected stars.
// The second, with 3 stars, counts as passing again, adds a three-star result and reports only the
// 3 - 2 = 1 star that is new, so replaying a level cannot collect the same stars twice.
TEST_F(GameTest, LevelRecordsOfAWin) {
    auto& records = runtime().projectContainer().Resolve<UsersLevelRecorder>();
    std::vector<std::pair<AchievementType, int>> progress;
    engine::SignalBus& projectBus = runtime().projectContainer().Resolve<engine::SignalBus>();
    // The recorder comes from the project container, so its progress signals are listened for on
    // the project's bus.
    projectBus.Subscribe<SignalProgressAchievement>(
        &progress, std::function<void(const SignalProgressAchievement&)>(
                       [&](const SignalProgressAchievement& s) { progress.emplace_back(s.type, s.value); }));
    // The handler is called directly instead of firing FinishEvent, so no other subscriber reacts
    // to the win and adds progress of its own.
    records.OnFinishLevel(FinishEvent(true, 4, 2, 0, 0, false));
    EXPECT_EQ(progress, (std::vector<std::pair<AchievementType, int>>{{AchievementType::PassLevel, 1},
                                                                      {AchievementType::CollectStar, 2}}));
    progress.clear();
    records.OnFinishLevel(FinishEvent(true, 4, 3, 0, 0, false));
    EXPECT_EQ(progress, (std::vector<std::pair<AchievementType, int>>{{AchievementType::PassLevelAgain, 1},
                                                                      {AchievementType::ThreeStar, 1},
                                                                      {AchievementType::CollectStar, 1}}));
    EXPECT_EQ(records.GetLevelSaved(4).star, 3);
    EXPECT_EQ(records.GetLevelSaved(4).countPassed, 2);
    // The stored text is compared character by character: the Items wrapper, the key names and
    // their order are the format in which saved progress is kept between runs.
    EXPECT_EQ(PlayerPrefsHelper::GetString(UsersLevelRecorder::KEY_DATA_LEVEL_PASSED, ""),
              R"({"Items":[{"id":4,"star":3,"countPassed":2}]})");
}

}  // namespace
}  // namespace game

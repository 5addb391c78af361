/*
 * Checks the game controller from outside: PlayLevel starts a level, the test fires signals on the
 * bus, and the results are read from the controller, GameStatic, analytics and the fixture's
 * records. The fixture collects what was sent as text lines in fired and finished levels in
 * finishEvents; fired keeps growing, so loops that count its lines clear it first. PlayLevel takes
 * the current level and then the highest unlocked one. GameStatic and the map template builder are
 * shared state, so values are set before the call that reads them and a custom builder is removed
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/GameFixture.h"
#include "game/ball/BallMovement.h"
#include "game/economy/BonusInGame.h"
#include "game/level/CreateMap.h"
#include "game/progression/LevelConfig.h"
#include "game/level/MapFactory.h"
#include "game/sound/SoundManager.h"
#include "game/economy/UserCoinInGame.h"
#include "game/progression/UsersLevelRecorder.h"

namespace game {
namespace {

using testing::GameTest;
using Lines = std::vector<std::string>;

// Matches whole lines, not parts of them.
int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(GameTest, InitializeBuildsTheLevelAndRecordsTheStart) {
    // Set to true so that the start of the level has something to reset.
    GameStatic::IS_LOSE_HEART = true;
    // The two numbers differ, so a map or an event built from the unlocked level 9 instead of the
    // current level 5 would show.
    PlayLevel(5, 9);
    GameController& game = controller();
    ASSERT_NE(game.currentMap(), nullptr);
    EXPECT_EQ(game.currentMap()->gameObject().name(), "Map/level_5");
    EXPECT_EQ(scene().Resolve<CreateMap>().TemplatePath(5), "Map/level_5");
    EXPECT_FALSE(game.isStartGame());
    EXPECT_FALSE(game.IsCheckPoint());
    EXPECT_FALSE(game.IsRevived());
    EXPECT_FALSE(GameStatic::IS_LOSE_HEART);
    EXPECT_EQ(runtime().projectContainer().Resolve<BonusInGame>().startGameCount, 1);
    // A new player's start unlocks the free skins first.
    EXPECT_EQ(analytics().events(), (Lines{"Skin_1Unlocked", "Skin_2Unlocked", "Level_5_StartGame"}));
}

TEST_F(GameTest, ZeroCurrentLevelStartsTheUnlockedLevel) {
    // A current level of 0 means none chosen, and the unlocked level 7 takes its place.
    PlayLevel(0, 7);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 7);
    EXPECT_EQ(analytics().events(), (Lines{"Skin_1Unlocked", "Skin_2Unlocked", "Level_7_StartGame"}));
}

TEST_F(GameTest, WinningUnlocksTheNextLevelOrReplaysForward) {
    struct Row {
        int cur, level;
        int expectedCur, expectedLevel;
    };
    // Winning 12 with 30 unlocked moves on to 13 and unlocks nothing. Winning the newest level,
    // 30, raises both numbers to 31. Level 160 is the last, so both stay.
    for (const Row& row :
         std::vector<Row>{{12, 30, 13, 30}, {30, 30, 31, 31}, {160, 160, 160, 160}, {1, 1, 2, 2}}) {
        SCOPED_TRACE(std::to_string(row.cur) + "/" + std::to_string(row.level));
        fired.clear();
        PlayLevel(row.cur, row.level);
        bus().Fire(FinishEvent(true, row.cur, 3, 100, 2, false));
        EXPECT_EQ(GameStatic::CUR_LEVEL, row.expectedCur);
        EXPECT_EQ(GameStatic::LEVEL.Get(), row.expectedLevel);
        EXPECT_EQ(analytics().events().back(), "Level_" + std::to_string(row.cur) + "_Win")
            << "named with the level as it was";
        EXPECT_EQ(Count(fired, "Transfer:SampleScene>MainMenu"), 1);
    }
}

TEST_F(GameTest, StarsTable) {
    struct Row {
        int hurts;
        int coins;
        int collected;
        int stars;
    };
    // The rows fit one star for finishing, one for no hurts and one for no coin left behind. Three
    // hurts cost the same single star as one, and a level without coins counts as fully collected:
    // 1 hurt with 0/0 gives 2.
    for (const Row& row :
         std::vector<Row>{{0, 3, 3, 3}, {3, 2, 2, 2}, {0, 2, 1, 2}, {1, 2, 1, 1}, {1, 0, 0, 2}}) {
        SCOPED_TRACE(std::to_string(row.hurts) + " hurts, " + std::to_string(row.collected) + "/" +
                     std::to_string(row.coins) + " coins");
        PlayLevel(3, 10);
        for (int i = 0; i < row.coins; ++i)
            bus().Fire(SignalCollectCoinIngame(50, {}, i, SignalCollectCoinIngame::State::Create));
        for (int i = 0; i < row.collected; ++i)
            bus().Fire(SignalCollectCoinIngame(50, {}, i, SignalCollectCoinIngame::State::Collected));
        for (int i = 0; i < row.hurts; ++i) bus().Fire(BallHurt(1, 0, false));
        EXPECT_EQ(controller().NumberStar(), row.stars);
        EXPECT_TRUE(controller().listIndexCoinExist().empty());
    }
}

// The list keeps duplicates and order: the three creations give 4, 7, 4, collecting 4 removes the
// first entry and leaves 7, 4, and the None state changes nothing.
TEST_F(GameTest, CoinListFollowsCreateAndCollected) {
    PlayLevel(3, 10);
    bus().Fire(SignalCollectCoinIngame(4, SignalCollectCoinIngame::State::Create));
    bus().Fire(SignalCollectCoinIngame(7, SignalCollectCoinIngame::State::Create));
    bus().Fire(SignalCollectCoinIngame(4, SignalCollectCoinIngame::State::Create));
    bus().Fire(SignalCollectCoinIngame(4, SignalCollectCoinIngame::State::Collected));
    bus().Fire(SignalCollectCoinIngame(7, SignalCollectCoinIngame::State::None));
    EXPECT_EQ(controller().listIndexCoinExist(), (std::vector<int>{7, 4})) << "the first occurrence goes";
}

TEST_F(GameTest, MapTypeTable) {
    using T = GameStatic::TYPEMAP;
    struct Row {
        int level;
        T type;
    };
    // Worlds alternate in bands of 20 levels, starting with Grass for 1 to 20 and ending with
    // Factory for 141 to 160. Beyond 160 the alternation stops and the answer is Grass, as for 161
    // and 500.
    const std::vector<Row> rows = {{1, T::Grass},   {20, T::Grass},    {21, T::Factory},  {40, T::Factory},
                                   {41, T::Grass},  {61, T::Factory},  {81, T::Grass},    {101, T::Factory},
                                   {121, T::Grass}, {141, T::Factory}, {160, T::Factory}, {161, T::Grass},
                                   {500, T::Grass}};
    for (const Row& row : rows) EXPECT_EQ(GameController::MapTypeOf(row.level), row.type) << row.level;
    // Starting a level must store the same type that the static function gives; 20 and 21 lie on
    // either side of a band's edge.
    for (int level : {20, 21, 161}) {
        PlayLevel(level, 161);
        EXPECT_EQ(GameStatic::CURRENT_TYPE_MAP, GameController::MapTypeOf(level)) << level;
    }
    // The loop ended with level 161, which counts as Grass although the map shown is that of level
    // 160.
    EXPECT_EQ(controller().currentMap()->gameObject().name(), "Map/level_160")
        << "past the catalogue: the last level";
}

TEST_F(GameTest, DeathWithARevivePointRevivesAndRebuildsTheLevel) {
    PlayLevel(5, 5);
    // Set after PlayLevel, right before the death, so the revival has an empty heart count to deal
    // with.
    GameStatic::HEART = 0;
    MapFactory* before = controller().currentMap();
    // A handle can still be asked whether its object lives after the object is gone; the raw
    // pointer is used below for comparing addresses only.
    engine::ObjectHandle beforeHandle = before->gameObject().Handle();
    bus().Fire(CheckPointActive({1, 2, 0}, false));
    bus().Fire(CheckPointActive({8, 3, 0}, true));
    bus().Fire<SignalUserLostHeart>();
    // Losing the heart merely reports the death. The revival waits for CallRevivePopup.
    EXPECT_EQ(fired, Lines{"BallDie"});
    bus().Fire<CallRevivePopup>();
    EXPECT_EQ(fired, (Lines{"BallDie", "BallRevived"}));
    EXPECT_EQ(GameStatic::HEART.Get(), 1) << "no hearts left: revived with one";
    EXPECT_TRUE(controller().IsRevived());
    EXPECT_TRUE(controller().IsCheckPoint());
    EXPECT_NE(controller().currentMap(), before) << "a non-boss level is rebuilt";
    BallMovement& movement = scene().Resolve<BallMovement>();
    EXPECT_EQ(movement.moveToCheckPointCount, 1);
    EXPECT_EQ(movement.lastCheckPoint, (engine::Vector3{8, 3, 0})) << "the latest checkpoint wins";
    // The old map is expected to be gone after a frame has run, not straight after the revival.
    runtime().Frame(1.0f / 60.0f);
    EXPECT_FALSE(beforeHandle.IsAlive()) << "the old level is destroyed";
    // A revival does not end the level, so no result may have been sent.
    EXPECT_TRUE(finishEvents.empty());
}

// Counterpart to the test above: a revival lifts the hearts from 0 to 1 but adds none to a count
// of 3.
TEST_F(GameTest, HeartsAboveZeroAreKeptOnRevival) {
    PlayLevel(5, 5);
    GameStatic::HEART = 3;
    bus().Fire(CheckPointActive({0, 0, 0}, false));
    bus().Fire<CallRevivePopup>();
    EXPECT_EQ(GameStatic::HEART.Get(), 3);
}

TEST_F(GameTest, DeathWithoutARevivePointLosesTheLevel) {
    PlayLevel(20, 20);
    ASSERT_TRUE(scene().Resolve<LevelConfig>().IsBossLevel(20));
    bus().Fire(SignalCollectCoinIngame(50, {}, 0, SignalCollectCoinIngame::State::Collected));
    bus().Fire(SignalCollectCoinIngame(50, {}, 1, SignalCollectCoinIngame::State::Collected));
    MapFactory* map = controller().currentMap();
    // No checkpoint has been activated in this level, so the same signal that revives elsewhere
    // ends the level here.
    bus().Fire<CallRevivePopup>();
    // Has to be an ASSERT, as the next line takes the first element.
    ASSERT_EQ(finishEvents.size(), 1u);
    const FinishEvent& lost = finishEvents[0];
    EXPECT_FALSE(lost.IsVictory);
    EXPECT_EQ(lost.IdLevel, 20);
    EXPECT_EQ(lost.Star, 0);
    // Stays 0 although two pick-ups were collected; those are counted in Gold.
    EXPECT_EQ(lost.Coin, 0);
    EXPECT_EQ(lost.Gold, 2) << "the number of pick-ups so far";
    EXPECT_TRUE(lost.isLoseHeart);
    EXPECT_EQ(fired, (Lines{"Finish", "Transfer:SampleScene>MainMenu"}));
    EXPECT_EQ(analytics().events().back(), "Level_20_Lose");
    EXPECT_EQ(GameStatic::LEVEL.Get(), 20) << "a loss unlocks nothing";
    EXPECT_EQ(controller().currentMap(), map);
    // The loss must also reach the recorder, which lives in the project container rather than in
    // the scene's.
    auto& records = runtime().projectContainer().Resolve<UsersLevelRecorder>();
    ASSERT_TRUE(records.GetFinishEvent());
    EXPECT_FALSE(records.GetFinishEvent()->IsVictory);
}

// Level 40 is a boss level: the ball still goes back to the checkpoint and the controller counts
// as revived, but the map object stays the same one.
TEST_F(GameTest, BossLevelIsNotRebuiltOnRevival) {
    PlayLevel(40, 40);
    MapFactory* map = controller().currentMap();
    bus().Fire(CheckPointActive({2, 2, 0}, true));
    bus().Fire<CallRevivePopup>();
    EXPECT_EQ(controller().currentMap(), map);
    EXPECT_TRUE(controller().IsRevived());
    EXPECT_EQ(scene().Resolve<BallMovement>().moveToCheckPointCount, 1);
}

// Whichever input comes first starts the game; the second move and the jump must not start it
// again.
TEST_F(GameTest, FirstMoveFiresOnce) {
    PlayLevel(2, 2);
    bus().Fire(SignalMoveInput(1));
    bus().Fire(SignalMoveInput(-1));
    bus().Fire(SignalJumpInput(1));
    EXPECT_EQ(fired, Lines{"StartGame:8"});
    EXPECT_TRUE(controller().isStartGame());
}

TEST_F(GameTest, MusicIsChosenByMapTypeAndRestartsTheSameClip) {
    struct Row {
        int level;
        int draw;
        const char* clip;
    };
    // The clip number is the draw's remainder by the number of clips. The DongCo rows fit 8 clips,
    // 13 giving 5 and 7 giving 7; the NhaMay rows fit 2, 13 giving 1 and 9998 giving 0. A boss
    // level has its own folder whatever its world.
    for (const Row& row : std::vector<Row>{{5, 13, "Music/DongCo/5"},
                                           {25, 13, "Music/NhaMay/1"},
                                           {25, 9998, "Music/NhaMay/0"},
                                           {41, 7, "Music/DongCo/7"},
                                           {40, 3, "Music/Boss/0"}}) {
        SCOPED_TRACE(row.level);
        fired.clear();
        PlayLevel(row.level, 160);
        // Replaced after PlayLevel and still effective, because the draw that decides the clip
        // comes later, with the zoom-out signal.
        controller().SetRandom([draw = row.draw] { return draw; });
        bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteZoomOut, 0));
        SoundManager& sound = runtime().projectContainer().Resolve<SoundManager>();
        // Silences whatever plays so far, so the clip found below must have been started by
        // StartZoomOut.
        sound.StopMusic();
        bus().Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
        ASSERT_TRUE(sound.musicClip());
        EXPECT_EQ(sound.musicClip()->name, row.clip);
        EXPECT_TRUE(sound.musicLoop());
        EXPECT_EQ(sound.musicVolume(), 1.0f);
        const bool boss = row.level == 40;
        // StartZoomOut also closes the finish gate, but on the boss level alone.
        EXPECT_EQ(Count(fired, "FinishGate:close:0.000000"), boss ? 1 : 0);

        const int starts = sound.musicStarts();
        // A fresh draw would now pick number 1, so in the first row Music/DongCo/1 instead of 5.
        // That makes a redraw visible when the music is switched on again.
        controller().SetRandom([] { return 1; });
        bus().Fire(SignalChangeSetting(SettingType::MUSIC, false));
        EXPECT_FALSE(sound.musicClip());
        bus().Fire(SignalChangeSetting(SettingType::SOUND, true));
        EXPECT_FALSE(sound.musicClip()) << "other settings leave the music alone";
        bus().Fire(SignalChangeSetting(SettingType::MUSIC, true));
        ASSERT_TRUE(sound.musicClip());
        EXPECT_EQ(sound.musicClip()->name, row.clip) << "the level's own clip, not a new random one";
        EXPECT_EQ(sound.musicStarts(), starts + 1) << "started again from the beginning";
    }
}

TEST_F(GameTest, AMapThatNamesItsWorldHasThatWorldsMusicWhateverItsNumber) {
    using T = GameStatic::TYPEMAP;
    struct Row {
        int level;
        std::optional<T> world;
        T type;
        const char* clip;
    };
    // A world named by the map wins over the level number: level 3 would be Grass by number but
    // plays Factory music. Without a name, level 25 falls back to its band, Factory.
    for (const Row& row : std::vector<Row>{{3, T::Factory, T::Factory, "Music/NhaMay/1"},
                                           {25, T::Grass, T::Grass, "Music/DongCo/5"},
                                           {25, std::nullopt, T::Factory, "Music/NhaMay/1"}}) {
        SCOPED_TRACE(row.level);
        // Must be set before PlayLevel, which builds the map. The root needs a MapFactory, since
        // that is where the world is read from.
        MapFactory::SetTemplateBuilder([world = row.world](engine::Runtime& rt, engine::Scene& scene,
                                                           const std::string& path) {
            engine::GameObject& root = rt.CreateUnderConstruction(path, nullptr, &scene);
            root.AddComponent<MapFactory>().world = world;
            return &root;
        });
        PlayLevel(row.level, 160);
        // The builder is static and would otherwise supply the maps of later levels and tests too.
        MapFactory::SetTemplateBuilder(nullptr);
        EXPECT_EQ(GameStatic::CURRENT_TYPE_MAP, row.type);
        // The draw is the same in each row, so the clip depends on the world alone: 13 gives 5 in
        // DongCo and 1 in NhaMay.
        controller().SetRandom([] { return 13; });
        bus().Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
        SoundManager& sound = runtime().projectContainer().Resolve<SoundManager>();
        ASSERT_TRUE(sound.musicClip());
        EXPECT_EQ(sound.musicClip()->name, row.clip);
        // Keeps this row's clip from satisfying the check of the next one.
        sound.StopMusic();
    }
}

TEST_F(GameTest, MusicOffPlaysNothing) {
    // Turned off before the level starts. The clip is chosen all the same and kept by the
    // controller, without being handed to the sound manager.
    GameStatic::MUSIC = false;
    PlayLevel(5, 5);
    bus().Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
    EXPECT_FALSE(runtime().projectContainer().Resolve<SoundManager>().musicClip());
    EXPECT_TRUE(controller().currentAudioClip()) << "the clip is still kept for later";
}

TEST_F(GameTest, CreateMapNamesAndClamps) {
    PlayLevel(1, 1);
    CreateMap& create = scene().Resolve<CreateMap>();
    EXPECT_EQ(create.NamePrefab(1), "Level 1");
    EXPECT_EQ(create.NamePrefab(160), "Level 160");
    // The name past the last level is a placeholder text, whereas the template path is clamped to
    // 1 to 160, so there is a map to load for any of these numbers.
    EXPECT_EQ(create.NamePrefab(161), "to be continued");
    EXPECT_EQ(create.TemplatePath(0), "Map/level_1");
    EXPECT_EQ(create.TemplatePath(-4), "Map/level_1");
    EXPECT_EQ(create.TemplatePath(999), "Map/level_160");
}

TEST_F(GameTest, TemplateBuilderIsUsedAndComponentsAreInjected) {
    // Records whether the container passed to Inject can supply the controller. TryResolve is used
    // so that a missing one fails the check below instead of the resolving itself.
    struct Probe : engine::Component {
        bool injected = false;
        void Inject(engine::DiContainer& c) override { injected = c.TryResolve<GameController>() != nullptr; }
    };
    Probe* probe = nullptr;
    MapFactory::SetTemplateBuilder([&](engine::Runtime& r, engine::Scene& s, const std::string& path) {
        engine::GameObject& root = r.CreateUnderConstruction(path, nullptr, &s);
        // The probe sits on a child, not on the root, to show that injection reaches down the
        // built tree.
        engine::GameObject& child = r.CreateUnderConstruction("Coins", &root.transform());
        probe = &child.AddComponent<Probe>();
        return &root;
    });
    PlayLevel(3, 3);
    // The builder captures this test's locals by reference, so it must be gone before the test
    // returns.
    MapFactory::SetTemplateBuilder(nullptr);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->injected);
    // Finding this very child under the current map shows that the builder's tree is used as it
    // is, not a copy or a shipped template.
    EXPECT_EQ(controller().currentMap()->gameObject().FindChild("Coins"), &probe->gameObject());
}

}  // namespace
}  // namespace game

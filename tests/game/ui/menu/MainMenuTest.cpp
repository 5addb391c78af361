/*
 * Runs the real menu scenes without a window and checks what the hub, the reward popup, the
 * rate-us prompt and the level map do with a finished level. A test sets the saved globals first,
 * puts a finish result in the level records, loads a scene, then presses buttons or keys and steps
 * fixed 1/60 s frames before reading the outcome. The order matters because the hub reads the
 * result once, while it opens. Static hooks, the ads mode and the saved values are shared by the
 * whole process, so the fixture sets them before the runtime is built and clears its hooks
 * afterwards. Derived fixtures change the ads mode, add the reward popup, put the bot in the level
 * or open the map.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/saga/MainSaga.h"
#include "game/saga/SagaLayout.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/menu/ButtonsLevel_MainMenu.h"
#include "game/ui/menu/MainMenuController.h"
#include "game/ui/menu/RateUsController.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupGetReward.h"
#include "game/ui/popup/PopupRateUs.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

using Scene = GameStatic::SCENE_NAME;
using State = GameStatic::STATEGAME;

// The game's scenes, headless, with the widget layer and input, stepped in 60 Hz frames; the hub is
// opened on a result the test puts in the level records, as a level that just ended leaves it.
class MainMenuTest : public ProfileTest {
  protected:
    // SetUp calls this through the virtual table, so a derived fixture picks its mode before the
    // game's services are installed. Changing the mode later in a test body would come after that
    // installation.
    virtual const char* AdsMode() const { return "always"; }
    void SetUp() override {
        ProfileTest::SetUp();
        SponsorBreakAds::modeOverride = AdsMode();
        // These are statics that outlive a test. Without the reset, wins counted by one test would
        // move the point at which the next one is offered a free skin.
        MainMenuController::isFirstTime = true;
        MainMenuController::countPopupFreeSkin = 0;
        // The hook captures this fixture and only counts, so a test can assert how often the offer
        // was made without opening it. TearDown must clear it, since the static lives longer than
        // the captured pointer.
        MainMenuController::showFreeSkin = [this](PopupController&) { ++freeSkinOffers; };
        // The day's reward would open over the hub on its first visit; these tests walk the hub itself.
        MainMenuController::onFirstTime = [](engine::DiContainer&) {};
        // A fixed noon keeps day-based checks on a single day: the rate-us prompt stores the day
        // it was shown, and the tests compare that with the day this clock reports.
        clock.SetLocal(2026, 3, 10, 12);
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(input);
        runtime->AddSystem(ui);
        // Figures drive the ball's start and finish, as in the game.
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        // The project bindings go in before StartProject, and the session is created after it, on
        // a project that is already running.
        InstallGame(*runtime);
        MenuScenes::Install(*runtime, {true, false});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, false, {}, true});
        // The listener sits on the project bus, which stays the same while scenes are loaded, so
        // one subscription covers a test that opens the hub several times.
        bus().Subscribe<DataMessage>(this, std::function<void(const DataMessage&)>(
                                               [this](const DataMessage& m) { messages.push_back(m.mess); }));
    }
    // The order follows the dependencies. The bus is resolved through the runtime, so
    // unsubscribing comes first; scene objects are destroyed while the session and the physics
    // world still exist; and those two, both built on the runtime, are released before it.
    void TearDown() override {
        bus().UnsubscribeAll(this);
        runtime->DestroyAllObjects();
        session.reset();
        physics.reset();
        runtime.reset();
        // Both hooks are static std::functions, so they are emptied here rather than left for the
        // next fixture to inherit.
        MainMenuController::showFreeSkin = nullptr;
        MainMenuController::onFirstTime = nullptr;
        SponsorBreakAds::modeOverride.reset();
        ProfileTest::TearDown();
    }

    // The step is constant, so timing depends on the number of frames and not on the speed of the
    // machine running the test.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60);
    }
    // Rounds to the nearest frame instead of truncating, because a product such as 1.3 * 60 may
    // land just below 78 in floating point and lose a frame. Seconds(3.8) is 228 frames.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    std::string active() { return runtime->scenes().activeScene()->name(); }
    // Belongs to the active scene, so what is resolved from it must be fetched again after a scene
    // load. This is why sceneBus() and popups() look it up on each call, while bus(), records()
    // and ads() go to the project container.
    engine::DiContainer& container() { return *runtime->scenes().activeContainer(); }
    engine::SignalBus& bus() { return runtime->projectContainer().Resolve<engine::SignalBus>(); }
    engine::SignalBus& sceneBus() { return container().Resolve<engine::SignalBus>(); }
    UsersLevelRecorder& records() { return runtime->projectContainer().Resolve<UsersLevelRecorder>(); }
    SponsorBreakAds& ads() { return runtime->projectContainer().Resolve<SponsorBreakAds>(); }
    PopupController& popups() { return container().Resolve<PopupController>(); }

    // Opens the hub after a level `level` that ended as `won` says (no result: nullopt).
    void OpenHub(std::optional<FinishEvent> finish = std::nullopt) {
        // The result has to be in place before the load, because the hub picks it up while opening
        // and clears it. Passing nullopt also wipes a result left by an earlier call.
        records().finishEvent = finish;
        // A failed ASSERT leaves only this helper; the calling test carries on. Each call loads
        // the hub scene afresh, so pointers to widgets found earlier must not be kept across it.
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(Scene::MainMenu)));
        Frames(1);
    }
    // Searches the active scene by object name and component type: each root itself, then its
    // descendants, hidden ones included. It returns the first match, or nullptr when an object of
    // that name lacks the component. Including hidden objects is what lets Shown and Press work on
    // buttons the hub has switched off.
    template <class T>
    T* Find(const std::string& name) {
        for (const auto& root : runtime->scenes().activeScene()->roots()) {
            if (root->name() == name)
                if (auto* c = root->GetComponent<T>()) return c;
            for (T* c : root->GetComponentsInChildren<T>(true))
                if (c->gameObject().name() == name) return c;
        }
        return nullptr;
    }
    // Dereferences the lookup directly, so it may only be called while the hub is the active
    // scene.
    ButtonsLevel_MainMenu& levels() { return *Find<ButtonsLevel_MainMenu>("MenuCanvas"); }
    // Gives false for a hidden button and for an absent one alike. Activity is taken from the
    // whole hierarchy, so a button under a hidden panel counts as hidden too.
    bool Shown(const std::string& name) {
        auto* b = Find<engine::Button>(name);
        return b != nullptr && b->gameObject().activeInHierarchy();
    }
    // Presses as a player could: a hidden or switched-off button does nothing.
    void Press(const std::string& name) {
        // Uses Button::Press and not the raw click event, so the button's own state decides
        // whether the press has an effect. Tests rely on this when they press a button that should
        // be gone.
        auto* b = Find<engine::Button>(name);
        ASSERT_NE(b, nullptr) << name;
        b->Press();
    }
    // A clip must already be on screen. Running past clipSeconds before Skip() earns the reward,
    // with the extra 0.1 s keeping clear of the frame on which the clip ends; Back() at once
    // abandons it and earns nothing.
    void WatchVideo(bool toTheEnd) {
        ASSERT_TRUE(ads().IsClipShowing());
        if (toTheEnd) {
            Seconds(ads().setting().clipSeconds + 0.1);
            ads().Skip();
        } else {
            ads().Back();
        }
    }
    // Steps past the load time so that a clip is ready. Tests call it again after a clip has been
    // used, so that a later press is not refused merely because nothing is loaded.
    void WaitForVideo() { Seconds(ads().setting().loadSeconds + 0.1); }
    // The key is down for exactly one frame, in which its press is handled. The release is only
    // queued here and takes effect in whatever frame the test runs next.
    void Tap(engine::Key key) {
        input.keys().KeyDown(key);
        Frames(1);
        input.keys().KeyUp(key);
    }

    engine::ManualWallClock clock;
    // Declared after the clock it refers to, so it is built later and destroyed earlier, and the
    // override never points at a dead clock.
    engine::ScopedWallClock useClock{clock};
    // The three systems are handed to the runtime by reference. They are declared before it so
    // that they outlive it even if TearDown did not reset it first.
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<LevelSession> session;
    std::vector<std::string> messages;
    // Counts calls of the showFreeSkin hook installed in SetUp.
    int freeSkinOffers = 0;
};

// One row of the table below: the finish result and highest unlocked level going in, then what the
// hub should show and store. coinOffer is the stored amount, 50 for each piece of gold; it can be
// above zero while the coin button stays hidden.
struct ResultCase {
    const char* name;
    std::optional<FinishEvent> finish;
    int levelUnlocked;
    std::string levelText;
    int curLevel;
    int coinOffer;
    bool next, restart, skip;
    int starsLit;
};

// The title names the level just played, while CUR_LEVEL is the one to play next. After winning 7
// with 8 unlocked they are "LEVEL 7" and 8; after losing 3 with 7 unlocked both point at 3. A win
// with gold withholds the next button in favour of the coin offer, and a win without gold shows it
// at once.
TEST_F(MainMenuTest, TheResultCheckSetsTheButtonsTheLevelToPlayAndTheCoinOffer) {
    const ResultCase cases[] = {
        {"none", std::nullopt, 7, "LEVEL 7", 7, 0, true, false, false, 0},
        // Restart and skip must act on the level lost, not on the highest unlocked.
        {"loss of a replayed level", FinishEvent(false, 3, 0, 0, 2, true), 7, "LEVEL 3", 3, 100, false, true,
         true, 0},
        {"frontier win", FinishEvent(true, 7, 2, 30, 3, false), 8, "LEVEL 7", 8, 150, false, false, false, 2},
        {"replay win", FinishEvent(true, 3, 3, 10, 0, false), 8, "LEVEL 3", 8, 0, true, false, false, 3},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameStatic::LEVEL.Set(c.levelUnlocked);
        // The offer lives in saved data and survives the reload between rows, so it is zeroed to
        // keep one row's coins out of the next.
        GameStatic::ACCUMLATE_COIN.Set(0);
        OpenHub(c.finish);
        EXPECT_EQ(levels().txtLevel->text, c.levelText);
        EXPECT_EQ(GameStatic::CUR_LEVEL, c.curLevel);
        EXPECT_EQ(GameStatic::ACCUMLATE_COIN.Get(), c.coinOffer) << "50 times the gold";
        EXPECT_EQ(Shown("BtnNext"), c.next);
        EXPECT_EQ(Shown("BtnRestart"), c.restart);
        EXPECT_EQ(Shown("BtnSkip"), c.skip);
        // The lost row has 2 gold and stores 100, yet shows no coin button: the offer needs both
        // an amount and a victory.
        EXPECT_EQ(Shown("BtnMoreCoin_MainMenu"), c.coinOffer > 0 && c.finish && c.finish->IsVictory);
        int lit = 0;
        // An unearned star may still be visible but grey, so a star counts as lit only when it is
        // active and not grey.
        for (engine::Image* star : levels().stars)
            lit += star->gameObject().activeInHierarchy() && !star->grey;
        EXPECT_EQ(lit, c.starsLit);
        EXPECT_FALSE(records().GetFinishEvent()) << "the result is read once";
    }
}

// With 2 gold the offer is 100 coins and delays the next button by four seconds. The checks fall
// at about 3.8 s and 4.2 s, on either side of that limit.
TEST_F(MainMenuTest, NextComesBackFourSecondsAfterTheCoinOffer) {
    GameStatic::LEVEL.Set(5);
    OpenHub(FinishEvent(true, 4, 3, 10, 2, false));
    EXPECT_EQ(levels().txtMoreCoin->text, "+100");
    Seconds(3.8);
    EXPECT_FALSE(Shown("BtnNext"));
    Seconds(0.4);
    EXPECT_TRUE(Shown("BtnNext"));
    EXPECT_EQ(levels().txtNext->text, "NEXT");
}

// Level 3 is lost while 7 is the highest unlocked, so acting on the wrong number would show.
// Skipping moves CUR_LEVEL from 3 to 4 and leaves LEVEL at 7; restarting must start level 3.
TEST_F(MainMenuTest, RestartAndSkipAfterALossActOnTheLevelLost) {
    GameStatic::LEVEL.Set(7);
    OpenHub(FinishEvent(false, 3, 0, 0, 0, true));
    WaitForVideo();
    Press("BtnSkip");
    WatchVideo(true);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 4) << "the lost level was skipped";
    EXPECT_EQ(GameStatic::LEVEL.Get(), 7) << "a replayed level's skip unlocks nothing";
    EXPECT_TRUE(Shown("BtnNext"));
    // Another clip is loaded first, so that no clip appearing after the second press can only mean
    // the skip is used up, not that the ads had nothing to play.
    WaitForVideo();
    Press("BtnSkip");
    EXPECT_FALSE(ads().IsClipShowing()) << "the skip is gone once used";

    // Reopening with the same loss brings back the restart button, which the completed skip had
    // replaced with the next button.
    OpenHub(FinishEvent(false, 3, 0, 0, 0, true));
    Press("BtnRestart");
    EXPECT_EQ(GameStatic::CUR_LEVEL, 3);
    EXPECT_EQ(runtime->scenes().activeScene()->name(), "MainMenu") << "behind a loading screen";
    // The level loads behind the loading screen over several frames, so the loop polls for it. The
    // limit of 300 frames, 5 s of game time, stops a broken transition from hanging the test.
    for (int i = 0; i < 300 && active() != "SampleScene"; ++i) Frames(1);
    EXPECT_EQ(active(), "SampleScene");
    EXPECT_EQ(session->level(), 3);
}

// A skip moves on to the following level and the last one has none, so a loss there leaves only
// the restart.
TEST_F(MainMenuTest, NoSkipIsOfferedOnTheLastLevel) {
    GameStatic::LEVEL.Set(GameStatic::MAX_LEVEL);
    OpenHub(FinishEvent(false, GameStatic::MAX_LEVEL, 0, 0, 0, true));
    EXPECT_TRUE(Shown("BtnRestart"));
    EXPECT_FALSE(Shown("BtnSkip"));
}

// The same hub with ads switched off, for checking the buttons that would start a video.
class NoVideoMenuTest : public MainMenuTest {
  protected:
    const char* AdsMode() const override { return "never"; }
};

// Neither press may change the game: the lost level stays current and the 200 coins on offer (4
// gold times 50) stay unclaimed. The notice must appear once for each press.
TEST_F(NoVideoMenuTest, EveryVideoButtonOnlyShowsTheNotice) {
    GameStatic::LEVEL.Set(7);
    OpenHub(FinishEvent(false, 3, 0, 0, 4, true));
    // Drops whatever was announced while the hub opened, so the exact comparison at the end counts
    // only the two presses.
    messages.clear();
    Press("BtnSkip");
    EXPECT_EQ(GameStatic::CUR_LEVEL, 3);
    // After a loss the coin button is hidden. A win announced on the scene bus makes the hub show
    // it without loading the scene again.
    sceneBus().Fire(SignalChangeStateGame(State::Win, 3, 0, 0));
    Press("BtnMoreCoin_MainMenu");
    EXPECT_EQ(GameStatic::ACCUMLATE_COIN.Get(), 200);
    EXPECT_EQ(messages, (std::vector<std::string>(2, ButtonsLevel_MainMenu::NO_VIDEO)));
}

// Finds the last level in the unbroken run of maps starting at 1, then wins it, so the next
// unlocked level has nothing to load. Searching for it keeps the test valid as maps are added, as
// long as some level up to MAX_LEVEL still lacks one.
TEST_F(MainMenuTest, WhereTheNextLevelHasNoMapTheHubSaysMoreLevelsSoon) {
    int last = 1;
    while (LevelSession::HasMap(last + 1, *runtime)) ++last;
    ASSERT_LT(last, GameStatic::MAX_LEVEL);
    GameStatic::LEVEL.Set(last + 1);
    GameStatic::ACCUMLATE_COIN.Set(0);
    OpenHub(FinishEvent(true, last, 3, 0, 0, false));
    EXPECT_FALSE(Shown("BtnNext"));
    EXPECT_TRUE(levels().showsMoreLevelsSoon());
    // Called directly because the next button is hidden; the method itself must refuse to leave
    // the hub for a level without a map.
    levels().PlayGame();
    Frames(2);
    EXPECT_EQ(active(), "MainMenu") << "no empty level";
}

// The reward takes two steps. Finishing the video empties the stored offer and opens the popup,
// and only its get button adds the 100 coins (2 gold times 50) to the balance.
TEST_F(MainMenuTest, TheCoinOfferIsGrantedOncePerVideoThroughTheRewardPopup) {
    GameStatic::LEVEL.Set(5);
    const int coins = GameStatic::COIN.Get();
    OpenHub(FinishEvent(true, 4, 3, 10, 2, false));
    WaitForVideo();
    Press("BtnMoreCoin_MainMenu");
    // The second press comes while the clip is up and must not queue another video or a second
    // reward.
    Press("BtnMoreCoin_MainMenu");
    WatchVideo(true);
    EXPECT_EQ(GameStatic::ACCUMLATE_COIN.Get(), 0);
    EXPECT_FALSE(Shown("BtnMoreCoin_MainMenu"));
    auto* popup = Find<PopupGetReward>("PopupReward");
    ASSERT_NE(popup, nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix check that leaves the
    // amount's wording open.
    EXPECT_EQ(popup->txtReward->text.rfind("You got ", 0), 0u);
    Press("BtnGet");
    EXPECT_EQ(GameStatic::COIN.Get(), coins + 100);
}

// Walks through several results in one profile, because the counters being checked build up from
// one hub visit to the next. The win counter starts at 8, so the first win makes 9 and the second
// completes ten, clears it and schedules the prompt.
TEST_F(MainMenuTest, WinsCountTowardsRateUsAndTheFreeSkinAndResetTheBonuses) {
    PlayerPrefsHelper::SetInt(MainMenuController::KEY_COUNT_WIN, 8);
    GameStatic::BONUS_COIN_DAILY = 2.5f;
    GameStatic::BONUS_COIN_SPINWHEEL = 3.0f;
    GameStatic::LEVEL.Set(10);
    OpenHub(FinishEvent(true, 2, 3, 0, 0, false));
    // The fallback of -1 keeps a missing key apart from a stored 0, which matters below where 0 is
    // the expected value.
    EXPECT_EQ(PlayerPrefsHelper::GetInt(MainMenuController::KEY_COUNT_WIN, -1), 9);
    EXPECT_EQ(GameStatic::BONUS_COIN_DAILY.Get(), 1.0f);
    EXPECT_EQ(GameStatic::BONUS_COIN_SPINWHEEL.Get(), 1.0f);
    // Longer than the 1.5 s the prompt waits, so its absence shows that nine wins are not enough.
    Seconds(2);
    EXPECT_EQ(Find<PopupRateUs>("RateUs"), nullptr);

    OpenHub(FinishEvent(true, 3, 3, 0, 0, false));  // the tenth plain win
    EXPECT_EQ(PlayerPrefsHelper::GetInt(MainMenuController::KEY_COUNT_WIN, -1), 0);
    // The two waits bracket the delay: still nothing at about 1.3 s, and open by 1.7 s.
    Seconds(1.3);
    EXPECT_EQ(Find<PopupRateUs>("RateUs"), nullptr) << "1.5 s later";
    Seconds(0.4);
    auto* rate = Find<PopupRateUs>("RateUs");
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefsHelper::GetInt(RateUsController::KEY_LASTTIME_SHOW, 0), clock.LocalNow().dayOfYear);

    // A boss win the same day: suppressed, and the counter left alone.
    OpenHub(FinishEvent(true, 20, 3, 0, 0, false));
    Seconds(2);
    EXPECT_EQ(Find<PopupRateUs>("RateUs"), nullptr);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(MainMenuController::KEY_COUNT_WIN, -1), 0);

    // Wins for the free skin are counted apart from the rate-us counter, and here the boss win
    // counts as well: levels 2, 3, 20 and 4 make four, the loss on 5 adds none, and the win on 5
    // is the fifth.
    EXPECT_EQ(freeSkinOffers, 0);
    OpenHub(FinishEvent(true, 4, 3, 0, 0, false));
    OpenHub(FinishEvent(false, 5, 0, 0, 0, true));
    EXPECT_EQ(freeSkinOffers, 0) << "four wins, a loss";
    OpenHub(FinishEvent(true, 5, 3, 0, 0, false));
    EXPECT_EQ(freeSkinOffers, 1) << "the fifth win";
}

// A boss win claims the prompt without waiting for ten wins, but the popup itself still opens
// after a delay. Leaving the hub 0.5 s in must cancel that pending call, or it would run against a
// scene that no longer exists.
TEST_F(MainMenuTest, ABossWinPromptsAtOnceAndThePromptDiesWithTheHub) {
    GameStatic::LEVEL.Set(21);
    OpenHub(FinishEvent(true, 20, 3, 0, 0, false));
    auto& controller = container().Resolve<MainMenuController>();
    EXPECT_TRUE(controller.isShowedPopup);
    sceneBus().Fire<SignalShowRate>();  // one already pending: nothing more
    Seconds(0.5);
    ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(Scene::MainSaga)));
    Seconds(2);
    // The day is stored when the prompt is shown, so reading the default 0 proves it did not open,
    // even briefly, during the two seconds on the map.
    EXPECT_EQ(PlayerPrefsHelper::GetInt(RateUsController::KEY_LASTTIME_SHOW, 0), 0)
        << "the hub had gone before the prompt was due";
    EXPECT_EQ(Find<PopupRateUs>("RateUs"), nullptr);
}

// A second controller sees only what the first one saved, which makes this a test of the stored
// form and not of the object's fields.
TEST_F(MainMenuTest, RateUsKeysRoundTripAndDamagedValuesReadAsDefaults) {
    RateUsController rate;
    rate.Initialize();
    EXPECT_TRUE(rate.canShowRate());
    rate.OnShowedPopupRate();
    rate.OnRated();
    RateUsController again;
    again.Initialize();
    EXPECT_TRUE(again.isRated);
    EXPECT_EQ(again.lastDateShow, clock.LocalNow().dayOfYear);
    EXPECT_FALSE(again.canShowRate());

    // Writes past PlayerPrefsHelper straight into the store, so the text is not a value the helper
    // could have saved. Reading it must give the caller's default instead of failing.
    for (const char* key : {RateUsController::KEY_RATED_US, RateUsController::KEY_LASTTIME_SHOW,
                            MainMenuController::KEY_COUNT_WIN})
        store().Set(key, "garbage!");
    RateUsController damaged;
    damaged.Initialize();
    EXPECT_FALSE(damaged.isRated);
    EXPECT_EQ(damaged.lastDateShow, 0);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(MainMenuController::KEY_COUNT_WIN, 0), 0);
}

// Opens the hub without a result, so no coin or rate-us prompt competes with the reward popup, and
// records each ball that is unlocked. The listener is registered under this object, so the
// UnsubscribeAll in the base TearDown removes it.
class RewardPopupTest : public MainMenuTest {
  protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        GameStatic::LEVEL.Set(5);
        OpenHub();
        bus().Subscribe<SignalUnlockBall>(
            this, std::function<void(const SignalUnlockBall&)>(
                      [this](const SignalUnlockBall& s) { unlocked.push_back(s.idBall); }));
    }
    // Opens the popup the way the game does, through a signal on the scene bus, so the hub must
    // already be loaded. The popup is looked up straight after Fire, which works because it is
    // shown within that call.
    PopupGetReward& Reward(std::vector<RewardItem> items, bool x2) {
        sceneBus().Fire(SignalReward(std::move(items), x2, CoinRewardSource::DailyReward));
        auto* popup = Find<PopupGetReward>("PopupReward");
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    std::vector<int> unlocked;
};

// A skin in the list turns off doubling even though the signal asks for it, leaving only the plain
// get button. Two presses and a direct GetReward call must still unlock ball 7 once and add 50
// coins once.
TEST_F(RewardPopupTest, ASkinIsNeverDoubledAndIsGrantedOnceHowEverOftenGetIsPressed) {
    PopupGetReward& popup = Reward({RewardItem{RewardType::Skin, 7}, RewardItem{RewardType::Coin, 50}}, true);
    EXPECT_FALSE(Shown("BtnGetX2"));
    EXPECT_FALSE(Shown("BtnNoThanks"));
    EXPECT_TRUE(Shown("BtnGet"));
    const int coins = GameStatic::COIN.Get();
    Press("BtnGet");
    Press("BtnGet");
    popup.GetReward(false);
    Seconds(0.4);
    EXPECT_EQ(unlocked, std::vector<int>{7});
    EXPECT_EQ(GameStatic::COIN.Get(), coins + 50);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

// Coins move only when the clip ends, from the starting balance to 200 more for a reward of 100.
// While it plays, the refusing button must do nothing, or the player would be paid the plain 100
// as well.
TEST_F(RewardPopupTest, AWatchedDoubleGrantsDoubleOnceAndTheButtonsAreInertMeanwhile) {
    WaitForVideo();
    const int coins = GameStatic::COIN.Get();
    Reward({RewardItem{RewardType::Coin, 100}}, true);
    Press("BtnGetX2");
    Press("BtnNoThanks");  // inert while the video is up
    Press("BtnGetX2");
    EXPECT_EQ(GameStatic::COIN.Get(), coins);
    WatchVideo(true);
    EXPECT_EQ(GameStatic::COIN.Get(), coins + 200);
    Press("BtnNoThanks");
    // With a new clip ready, the last press could start one; that it does not shows the popup is
    // finished with its reward.
    WaitForVideo();
    Press("BtnGetX2");
    EXPECT_FALSE(ads().IsClipShowing());
    EXPECT_EQ(GameStatic::COIN.Get(), coins + 200);
}

// Giving up the video must leave the popup usable: nothing is paid for it, and declining the
// double afterwards pays the plain 100.
TEST_F(RewardPopupTest, ACancelledDoubleGrantsNothingAndTheChoiceIsOpenAgain) {
    WaitForVideo();
    const int coins = GameStatic::COIN.Get();
    Reward({RewardItem{RewardType::Coin, 100}}, true);
    Press("BtnGetX2");
    WatchVideo(false);
    EXPECT_EQ(GameStatic::COIN.Get(), coins);
    Press("BtnNoThanks");
    EXPECT_EQ(GameStatic::COIN.Get(), coins + 100);
}

class NoVideoRewardPopupTest : public RewardPopupTest {
  protected:
    const char* AdsMode() const override { return "never"; }
};

// A failed request for the double must not use up the reward. The notice appears, the balance
// stays the same and the plain choice remains.
TEST_F(NoVideoRewardPopupTest, TheDoubleOnlyShowsTheNotice) {
    const int coins = GameStatic::COIN.Get();
    messages.clear();
    Reward({RewardItem{RewardType::Coin, 100}}, true);
    Press("BtnGetX2");
    EXPECT_EQ(messages, std::vector<std::string>{PopupGetReward::NO_VIDEO});
    EXPECT_EQ(GameStatic::COIN.Get(), coins);
    EXPECT_TRUE(Shown("BtnNoThanks")) << "the choice is still there";
}

// Back reports the key as handled, so nothing behind the popup reacts to it, but the popup stays
// until its reward is taken. The first half second lets the opening animation end, so Back is
// refused by the popup and not because it is still opening.
TEST_F(RewardPopupTest, BackNeverDismissesItUngranted) {
    PopupGetReward& popup = Reward({RewardItem{RewardType::Heart, 2}}, false);
    Seconds(0.5);
    EXPECT_TRUE(popups().Back()) << "the key is taken";
    Seconds(0.5);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_FALSE(popup.granted());
    Press("BtnGet");
    Seconds(0.5);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_TRUE(popup.granted());
}

// Covers play without a pointer: the arrow keys must reach the visible hub buttons, an open popup
// must keep the focus to itself, and both Enter and Space must press the focused button.
TEST_F(MainMenuTest, KeysWalkAndPressEveryHubButtonAndThePopupTakesTheFocus) {
    GameStatic::LEVEL.Set(7);
    OpenHub(FinishEvent(false, 3, 0, 0, 0, true));
    std::set<std::string> reached;
    // Twelve steps are more than the buttons being looked for, and names go into a set, so neither
    // the walking order nor repeated visits matter.
    for (int i = 0; i < 12; ++i) {
        Tap(engine::Key::Right);
        if (engine::Button* b = ui.navigation().focused()) reached.insert(b->gameObject().name());
    }
    for (const char* name : {"BtnRestart", "BtnSkip", "BtnGoToSaga", "BtnVideoCoin", "BtnVideoHeart"})
        EXPECT_TRUE(reached.count(name)) << name << " cannot be reached";
    EXPECT_FALSE(reached.count("BtnNext")) << "hidden after a loss";

    sceneBus().Fire(SignalReward(std::vector<RewardItem>{RewardItem{RewardType::Coin, 10}}, false,
                                 CoinRewardSource::None));
    Seconds(0.4);
    Tap(engine::Key::Right);
    ASSERT_NE(ui.navigation().focused(), nullptr);
    EXPECT_EQ(ui.navigation().focused()->gameObject().name(), "BtnGet") << "only the popup's buttons";
    const int coins = GameStatic::COIN.Get();
    Tap(engine::Key::Enter);
    EXPECT_EQ(GameStatic::COIN.Get(), coins + 10);
    Seconds(0.5);

    // The focus is set directly once the popup has gone, so the Space check does not depend on
    // where the arrow keys would have led.
    ASSERT_TRUE(ui.navigation().SetFocus(Find<engine::Button>("BtnRestart")));
    Tap(engine::Key::Space);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 3);
    for (int i = 0; i < 300 && active() != "SampleScene"; ++i) Frames(1);
    EXPECT_EQ(active(), "SampleScene");
}

// Escape has no screen to return to from the hub, so the scene must stay. From the map it leads
// back to the hub, after a transition that the loop waits for.
TEST_F(MainMenuTest, BackOnTheHubNeverQuitsAndOnTheMapGoesToTheHub) {
    OpenHub();
    Tap(engine::Key::Escape);
    Frames(5);
    EXPECT_EQ(active(), "MainMenu");
    ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(Scene::MainSaga)));
    Frames(2);
    Tap(engine::Key::Escape);
    for (int i = 0; i < 300 && active() != "MainMenu"; ++i) Frames(1);
    EXPECT_EQ(active(), "MainMenu");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The whole road as a player takes it, with the machine player in the level.
class HubFlowTest : public MainMenuTest {
  protected:
    // Replaces the base fixture's session with one whose first option is on, which lets the bot
    // play. The assignment builds the new session before the old one is destroyed.
    void SetUp() override {
        MainMenuTest::SetUp();
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{true, false, {}, true});
    }
    // Steps frames until the named scene is active or the budget runs out, and reports which
    // happened. It returns true without stepping if the scene is already active, so a caller
    // waiting for a return must first have seen the other scene.
    bool Until(const std::string& scene, int frames) {
        for (int i = 0; i < frames && active() != scene; ++i) Frames(1);
        return active() == scene;
    }
};

// Joins the pieces that the other tests check apart: a fresh profile shows "START", the bot's win
// on level 1 unlocks level 2, the hub lights as many stars as the session counted, and the map
// opens level 2.
TEST_F(HubFlowTest, BootMenuStartTheBotWinsLevelOneTheHubShowsItThenTheMapOpensLevelTwo) {
    session->StartAtSplash();
    ASSERT_TRUE(Until("MainMenu", 60 * 8));
    Seconds(0.6);
    EXPECT_EQ(levels().txtNext->text, "START");
    Press("BtnNext");
    ASSERT_TRUE(Until("SampleScene", 60 * 3));
    EXPECT_EQ(session->level(), 1);
    // Allows 120 s of game time. The message prints the session's state, since running out of
    // frames alone would not tell a lost level from a stuck or paused one.
    ASSERT_TRUE(Until("MainMenu", 60 * 120))
        << "the bot did not finish level 1: ended " << session->outcome().ended << " won "
        << session->outcome().won << " scale " << runtime->time().timeScale << " t "
        << session->LevelSeconds();
    ASSERT_TRUE(session->outcome().won)
        << "ended " << session->outcome().ended << " after " << session->outcome().levelSeconds << " s";
    Frames(2);
    EXPECT_EQ(levels().txtLevel->text, "LEVEL 1");
    int lit = 0;
    for (engine::Image* star : levels().stars) lit += star->gameObject().activeInHierarchy() && !star->grey;
    EXPECT_EQ(lit, session->outcome().stars);
    EXPECT_GE(lit, 1);
    EXPECT_EQ(GameStatic::LEVEL.Get(), 2);
    Seconds(0.6);
    Press("BtnGoToSaga");
    ASSERT_TRUE(Until("MainSaga", 60 * 3));
    Seconds(0.6);
    Press("Level2");
    ASSERT_TRUE(Until("SampleScene", 60 * 3));
    EXPECT_EQ(session->level(), 2);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Levels and stages count from 1, so levels 21 to 30 make stage 3. The worlds change every two
// stages: 1 and 2 are not factory, 3 and 4 are, 5 is not again, and 16 falls in the eighth pair,
// which is.
TEST(SagaLayoutTest, StagesOfTenInPairsOfWorldsAndAScrollThatNeverDividesByNothing) {
    EXPECT_EQ(SagaLayout::StageOf(21), 3);
    EXPECT_EQ(SagaLayout::StageOf(30), 3);
    EXPECT_EQ(SagaLayout::FirstLevel(3), 21);
    EXPECT_EQ(SagaLayout::LastLevel(3), 30);
    EXPECT_TRUE(SagaLayout::IsFactoryStage(3));
    EXPECT_TRUE(SagaLayout::IsFactoryStage(4));
    EXPECT_FALSE(SagaLayout::IsFactoryStage(2));
    EXPECT_FALSE(SagaLayout::IsFactoryStage(5));
    EXPECT_TRUE(SagaLayout::IsFactoryStage(16));
    // The expected ratios fit a view centred on x: (x - view / 2) / (content - view), held between
    // 0 and 1. For content 3920 and view 1920, x = 1960 gives 1000 / 2000 = 0.5, and x = 3900
    // gives 1.47, held at 1. Content no wider than the view would make the divisor zero or
    // negative, so those rows expect 0.
    struct Case {
        float content, view, x, ratio;
    };
    const Case cases[] = {
        {1000, 1920, 500, 0},  // nothing to scroll
        {1920, 1920, 900, 0},
        {0, 0, 0, 0},          // read before layout
        {3920, 1920, 960, 0},  // clamps at the ends
        {3920, 1920, 3900, 1},
        {3920, 1920, 1960, 0.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SagaLayout::ScrollRatio(c.content, c.view, c.x), c.ratio) << c.content;
}

class SagaTest : public MainMenuTest {
  protected:
    // Saved levels and stars must be set before this call, since the map is filled from them as it
    // opens. The reference is good only until another scene is loaded.
    MainSaga& OpenSaga() {
        EXPECT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(Scene::MainSaga)));
        Frames(2);
        return *Find<MainSaga>("SagaCanvas");
    }
    // Levels start at 1 and the list at 0, so level 12 is entry 11.
    const MainSaga::LevelButtonUI& Button(MainSaga& saga, int level) { return saga.levelButtons[level - 1]; }
};

// Level 12 is the highest unlocked, so 12 and 13 test both sides of the lock. The two stars
// recorded for level 5 must appear there as two lit ones.
TEST_F(SagaTest, UnlockedLevelsOpenTheRestLockedStarsAsEarnedAndTheViewOnTheCurrentLevel) {
    GameStatic::LEVEL.Set(12);
    records().PassLevel(5, 2);
    MainSaga& saga = OpenSaga();
    ASSERT_EQ(saga.levelButtons.size(), 160u);
    EXPECT_TRUE(Button(saga, 12).button->interactable);
    EXPECT_FALSE(Button(saga, 13).button->interactable);
    EXPECT_FALSE(Button(saga, 40).button->interactable);
    int lit = 0;
    for (engine::Image* star : Button(saga, 5).stars) lit += star->gameObject().activeSelf() && !star->grey;
    EXPECT_EQ(lit, 2);
    EXPECT_GT(saga.scroll->horizontalNormalizedPosition(), 0) << "scrolled to level 12";
    // Computed with the layout's own formula from the width the map really has, so the test holds
    // for other view sizes.
    const float expected = SagaLayout::ScrollRatio(SagaLayout::ContentWidth(), saga.viewWidth(),
                                                   SagaLayout::ButtonPosition(12).x);
    EXPECT_NEAR(saga.scroll->horizontalNormalizedPosition(), expected, 1e-3);
    EXPECT_FLOAT_EQ(saga.ball->anchoredPosition().x, SagaLayout::ButtonPosition(12).x) << "the ball on it";
}

// Being unlocked is not enough to open a level: it also needs a map. The last level that has one
// must not carry the coming-soon mark.
TEST_F(SagaTest, ALevelWithoutAMapIsComingSoonAndStaysLockedEvenWhenUnlocked) {
    int last = 1;
    while (LevelSession::HasMap(last + 1, *runtime)) ++last;
    ASSERT_LT(last, GameStatic::MAX_LEVEL);
    GameStatic::LEVEL.Set(last + 1);
    MainSaga& saga = OpenSaga();
    EXPECT_TRUE(Button(saga, last + 1).soon->gameObject().activeSelf());
    EXPECT_FALSE(Button(saga, last + 1).button->interactable);
    EXPECT_FALSE(Button(saga, last).soon->gameObject().activeSelf());
    // Bypasses the locked button, to show that the method refuses such a level by itself.
    saga.PlayLevel(last + 1);
    Frames(2);
    EXPECT_EQ(active(), "MainSaga") << "no empty level";
}

// The locked level is pressed first, while the map is still active, so an unwanted start would
// show within the two frames.
TEST_F(SagaTest, TappingAnOpenLevelStartsItAndALockedOneDoesNothing) {
    GameStatic::LEVEL.Set(6);
    MainSaga& saga = OpenSaga();
    Button(saga, 9).button->Press();
    Frames(2);
    EXPECT_EQ(active(), "MainSaga");
    Button(saga, 3).button->Press();
    for (int i = 0; i < 300 && active() != "SampleScene"; ++i) Frames(1);
    EXPECT_EQ(active(), "SampleScene");
    EXPECT_EQ(session->level(), 3);
}

// Twelve steps from level 12 pass the eleven levels below it. The last step lands on a button that
// is not in levelButtons and so adds nothing to the list.
TEST_F(SagaTest, LeftAndRightWalkTheOpenLevelsAndTheMapFollows) {
    GameStatic::LEVEL.Set(12);
    MainSaga& saga = OpenSaga();
    Tap(engine::Key::Right);  // shows the focus on the current level
    ASSERT_EQ(ui.navigation().focused(), Button(saga, 12).button);
    std::vector<int> walked;
    for (int i = 0; i < 12; ++i) {
        Tap(engine::Key::Left);
        for (const auto& b : saga.levelButtons)
            if (b.button == ui.navigation().focused()) walked.push_back(b.level);
    }
    EXPECT_EQ(walked, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}))
        << "then on to the back button";
    // The scroll position is read one frame after the last key, once the map has caught up with
    // the focus.
    Frames(1);
    EXPECT_FLOAT_EQ(saga.scroll->horizontalNormalizedPosition(), 0) << "scrolled to level 1";
}

}  // namespace
}  // namespace game::testing

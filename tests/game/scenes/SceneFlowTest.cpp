/*
 * Drives the splash, menu, map and level scenes without a window and checks how the game moves
 * between them. A test opens a scene, fires a signal or presses a button, then steps frames by
 * hand and looks at the active scene, the loading screen, the pause popup or the coin total.
 * Transfers either switch within a frame or go through a loading screen that lives outside the
 * scenes and fades after arrival. Static game state such as coins and the current level is shared
 * with the code under test, so coin checks compare against a total read beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/RewardedVideo.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/menu/RewardedCoinButton.h"
#include "game/ui/menu/UIShowRewardFromInGame.h"
#include "game/ui/popup/LoadingScene.h"
#include "game/ui/popup/LoadingScene2.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupPause.h"
#include "game/ui/popup/PopupInformation.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

using Scene = GameStatic::SCENE_NAME;

// The four scenes as the game builds them, headless, stepped in 60 Hz frames of real time.
class SceneFlowTest : public ProfileTest {
  protected:
    // Builds the game from the bottom up: the systems and both installers go in before
    // StartProject, and the session comes after it. The listener is added last, so the loaded list
    // holds the scenes a test loads itself and nothing from the setup.
    void SetUp() override {
        ProfileTest::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(input);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        InstallGame(*runtime);
        MenuScenes::Install(*runtime, {true, false});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, false, {}, true});
        runtime->scenes().AddLoadedListener(this,
                                            [this](engine::Scene& scene) { loaded.push_back(scene.name()); });
    }
    // Undoes SetUp roughly backwards. The listener goes first because it captures this fixture,
    // and the objects are destroyed while the session and physics world still exist. The runtime
    // goes last of the three because the other two were constructed with a reference to it.
    void TearDown() override {
        runtime->scenes().RemoveLoadedListeners(this);
        runtime->DestroyAllObjects();
        session.reset();
        physics.reset();
        runtime.reset();
        ProfileTest::TearDown();
    }

    // Uses a fixed step instead of a clock, so a wait takes the same number of frames on a slow
    // machine as on a fast one.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60);
    }
    // Rounds to the nearest frame, since a product such as 0.35 * 60 may land just below 21 in
    // floating point and a plain cast would then lose a frame.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Steps until the named scene is the active one; the frames it took, or -1.
    int FramesUntil(const std::string& name, int limit = 600) {
        // Looks before stepping, so a scene that is already active gives 0. The check after the
        // loop catches an arrival on the very last step, which gives the limit itself. The default
        // limit of 600 frames is ten seconds.
        for (int i = 0; i < limit; ++i) {
            if (active() == name) return i;
            Frames(1);
        }
        return active() == name ? limit : -1;
    }
    std::string active() { return runtime->scenes().activeScene()->name(); }
    // Looked up again on every call because the container belongs to the active scene; a reference
    // kept across a transfer would still point to the old scene's container.
    engine::DiContainer& container() { return *runtime->scenes().activeContainer(); }
    PopupController& popups() { return container().Resolve<PopupController>(); }
    // Takes the same signal path as the game, unlike Open. The from scene is passed separately
    // from the active one because the game itself may name a different scene there.
    void Transfer(Scene from, Scene to) {
        container().Resolve<engine::SignalBus>().Fire(SignalTransferScene(from, to));
    }
    // Loads directly, with no transfer signal and so no loading screen. A failed ASSERT_TRUE
    // returns from this helper and not from the calling test, which then carries on with the
    // failure recorded.
    void Open(Scene scene) { ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(scene))); }
    // Searches the objects that survive a scene change, because the screen has to outlast the
    // scene it was started from. It returns the first match, so it cannot tell whether there are
    // two.
    LoadingScene* loadingScreen() {
        for (const auto& root : runtime->survivors().roots())
            if (auto* screen = root->GetComponent<LoadingScene>()) return screen;
        return nullptr;
    }
    // Presses a button of the active scene's canvas by its object name, as a player could: a hidden
    // or switched-off button does nothing.
    void Press(const std::string& name) {
        // The search includes inactive children, so a hidden button is found and its own Press
        // decides that nothing happens. Without that, a hidden button would be reported as
        // missing.
        for (const auto& root : runtime->scenes().activeScene()->roots())
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
                if (button->gameObject().name() == name) {
                    button->Press();
                    return;
                }
        ADD_FAILURE() << "no button " << name << " in " << active();
    }

    // Declared before the runtime, which receives it by reference. Members are destroyed in
    // reverse order, so the input system outlives the runtime.
    engine::InputSystem input;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<LevelSession> session;
    // Names of the loaded scenes in order of arrival; a reload or an unwanted second scene shows
    // up as an extra entry.
    std::vector<std::string> loaded;
};

TEST_F(SceneFlowTest, EachTransferTakesItsPath) {
    // The open scene is separate from the from scene because the two differ in one of the paths.
    struct Case {
        Scene open, from, to;
        bool loadingScreen;
    };
    const Case cases[] = {
        {Scene::SpashScreen, Scene::SpashScreen, Scene::MainMenu, true},
        {Scene::MainMenu, Scene::MainMenu, Scene::SampleScene, true},
        {Scene::MainMenu, Scene::MainMenu, Scene::MainSaga, true},
        // The level map names the main menu as the scene it leaves when it starts a level.
        {Scene::MainSaga, Scene::MainMenu, Scene::SampleScene, true},
        {Scene::MainSaga, Scene::MainSaga, Scene::MainMenu, false},
        {Scene::SampleScene, Scene::SampleScene, Scene::MainMenu, false},
        {Scene::SampleScene, Scene::SampleScene, Scene::SampleScene, false},
    };
    for (const Case& c : cases) {
        const std::string to = GameStatic::SceneName(c.to);
        SCOPED_TRACE(std::string(GameStatic::SceneName(c.from)) + " > " + to);
        GameStatic::CUR_LEVEL = 1;
        Open(c.open);
        Frames(1);
        // Kept as a pointer because the name cannot reveal a reload: going from SampleScene to
        // SampleScene leaves the name equal, and just the object differs.
        engine::Scene* before = runtime->scenes().activeScene();
        Transfer(c.from, c.to);
        Frames(1);
        EXPECT_EQ(loadingScreen() != nullptr, c.loadingScreen);
        if (!c.loadingScreen) {
            EXPECT_EQ(active(), to);
            EXPECT_NE(runtime->scenes().activeScene(), before) << "a new scene, also for a reload";
            continue;
        }
        // The screen holds for 1.5 s, or 90 frames, and one of them has already passed. Asking for
        // 80 leaves room for rounding, yet fails if the scene appears early or, through the -1
        // result, not at all.
        EXPECT_GE(FramesUntil(to), 80) << "behind the screen for its minimum time";
        // The fade takes 0.5 s, or 30 frames, so 36 frames are enough for the screen to go.
        Seconds(0.6);
        EXPECT_EQ(loadingScreen(), nullptr) << "the screen is gone";
        EXPECT_EQ(LoadingScene::LiveCount(), 0);
    }
}

TEST_F(SceneFlowTest, TheLoadingScreenHoldsTheSceneUntilItsTimeThenFadesOutAndGoes) {
    Open(Scene::MainMenu);
    Frames(1);
    Transfer(Scene::MainMenu, Scene::MainSaga);
    LoadingScene* screen = loadingScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->canvasGroup, nullptr);
    // Unscaled time is read so that the measurement does not depend on the game's time scale.
    const double start = runtime->time().unscaledTime;
    EXPECT_EQ(screen->animateTime + screen->fadeTime, 1.5f);
    // The scene is ready a frame after it was asked for, and still waits.
    Seconds(1.45);
    EXPECT_EQ(active(), "MainMenu");
    EXPECT_TRUE(screen->asyncLoad && !screen->asyncLoad->allowSceneActivation);
    // 87 frames have passed, so a hold of 1.5 s leaves about 3 more. The tolerance of 0.05 s on
    // the arrival time is again 3 frames.
    const int frames = FramesUntil("MainSaga");
    const double arrived = runtime->time().unscaledTime - start;
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(arrived, 1.5, 0.05);
    EXPECT_NEAR(screen->canvasGroup->alpha, 1, 0.05) << "covers the new scene as it arrives";
    // Halfway through the 0.5 s fade alpha should be 0.5. One frame changes it by about 0.033, so
    // the tolerance of 0.06 allows for a shift of one frame but not two.
    Seconds(0.25);
    ASSERT_EQ(loadingScreen(), screen);
    EXPECT_NEAR(screen->canvasGroup->alpha, 0.5f, 0.06f);
    // Together with the previous wait this makes 0.55 s, just past the end of the fade.
    Seconds(0.3);
    EXPECT_EQ(loadingScreen(), nullptr) << "faded out in 0.5 s and gone";
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainMenu", "MainSaga"}));
}

TEST_F(SceneFlowTest, BackCannotCloseALoadingScreenAndTheNextSceneStillTransfers) {
    Open(Scene::MainMenu);
    Frames(1);
    Transfer(Scene::MainMenu, Scene::MainSaga);
    LoadingScene* screen = loadingScreen();
    ASSERT_NE(screen, nullptr);
    Seconds(0.3);
    // True means that a popup consumed the key. The wait of 0.3 s puts this well inside the 1.5 s
    // hold, so the screen is still covering the menu.
    EXPECT_TRUE(popups().Back()) << "the loading screen takes the key";
    screen->Hide();
    Frames(1);
    EXPECT_TRUE(screen->gameObject().activeSelf()) << "and cannot be hidden";
    ASSERT_GE(FramesUntil("MainSaga"), 0);
    Seconds(0.6);
    EXPECT_EQ(LoadingScene::LiveCount(), 0);
    // Nothing holds later transfers back.
    Press("BtnBack");
    Frames(2);
    EXPECT_EQ(active(), "MainMenu");
}

TEST_F(SceneFlowTest, TheLoadingScreenAnswersOnlyItsOwnSceneOnce) {
    Open(Scene::MainMenu);
    Frames(1);
    Transfer(Scene::MainMenu, Scene::SampleScene);
    LoadingScene* screen = loadingScreen();
    ASSERT_NE(screen, nullptr);
    Seconds(0.5);
    // Another scene arrives meanwhile (a scene loaded at once by someone else).
    Open(Scene::MainSaga);
    Frames(1);
    ASSERT_EQ(loadingScreen(), screen);
    EXPECT_FALSE(screen->IsLeaving()) << "not its scene";
    ASSERT_GE(FramesUntil("SampleScene"), 0);
    // FramesUntil stops on the frame of the arrival, so this shows that the screen begins to leave
    // right then.
    EXPECT_TRUE(screen->IsLeaving());
    Seconds(0.6);
    EXPECT_EQ(loadingScreen(), nullptr);
}

TEST_F(SceneFlowTest, ASceneThatCannotLoadLeavesTheOldSceneUsable) {
    Open(Scene::MainMenu);
    Frames(1);
    LoadingScene* screen = popups().ShowLoading(PopupController::POPUP_NAME::Loading2);
    ASSERT_NE(screen, nullptr);
    // The load is started on the screen itself because the target has to be a name that no
    // SCENE_NAME value stands for. A refused load returns false and must still let the screen
    // fade, or it would cover the menu for good.
    EXPECT_FALSE(screen->LoadScene("MainMenu", "Nowhere"));
    EXPECT_FALSE(warnings_.empty()) << "logged";
    Seconds(0.6);
    EXPECT_EQ(loadingScreen(), nullptr) << "faded out";
    EXPECT_EQ(active(), "MainMenu");
    Press("BtnGoToSaga");
    EXPECT_NE(loadingScreen(), nullptr) << "the menu still transfers";
    EXPECT_GE(FramesUntil("MainSaga"), 0);
}

TEST_F(SceneFlowTest, ASceneAcceptsOneTransfer) {
    // Each case fires two transfers with no frame between them. One pair starts with the direct
    // path and the other with the loading screen, so the first request has to win whichever path
    // the second would take.
    struct Case {
        Scene firstFrom, firstTo, secondFrom, secondTo;
        std::string ends;
        bool loadingScreen;
    };
    // On the level map, back to the menu and a level chosen in the same frame: the first one wins.
    const Case cases[] = {
        {Scene::MainSaga, Scene::MainMenu, Scene::MainMenu, Scene::SampleScene, "MainMenu", false},
        {Scene::MainMenu, Scene::SampleScene, Scene::MainSaga, Scene::MainMenu, "SampleScene", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ends);
        Open(Scene::MainSaga);
        Frames(1);
        Transfer(c.firstFrom, c.firstTo);
        Transfer(c.secondFrom, c.secondTo);
        EXPECT_EQ(loadingScreen() != nullptr, c.loadingScreen);
        ASSERT_GE(FramesUntil(c.ends), 0);
        // A loading screen started by the second request would need 1.5 s to bring its scene and
        // 0.5 s to fade. Waiting 2.2 s therefore gives an unwanted scene time to arrive and be
        // seen.
        Seconds(2.2);
        EXPECT_EQ(active(), c.ends);
        EXPECT_EQ(loaded.back(), c.ends) << "no second scene";
    }
    // Two from the menu in one frame start one loading screen.
    Open(Scene::MainMenu);
    Frames(1);
    Press("BtnNext");
    Press("BtnNext");
    // Counted by hand because loadingScreen() stops at the first match and would hide a duplicate.
    int screens = 0;
    for (const auto& root : runtime->survivors().roots())
        screens += root->GetComponent<LoadingScene>() ? 1 : 0;
    EXPECT_EQ(screens, 1);
}

TEST_F(SceneFlowTest, NoAnimationTimeShowsTheLastPose) {
    Open(Scene::MainMenu);
    Frames(1);
    // The static_cast is not checked at run time, so it relies on the Loading2 popup being a
    // LoadingScene2; the assertion below rules out null alone.
    auto* screen = static_cast<LoadingScene2*>(popups().ShowLoading(PopupController::POPUP_NAME::Loading2));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->animLoading.Get(), nullptr);
    // Set before LoadScene so that the load starts with a duration of zero. The playback speed
    // must then stay at 1 and not become infinite or NaN, and the scene must still arrive.
    screen->animateTime = 0;
    screen->LoadScene("MainMenu", "MainSaga");
    Frames(1);
    engine::Animator& animator = *screen->animLoading.Get();
    EXPECT_TRUE(std::isfinite(animator.speed()));
    EXPECT_EQ(animator.speed(), 1);
    EXPECT_GE(FramesUntil("MainSaga"), 0);
}

TEST_F(SceneFlowTest, EscapeInALevelPausesAndThenHidesThePause) {
    GameStatic::CUR_LEVEL = 1;
    Open(Scene::SampleScene);
    Frames(2);
    // False means that no popup took the key, which is the case in which the level answers it with
    // a pause.
    EXPECT_FALSE(popups().Back()) << "nothing was open";
    auto* pause = popups().ShowPopup<PopupPause>(PopupController::POPUP_NAME::Pause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(runtime->time().timeScale, 0) << "Back paused the level";
    Seconds(0.35);
    // This time the pause popup is open and takes the key. The 21 frames that follow let it finish
    // hiding before its active flag and the time scale are checked.
    EXPECT_TRUE(popups().Back());
    Seconds(0.35);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_EQ(runtime->time().timeScale, 1);
}

// The whole road: the splash moves on by itself, the menu plays a level, the win comes back to the menu,
// which credits its coins; the map and back; no loading screen is left behind.
TEST_F(SceneFlowTest, TourFromTheSplashThroughALevelAndTheMap) {
    session->StartAtSplash();
    EXPECT_EQ(active(), "SpashScreen");
    // The splash gets up to 480 frames, or 8 s, to move on without any input.
    ASSERT_GE(FramesUntil("MainMenu", 60 * 8), 0);
    Seconds(0.6);
    EXPECT_EQ(LoadingScene::LiveCount(), 0);
    const int coinsBefore = GameStatic::COIN.Get();

    Press("BtnNext");
    ASSERT_GE(FramesUntil("SampleScene", 60 * 3), 0);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 1);
    Seconds(0.6);
    EXPECT_EQ(LoadingScene::LiveCount(), 0);
    container().Resolve<engine::SignalBus>().Fire(FinishEvent(true, 1, 3, 40, 40, false));
    // The limit of 5 frames proves the direct path, since a loading screen would hold the menu
    // back for about 90.
    ASSERT_GE(FramesUntil("MainMenu", 5), 0) << "a level goes back to the menu at once";
    // The coins must not be added on arrival. They are due when the won-coins display reaches its
    // credit, so the total is read here and again 1.6 s later.
    EXPECT_EQ(GameStatic::COIN.Get(), coinsBefore) << "not yet";
    Seconds(1.6);
    EXPECT_EQ(GameStatic::COIN.Get(), coinsBefore + 40) << "credited by the won-coins display";

    Press("BtnGoToSaga");
    ASSERT_GE(FramesUntil("MainSaga", 60 * 3), 0);
    Seconds(0.6);
    Press("BtnBack");
    ASSERT_GE(FramesUntil("MainMenu", 5), 0);
    Seconds(1);
    EXPECT_EQ(LoadingScene::LiveCount(), 0);
    EXPECT_EQ(loadingScreen(), nullptr) << "nothing left over the menu";
    // The exact list also rules out a scene loaded twice or an extra one slipped in between, which
    // checking the active scene alone would miss.
    EXPECT_EQ(loaded, (std::vector<std::string>{"SpashScreen", "MainMenu", "SampleScene", "MainMenu",
                                                "MainSaga", "MainMenu"}));
    EXPECT_EQ(GameStatic::COIN.Get(), coinsBefore + 40) << "credited once";
}

TEST_F(SceneFlowTest, TheWonCoinsDisplayCreditsOnceAndASecondWinRestartsIt) {
    Open(Scene::MainMenu);
    Frames(1);
    auto& bus = container().Resolve<engine::SignalBus>();
    const int before = GameStatic::COIN.Get();
    // A win with 0 coins comes first and gets 2 s, longer than a credit takes, to show that it
    // leaves the total alone.
    bus.Fire(SignalChangeStateGame(GameStatic::STATEGAME::Win, 1, 0, 3));
    Seconds(2);
    EXPECT_EQ(GameStatic::COIN.Get(), before) << "no coins, no display";
    bus.Fire(SignalChangeStateGame(GameStatic::STATEGAME::Win, 1, 50, 3));
    Seconds(1);
    bus.Fire(SignalChangeStateGame(GameStatic::STATEGAME::Win, 2, 70, 2));
    // Two seconds after the first win its 50 coins would already have been credited had it run on.
    // The second win is just one second old, so the total must be unchanged.
    Seconds(1);
    EXPECT_EQ(GameStatic::COIN.Get(), before) << "the first display was cut short before its credit";
    // Now 1.6 s after the second win, its 70 coins are in. The ten seconds after that would reveal
    // a late credit of the first 50, which would make the total before + 120.
    Seconds(0.6);
    EXPECT_EQ(GameStatic::COIN.Get(), before + 70) << "only the second amount";
    Seconds(10);
    EXPECT_EQ(GameStatic::COIN.Get(), before + 70);
}

// Adds the rewarded videos to the scene tests. The ad mode and the coin addition are static, so
// they are set before the runtime is built and cleared after it is gone, which keeps one test's
// values out of the next.
class MenuVideoTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SponsorBreakAds::modeOverride = "always";
        RewardedCoinButton::AdditionValue = 0;
        SceneFlowTest::SetUp();
    }
    void TearDown() override {
        SceneFlowTest::TearDown();
        SponsorBreakAds::modeOverride.reset();
        RewardedCoinButton::AdditionValue = 0;
    }
    // Finds a text by its direct parent's name, inactive ones included. An empty result means no
    // such label, and it fails any comparison with an offer.
    std::string Label(const std::string& button) {
        for (const auto& root : runtime->scenes().activeScene()->roots())
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
                if (text->transform().parent() && text->transform().parent()->gameObject().name() == button)
                    return text->text;
        return "";
    }
};

TEST_F(MenuVideoTest, CoinVideosGrantTheOfferUntilTheDaysBudgetIsSpent) {
    Open(Scene::MainMenu);
    auto& ads = runtime->projectContainer().Resolve<SponsorBreakAds>();
    auto& budget = runtime->projectContainer().Resolve<RewardedVideo>();
    const int before = GameStatic::COIN.Get();
    Frames(1);
    EXPECT_EQ(Label("BtnVideoCoin"), "+1000");
    // Each pass waits for a clip to load, watches it, skips out and collects. In the second pass
    // the total stays at before + 1000 until BtnGet is pressed, then becomes before + 2000 and the
    // budget falls to 1.
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        // The extra 0.1 s is 6 frames, so the check does not sit exactly on the moment the clip
        // becomes ready.
        Seconds(ads.setting().loadSeconds + 0.1);
        Press("BtnVideoCoin");
        ASSERT_TRUE(ads.IsClipShowing());
        Seconds(ads.setting().clipSeconds + 0.1);
        EXPECT_TRUE(ads.Skip());
        EXPECT_EQ(GameStatic::COIN.Get(), before + 1000 * (watched - 1)) << "granted through the reward popup";
        Press("BtnGet");
        EXPECT_EQ(GameStatic::COIN.Get(), before + 1000 * watched);
        Seconds(0.4);
        EXPECT_EQ(budget.CurrentVideoCoin(), 3 - watched);
    }
    // A full loading time passes again before the fourth press, so the refusal comes from the
    // spent budget and not from a clip that is still loading.
    Seconds(ads.setting().loadSeconds + 0.1);
    Press("BtnVideoCoin");
    EXPECT_FALSE(ads.IsClipShowing()) << "the day's coin videos are spent";
    EXPECT_EQ(GameStatic::COIN.Get(), before + 3000);
}

TEST_F(MenuVideoTest, TheCoinHintExplainsTheOfferShown) {
    Open(Scene::MainMenu);
    Frames(1);
    Press("VideoCoinHint");
    // Asks for the popup to get at its fields; the hint has already filled in the texts, and they
    // must name the same amount as the button's label.
    auto* information = popups().ShowPopup<PopupInformation>(PopupController::POPUP_NAME::Information);
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->txtHeader->text, "Ads");
    EXPECT_EQ(information->txtContent->text, "View video ads to get +1000 Coins");
}

TEST_F(MenuVideoTest, WonStarsRaiseTheCoinOffer) {
    Open(Scene::MainMenu);
    Frames(1);
    auto& bus = container().Resolve<engine::SignalBus>();
    bus.Fire(SignalChangeStateGame(GameStatic::STATEGAME::Win, 1, 10, 3));
    bus.Fire(SignalChangeStateGame(GameStatic::STATEGAME::Win, 2, 10, 2));
    // The menu is loaded anew before the label is read, so the raise must outlive the scene in
    // which the wins were reported. Wins with 3 and 2 stars lift the offer from 1000 to 1500.
    Open(Scene::MainMenu);
    Frames(1);
    EXPECT_EQ(Label("BtnVideoCoin"), "+1500");
}

}  // namespace
}  // namespace game::testing

/*
 * Plays real levels through the whole gameplay scene and checks what a player would notice: where
 * the ball starts, how it dies and revives, what a win unlocks, what the display shows and what
 * the camera frames. The fixture's Play builds a runtime with its systems, installs the scene and
 * starts a LevelSession, and Step then advances whole frames. Tests steer through the
 * InputController or fire signals on the active scene's bus, then read the scene objects, the
 * session outcome and the static profile values. Play has to come before any helper that looks
 * into the scene, and a test that plays in a loop runs TearDown and SetUp between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameSignals.h"
#include "game/camera/EffectControllers.h"
#include "game/elements/ElementArt.h"
#include "game/level/GameController.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/skin/SkinController.h"
#include "game/ui/ControlsForDevice.h"
#include "game/core/InputController.h"
#include "game/ui/TutorialButtonsIngame.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

// The real gameplay scene on a shipped level with its controls and the real input path, stepped one
// physics step per frame.
class GameplaySceneTest : public ProfileTest {
  protected:
    // The order matters: systems and the game's installers go in before StartProject, and the
    // session starts last, when there is a started project to load a scene into.
    void Play(int level, bool bot, GameplayScene::Options options = {false, false}) {
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime->AddSystem(*bridge);
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        InstallGame(*runtime);
        // The machine player holds the controls' keys, so its runs take the on-screen buttons.
        if (bot) options.hud = true;
        GameplayScene::Install(*runtime, options);
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, bot);
        // Registered before Start, so the first load is counted as well. The revive handler is
        // attached inside the listener because the bus comes from the container of the scene just
        // loaded, and a win loads another scene.
        runtime->scenes().AddLoadedListener(this, [this](engine::Scene& scene) {
            if (scene.name() != GameplayScene::NAME) return;  // the level ends in the main menu
            ++loads;
            scene.container()->Resolve<engine::SignalBus>().Subscribe<BallRevived>(
                this, std::function<void(const BallRevived&)>([this](const BallRevived&) { ++revives; }));
        });
        session->Start(level);
    }
    void TearDown() override {
        // The runtime is null when the test never called Play, or when a looping test has already
        // run TearDown itself and gtest calls it once more at the end. The listener goes first
        // because it captures this fixture, and the objects are destroyed while physics and
        // cameras still exist.
        if (runtime) {
            runtime->scenes().RemoveLoadedListeners(this);
            runtime->DestroyAllObjects();
        }
        // These three were constructed on the runtime, so they are released before it.
        session.reset();
        cameras.reset();
        physics.reset();
        runtime.reset();
        bridge.reset();
        ProfileTest::TearDown();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(engine::Time::FIXED_DELTA);
    }
    // The condition is tested before each step, so one that already holds returns 0 and costs no
    // frame. When the frames run out the result is maxFrames, with no test after the last step;
    // the callers therefore assert the condition again instead of relying on the count.
    int StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Step();
        }
        return maxFrames;
    }
    // Looked up anew at each call, because a won level loads the scene again and a reference kept
    // from before would belong to the earlier one.
    engine::DiContainer& scene() { return *runtime->scenes().activeContainer(); }
    // Searches the root objects alone, not their children, and gives the first match or null.
    engine::GameObject* FindRoot(const std::string& name) {
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (root->name() == name) return root.get();
        return nullptr;
    }
    // Found by tag at each call, so it follows the ball from one scene load to the next. With no
    // ball it throws, which ends the test there instead of handing back a null reference.
    engine::Rigidbody2D& ball() {
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (root->tag() == "Ball") return *root->GetComponent<engine::Rigidbody2D>();
        throw std::runtime_error("no ball");
    }

    // The systems are declared ahead of the runtime they are added to, so even plain destruction
    // in reverse order takes the runtime down before them.
    engine::InputSystem input;
    engine::UiSystem ui;
    std::unique_ptr<engine::UiInputBridge> bridge;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<LevelSession> session;
    // Counts loads of the gameplay scene alone, since the listener skips other names. Neither this
    // nor revives is set back by Play or TearDown, so a test that loops over Play would see them
    // add up.
    int loads = 0;
    int revives = 0;
};

TEST_F(GameplaySceneTest, StartMarkerPutsTheBallOnTheGroundAndTheIntroOpensTheLevel) {
    // A player out of hearts.
    GameStatic::HEART.Set(0);
    Play(1, false);
    Step(60);
    const engine::Vector2 at = ball().transform().position().XY();
    // Level 1's marker stands at x 2.5 over ground whose top is at y 3; the ball is one unit across.
    EXPECT_NEAR(at.x, 2.5f, 0.05f);
    // The position is the ball's centre, so at rest it is the ground's top plus half the ball: 3 +
    // 0.5 = 3.5.
    EXPECT_NEAR(at.y, 3.5f, 0.05f);
    EXPECT_TRUE(scene().Resolve<GameController>().IsCheckPoint()) << "the start is the first revive point";
    EXPECT_EQ(GameStatic::HEART.Get(), 1) << "the level opened and gave the player a heart to play with";
}

TEST_F(GameplaySceneTest, AFallIntoAGapRevivesAtTheLastRevivePoint) {
    Play(1, false);
    Step(30);
    // Rolling right without ever jumping drops the ball into level 1's gap.
    scene().Resolve<InputController>().SetHorizontal(1);
    // The ground at the start has its top at y 3, so a height below 0 means the ball has left it
    // for the gap and is not merely bouncing.
    StepUntil([this] { return ball().transform().position().y < 0; }, 600);
    // Released before the revive; with the input still held, the revived ball would roll away from
    // the marker during the 30 frames that follow and the check on x would fail.
    scene().Resolve<InputController>().SetHorizontal(0);
    ASSERT_LT(ball().transform().position().y, 0) << "the ball fell";
    StepUntil([this] { return revives > 0; }, 400);
    // Exactly one: a second revive would mean that the ball had died again after being put back.
    ASSERT_EQ(revives, 1);
    Step(30);
    EXPECT_NEAR(ball().transform().position().x, 2.5f, 0.3f) << "back at the start marker";
    EXPECT_GT(ball().transform().position().y, 3.0f);
    EXPECT_EQ(loads, 1) << "a revive rebuilds the level, not the scene";
}

TEST_F(GameplaySceneTest, ADeathDownAPitIsShownInsideTheViewWithAShake) {
    Play(1, false);
    int shakes = 0;
    scene().Resolve<engine::SignalBus>().Subscribe<SignalShakeCamera>(
        this, std::function<void(const SignalShakeCamera&)>([&shakes](const SignalShakeCamera&) { ++shakes; }));
    const auto* camera = FindRoot("Main Camera")->GetComponent<engine::Camera>();
    Step(30);
    scene().Resolve<InputController>().SetHorizontal(1);
    DeadEffectController* burst = nullptr;
    // Stops on the very frame the burst appears, so that burst, ball and view are compared at the
    // same moment, before the effect ends or the camera moves on. The input stays held throughout,
    // since nothing after the death is of interest here.
    for (int frame = 0; frame < 900 && !burst; ++frame) {
        Step();
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (auto* found = root->GetComponentInChildren<DeadEffectController>()) burst = found;
    }
    ASSERT_TRUE(burst) << "the ball died in level 1's gap";
    const engine::Bounds2D view = camera->viewRect();
    // This makes the next check meaningful: were the ball still in view, a burst drawn right at
    // the ball would pass without having been moved into sight.
    EXPECT_LT(ball().transform().position().y, view.min.y) << "the ball itself fell out of sight";
    const engine::Vector2 at = burst->transform().position().XY();
    EXPECT_TRUE(at.x > view.min.x && at.x < view.max.x && at.y > view.min.y && at.y < view.max.y)
        << "the burst at " << at.x << "," << at.y << " is in the view";
    EXPECT_EQ(shakes, 1);
}

TEST_F(GameplaySceneTest, AWonLevelUnlocksTheNextAndPlayGoesOnThere) {
    Play(1, false);
    // Puts the profile at level 1 before the win, so the 2 read afterwards can only come from
    // handling the finish.
    GameStatic::LEVEL.Set(1);
    Step(60);
    // The win as the fly-to-finish reaction reports it.
    scene().Resolve<engine::SignalBus>().Fire(FinishEvent(true, 1, 3, 0, 0, false));
    Step(2);
    EXPECT_EQ(GameStatic::LEVEL.Get(), 2) << "the profile records the unlocked level";
    EXPECT_EQ(GameStatic::CUR_LEVEL, 2);
    // One load from Play and one from the win, 1 + 1 = 2.
    EXPECT_EQ(loads, 2) << "the gameplay scene was loaded again for level 2";
    EXPECT_TRUE(session->outcome().won);
}

TEST_F(GameplaySceneTest, PastTheLastMapTheNextIsUnlockedAndNoLevelIsBuilt) {
    Play(1, false);
    // Counts up from 1 while the following level has a map, so it finds the end of the unbroken
    // run: with maps for 1 to 4, it stops at 4 because 5 has none.
    int last = 1;
    while (LevelSession::HasMap(last + 1, *runtime)) ++last;
    // Needed so that last + 1 is still a valid level number, one that can be unlocked but not
    // built.
    ASSERT_LT(last, GameController::MAX_LEVEL);
    // Starts the same session again on the last level with a map, replacing level 1 in the running
    // game.
    session->Start(last);
    GameStatic::LEVEL.Set(last);
    Step(10);
    // Read after ten frames, so the load of the last level itself is part of the baseline and a
    // later difference can only come from the win.
    const int loadsBefore = loads;
    scene().Resolve<engine::SignalBus>().Fire(FinishEvent(true, last, 3, 0, 0, false));
    Step(2);
    EXPECT_EQ(GameStatic::LEVEL.Get(), last + 1) << "the next level is unlocked all the same";
    EXPECT_EQ(GameStatic::CUR_LEVEL, last + 1) << "never sent back to level 1";
    EXPECT_EQ(loads, loadsBefore) << "no empty level was built for the one without a map";
}

TEST_F(GameplaySceneTest, ASkinTrialLastsOneLevel) {
    Play(1, false);
    auto& skins = runtime->projectContainer().Resolve<SkinController>();
    // Skin 4 is the one the player is expected to get back when the trial of skin 9 is over.
    skins.UnlockSkin(4, true);
    // A trial begins inside the level, as a skin TV would start it.
    GameStatic::TrySkin(9);
    skins.SetCurrentSkin(9);
    scene().Resolve<engine::SignalBus>().Fire(FinishEvent(true, 1, 3, 0, 0, false));
    Step(2);
    ASSERT_EQ(loads, 2) << "the next level is playing";
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), 0) << "the session ended the trial where the menu would";
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 4);
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_4") << "the new level's ball wears it";
}

TEST_F(GameplaySceneTest, TheHeartCountShowsTheHeartsPlayedWithFromTheFirstFrameDrawn) {
    // A new player has no hearts in the profile; the level gives one when it opens, after the intro.
    for (int balance : {0, 3}) {
        GameStatic::HEART.Set(balance);
        Play(1, false, {true, false});
        engine::GameObject* hud = FindRoot("HudCanvas");
        ASSERT_TRUE(hud);
        engine::Transform* count = hud->transform().Find("Hearts/TxtHeart");
        ASSERT_TRUE(count);
        // A balance of 0 is played with 1 heart and a balance of 3 with 3. The top-up then gives
        // max(1, 3) = 3 and max(3, 3) = 3, so both rounds end on the same count.
        const int played = balance > 0 ? balance : 1;
        const std::string expected = std::to_string(played);
        // Once the level has opened, the start bonus tops the hearts up to three, announced first.
        const int topped = std::max(played, 3);
        std::vector<std::string> shown;
        for (int frame = 0; frame < 150; ++frame) {
            // The text is taken before the step, so the first entry is what the display holds
            // before any frame has run.
            shown.push_back(count->gameObject().GetComponent<engine::Text>()->text);
            Step();
        }
        // Splits the record at the first topped-up text. For balance 0 the entries before it must
        // all be "1" and those from it on all "3", with no flicker back. For balance 3 the first
        // entry matches already, so the first comparison is between two empty lists.
        const auto firstTopped = std::find(shown.begin(), shown.end(), std::to_string(topped));
        EXPECT_EQ(std::vector<std::string>(shown.begin(), firstTopped),
                  std::vector<std::string>(static_cast<std::size_t>(firstTopped - shown.begin()), expected))
            << "balance " << balance;
        EXPECT_EQ(std::vector<std::string>(firstTopped, shown.end()),
                  std::vector<std::string>(static_cast<std::size_t>(shown.end() - firstTopped), std::to_string(topped)))
            << "balance " << balance;
        EXPECT_EQ(shown.front(), expected) << "from the first frame";
        EXPECT_EQ(GameStatic::HEART.Get(), topped) << "the intro is over: the level opened";
        // Runs the fixture's cycle by hand, so the next balance starts as a test of its own would,
        // and leaves it set up for gtest's final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(GameplaySceneTest, AtTheLevelsLeftEdgeTheWholeBallStaysInView) {
    Play(1, false);
    engine::GameObject* main = FindRoot("Main Camera");
    ASSERT_TRUE(main);
    const auto* camera = main->GetComponent<engine::Camera>();
    const float radius = BallPrefab().radius;
    // From the close-up of the intro through the zoom and on, holding left against the level's edge.
    scene().Resolve<InputController>().SetHorizontal(-1);
    // Starts far above any real distance, so the first frame always replaces it; after that it
    // keeps the smallest gap seen over the 240 frames, not just the last one.
    float closest = 1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // The camera's position is the middle of the view. With the camera at x 10 and a view 16
        // wide, the left edge is at 2; a ball of radius 0.5 at x 2.7 then leaves a gap of 2.7 -
        // 0.5 - 2 = 0.2.
        const float viewLeft = camera->transform().position().x - camera->viewSize().x / 2;
        closest = std::min(closest, ball().transform().position().x - radius - viewLeft);
    }
    EXPECT_GT(closest, 0.1f) << "the ball's edge came within " << closest << " units of the view's left edge";
    // Without this the gap check could pass for a ball that never left its start at x 2.5.
    EXPECT_LT(ball().transform().position().x, 1.5f) << "the ball did reach the level's left end";
}

TEST_F(GameplaySceneTest, TheFirstLevelsHintsNeverCoverTheBallOrTheLevelSign) {
    for (InputDevice device : {InputDevice::Keys, InputDevice::Pad, InputDevice::Touch}) {
        Play(1, false, {true, false});
        engine::GameObject* hud = FindRoot("HudCanvas");
        ASSERT_TRUE(hud);
        auto* controls = hud->GetComponentInChildren<ControlsForDevice>();
        auto* tutorial = hud->GetComponentInChildren<TutorialButtonsIngame>();
        ASSERT_TRUE(controls && tutorial);
        controls->Use(device);
        const auto* camera = FindRoot("Main Camera")->GetComponent<engine::Camera>();
        // Turns a world box into a screen rectangle from two opposite corners. Taking the smaller
        // coordinate and the absolute difference keeps width and height positive whichever way the
        // screen's y axis runs.
        auto onScreen = [camera](engine::Vector2 lo, engine::Vector2 hi) {
            engine::Vector2 a = camera->WorldToScreenPoint(lo), b = camera->WorldToScreenPoint(hi);
            return engine::UiRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                  std::fabs(b.y - a.y)};
        };
        // The comparisons are strict, so rectangles that merely touch do not overlap: one from 0
        // to 10 and one starting at 10 fail the test 10 < 10.
        auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        int checked = 0;
        // From the intro's close-up, through its zoom, to the normal view.
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            const engine::Vector2 at = ball().transform().position().XY();
            const float r = BallPrefab().radius;
            // Built again on each frame, because both the ball and the camera move and the screen
            // places change with them.
            std::vector<std::pair<std::string, engine::UiRect>> keepClear{
                {"the ball", onScreen({at.x - r, at.y - r}, {at.x + r, at.y + r})}};
            for (const auto& root : runtime->scenes().activeScene()->roots())
                for (auto* art : root->GetComponentsInChildren<ElementArt>())
                    if (art->kind == "start") {
                        const engine::Bounds2D b = art->bounds();
                        keepClear.push_back({"the level sign", onScreen(b.min, b.max)});
                    }
            for (auto* hint : {&tutorial->tutLeft, &tutorial->tutRight, &tutorial->tutJump})
                for (const auto* image : (*hint)->GetComponentsInChildren<engine::Image>()) {
                    const engine::UiRect shown =
                        image->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
                    for (const auto& [what, rect] : keepClear) {
                        ++checked;
                        EXPECT_FALSE(overlap(shown, rect))
                            << image->gameObject().name() << " of " << (*hint)->name() << " covers " << what
                            << " at frame " << frame << ": " << shown.x << "," << shown.y << " "
                            << shown.width << "x" << shown.height << " vs " << rect.x << "," << rect.y << " "
                            << rect.width << "x" << rect.height;
                    }
                }
        }
        // Guards against loops that ran over nothing: 120 frames, 3 hints with at least one image
        // each and 2 areas to keep clear make 720 comparisons.
        EXPECT_GE(checked, 120 * 3 * 2) << "the ball, the sign and every hint were there to check";
        TearDown();
        SetUp();
    }
}

TEST_F(GameplaySceneTest, TheBotWinsLevelOne) {
    Play(1, true);
    // Leaves the loop as soon as the session reports an end; the limit of 3000 frames only stops a
    // run that never finishes.
    StepUntil([this] { return session->outcome().ended; }, 60 * 50);
    ASSERT_TRUE(session->outcome().ended);
    EXPECT_TRUE(session->outcome().won);
    EXPECT_EQ(session->outcome().stars, 3);
    // A player's win loads the next level and brings the count to 2, so 1 shows that the bot's win
    // did not.
    EXPECT_EQ(loads, 1) << "a bot session stops at the end of its level";
}

}  // namespace
}  // namespace game::testing

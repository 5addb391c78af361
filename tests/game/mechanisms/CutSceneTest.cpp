/*
 * Plays a small level in which the ball throws a lever, the lever drives a saw bar further on, and
 * the camera travels there to show it. The CutScene signals of a trip are recorded as its stages,
 * Start, Target and Back, and the tests step the level until the wanted number has come. Record is
 * called once the level runs and before the lever is thrown, so that the list holds this trip from
 * its first stage. Some tests disturb the trip with held input, a second throw or a rebuilt level,
 * and check what becomes of the view and the controls.
 */
#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider2D.h"
#include "game/ball/BallMovement.h"
#include "game/camera/CutSceneController.h"
#include "game/camera/MainCamera.h"
#include "game/core/ReactionController.h"
#include "game/core/ReactionParameters.h"
#include "game/mechanisms/saw/BarSawVertical.h"
#include "game/mechanisms/switch/SwitchController.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

// The ball starts at x 2, a lever hangs at x 6 across its way, and the saw bar it drives stands
// `farX` along, shown by a cut scene whose end camera is placed next to the bar.
MechanismMap LeverMap(float farX = 30) {
    MechanismMap map;
    map.width = 48;
    map.Ground(0, 48, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    // Element returns the id by which markers and references name an object, so the bar and the
    // cut scene have to be added before the lever that refers to both.
    const int bar = map.Element("SawBar", farX, GROUND + 1.5f, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", farX, GROUND + 5, bar);
    const int cut = map.Element("CutScene", farX - 1, GROUND + 3, nlohmann::json::array(), "Cut");
    map.Marker("EndCamera", farX, GROUND + 3, cut);
    map.Element("LeverSawBar", 6, GROUND + 1.8f,
                {MechanismMap::Ref("moveByObjectControl", bar), MechanismMap::Ref("cutSceneController", cut)}, "Lever");
    return map;
}

class CutSceneTest : public MechanismLevelTest {
  protected:
    MainCamera& Main() { return *MainCamera::FindIn(*runtime->scenes().activeScene()); }
    bool CutSceneOn() {
        // A parameter that is not there counts as off.
        const auto* p = scene().Resolve<ReactionController>().GetParameter(Parameter::CutScene);
        return p && p->IsValueEqual(true);
    }
    // Rolls the ball into the lever until it is thrown.
    void ThrowLever() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // still runs its own checks afterwards.
        input().SetHorizontal(1);
        ASSERT_GE(StepUntil([this] { return In<SwitchController>("Lever").IsOn(); }, 400), 0)
            << "the ball knocks the lever over";
        input().SetHorizontal(0);
    }
    // Filled in order of arrival, so its size tells how far the trip has come: 1 on the way out, 2
    // at the place, 3 back at the ball.
    std::vector<CutSceneState> stages;
    void Record() {
        bus().Subscribe<CutScene>(this, std::function<void(const CutScene&)>([this](const CutScene& s) {
                                      stages.push_back(s.cutSceneState);
                                  }));
    }
};

TEST_F(CutSceneTest, AFarLeverShowsItsMechanismAndGivesTheViewBack) {
    Play(LeverMap());
    Step(40);
    Record();
    ThrowLever();
    ASSERT_EQ(stages, std::vector<CutSceneState>{CutSceneState::Start});
    EXPECT_TRUE(CutSceneOn()) << "the controls are off while the view is away";
    // Taken right after the throw, when the freeze has begun, to be compared with the ball's place
    // once the trip is over.
    const engine::Vector2 frozen = BallAt();
    ASSERT_GE(StepUntil([this] { return stages.size() >= 2; }, 300), 0) << "the view arrives";
    EXPECT_EQ(stages.back(), CutSceneState::Target);
    const engine::Vector3 camera = cameras->mainCamera()->transform().position();
    EXPECT_NEAR(camera.x, 30, 0.02f);
    EXPECT_NEAR(camera.y, GROUND + 3, 0.02f);
    ASSERT_GE(StepUntil([this] { return stages.size() >= 3; }, 400), 0) << "and comes back to the ball";
    EXPECT_EQ(stages.back(), CutSceneState::Back);
    EXPECT_EQ(Main().currentCutSceneState, CutSceneState::None);
    EXPECT_FALSE(CutSceneOn());
    EXPECT_NEAR(BallAt().x, frozen.x, 0.05f) << "the ball stood still during the trip";
    EXPECT_FALSE(In<CutSceneController>("Cut").gameObject().activeSelf())
        << "timeReset 0 switches the controller off";
}

TEST_F(CutSceneTest, ALeverWithinHalfAViewOfThePlaceStartsNone) {
    Play(LeverMap(14));
    Step(40);
    Record();
    ThrowLever();
    // The extra steps give a late Start time to arrive; an empty list straight after the throw
    // would prove little.
    Step(30);
    EXPECT_TRUE(stages.empty()) << "the bar 8 units away is already in sight";
    EXPECT_FALSE(CutSceneOn());
}

TEST_F(CutSceneTest, InputIsIgnoredDuringTheTripAndTheBallGoesOnWithItsVelocity) {
    Play(LeverMap());
    Step(40);
    Record();
    ThrowLever();
    // Read while the ball is frozen: this is the velocity it is expected to roll on with after the
    // trip.
    const engine::Vector2 kept = In<CutSceneController>("Cut").ballMovement->saveVelocity;
    const engine::Vector2 frozen = BallAt();
    // Both inputs are held for the whole way out and released before the way back, so the velocity
    // compared at the end comes from the saved one and not from fresh input.
    input().SetHorizontal(1);
    input().SetVertical(1);
    ASSERT_GE(StepUntil([this] { return stages.size() >= 2; }, 300), 0);
    EXPECT_NEAR(BallAt().x, frozen.x, 0.01f) << "holding right moves nothing";
    EXPECT_NEAR(BallAt().y, frozen.y, 0.01f) << "holding jump lifts nothing";
    input().SetHorizontal(0);
    input().SetVertical(0);
    ASSERT_GE(StepUntil([this] { return stages.size() >= 3; }, 400), 0);
    EXPECT_NEAR(ball().velocity().x, kept.x, 0.3f) << "the ball rolls on as it was rolling";
}

TEST_F(CutSceneTest, ACutScenePlaysOnceAndTheLeverThrownAgainShowsNothing) {
    Play(LeverMap());
    Step(40);
    Record();
    ThrowLever();
    ASSERT_GE(StepUntil([this] { return stages.size() >= 3; }, 800), 0);
    // Back and forth again: off, then on.
    auto& lever = In<SwitchController>("Lever");
    // Turning the button by hand throws the lever without the ball. The two steps after each turn
    // let the switch take notice, so that it really goes off before it goes on again.
    lever.switchButton->SetLocalRotation(-50);
    Step(2);
    lever.switchButton->SetLocalRotation(50);
    Step(2);
    EXPECT_EQ(stages.size(), 3u) << "no second trip";
    EXPECT_FALSE(CutSceneOn());
}

TEST_F(CutSceneTest, WithTimeResetTheControllerStaysOnAndOnlyItsEndCameraGoesOff) {
    Play(LeverMap());
    Step(40);
    // Set before the throw, in place of the 0 with which the controller would switch itself off on
    // the way back.
    In<CutSceneController>("Cut").setting.timeReset = 0.5f;
    Record();
    ThrowLever();
    ASSERT_GE(StepUntil([this] { return stages.size() >= 3; }, 800), 0);
    auto& cut = In<CutSceneController>("Cut");
    EXPECT_TRUE(cut.gameObject().activeSelf());
    // 0.6 s outlasts the 0.5 s of timeReset, so the end camera must be off by now.
    Seconds(0.6f);
    EXPECT_FALSE(cut.end->activeSelf());
}

// The ball frozen by a cut scene can still be hurt; a death rebuilds the level and with it the
// cut scene controller that would have ended the trip.
TEST_F(CutSceneTest, ADeathMidTripEndsTheTripAndGivesTheControlsBack) {
    struct Row {
        const char* what;
        int stagesBeforeDeath;
    };
    // With 1 the revive comes as soon as Start is in, while the view still travels; with 2 it
    // waits for Target.
    for (const Row row : {Row{"on the way out", 1}, Row{"at the place", 2}}) {
        SCOPED_TRACE(row.what);
        Play(LeverMap());
        Step(40);
        Record();
        ThrowLever();
        ASSERT_GE(StepUntil([&] { return static_cast<int>(stages.size()) >= row.stagesBeforeDeath; }, 300),
                  0);
        Revive();
        Step(5);
        EXPECT_EQ(Main().currentCutSceneState, CutSceneState::None);
        EXPECT_FALSE(CutSceneOn()) << "the controls work again";
        EXPECT_EQ(stages.back(), CutSceneState::Back) << "the left wall is told the trip is over";
        Step(40);
        // The first root only gives a starting value. The loop then searches the others as well,
        // so the wall is found under whichever root holds it, and null remains if none does.
        auto* wall = runtime->scenes().activeScene()->roots().front()->transform().Find("LimitCamera");
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (auto* found = root->transform().Find("LimitCamera")) wall = found;
        ASSERT_NE(wall, nullptr);
        // A trigger collider reports contacts but blocks nothing, so the flag has to be cleared
        // for the wall to hold the ball.
        EXPECT_FALSE(wall->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger())
            << "the wall is solid again";
        const float x = BallAt().x;
        input().SetHorizontal(1);
        Step(60);
        input().SetHorizontal(0);
        EXPECT_GT(BallAt().x, x + 1) << "the revived ball rolls";
        // The list belongs to the fixture object, which TearDown and SetUp do not replace, so it
        // is emptied by hand; otherwise the next row would find its stages already reached.
        stages.clear();
        TearDown();
        SetUp();
    }
}

// Delays belong to the controller: a level rebuilt while the view lingers fires nothing of the old one.
TEST_F(CutSceneTest, ALevelRebuiltWhileTheViewLingersFiresNothingOfTheOldController) {
    Play(LeverMap());
    Step(40);
    Record();
    ThrowLever();
    ASSERT_GE(StepUntil([this] { return stages.size() >= 2; }, 300), 0);
    // The handle pairs the pointer with its object's life, so it can still be asked after the
    // revive has destroyed the controller, when the bare pointer could no longer be used.
    engine::Handle<CutSceneController> old(&In<CutSceneController>("Cut"),
                                           In<CutSceneController>("Cut").gameObject().Life());
    Revive();
    // Time for any delay the old controller had pending to run out.
    Seconds(2);
    EXPECT_FALSE(old.IsAlive());
    // Looked up again by name, because the rebuild made a new controller.
    auto& fresh = In<CutSceneController>("Cut");
    EXPECT_FALSE(fresh.isCutScene) << "the rebuilt level's cut scene can play again";
    EXPECT_FALSE(fresh.end->activeSelf());
    EXPECT_EQ(stages.back(), CutSceneState::Back);
}

}  // namespace
}  // namespace game::testing

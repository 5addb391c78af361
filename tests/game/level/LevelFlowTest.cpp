/*
 * Checks how the level controller, the start marker, the revive posts and the finish gate work
 * together on a small level put together in code. SetUp fills the level catalogue and gives the
 * stage a builder, which runs at load and again at a revive and refreshes the pointers the tests
 * read. Load sets the level number, loads the stage and starts recording the check point, flight
 * and finish signals; tests then place the ball by hand, fire signals and step. Load must come
 * first, and a pointer to a post, the gate or its text holds only until the next build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ProfileFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"
#include "game/ball/Ball.h"
#include "game/scenes/BallStage.h"
#include "game/ball/BallMovement.h"
#include "game/level/CreateMap.h"
#include "game/level/GameController.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/progression/LevelConfig.h"
#include "game/level/MapFactory.h"
#include "game/core/ProjectSignals.h"
#include "game/elements/SensorController.h"
#include "game/level/CheckPointController.h"
#include "game/level/FinishLevel.h"
#include "game/level/StartLevel.h"

namespace game::testing {
namespace {

// The one catalogue entry that SetUp marks as Boss; the others are Normal.
constexpr int BOSS_LEVEL = 20;
constexpr float MARKER_X = 0;
constexpr float GATE_X = 40;
// The gate hangs directly under the map's root, which is given no offset, so this local height is
// its world height too and the ball can be put at the gate with it.
constexpr float GATE_LOCAL_Y = 2;

// A ball stage whose level template is a small test level: flat ground, the start marker, two posts
// and the gate. The level controller builds it, and builds it again at every revive.
class LevelFlowTest : public ProfileTest {
  protected:
    // Read at each build, in order, so posts[i] stands at postXs[i].
    std::vector<float> postXs{10, 20};

    void SetUp() override {
        ProfileTest::SetUp();
        stage = std::make_unique<BallStage>();
        // A 160-level catalogue with one boss level.
        LevelConfig& catalogue = stage->runtime().projectContainer().Resolve<LevelConfig>();
        // The catalogue is changed in place through the reference from the project container, so
        // the game code that resolves it sees these levels. It has to be done before Load picks
        // one of them.
        catalogue.levels.clear();
        for (int id = 1; id <= GameController::MAX_LEVEL; ++id)
            catalogue.levels.push_back(
                {id, id == BOSS_LEVEL ? LevelType::Boss : LevelType::Normal, "", "flow_test"});
        // The builder ignores the template name it is given, so every catalogue entry yields the
        // same test level.
        stage->SetLevelBuilder([this](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
            return &BuildLevel(runtime, scene);
        });
    }
    void TearDown() override {
        // The stage goes before the profile is torn down, because its builder and its signal
        // handlers call back into this fixture.
        stage.reset();
        ProfileTest::TearDown();
    }

    engine::GameObject& Child(engine::Runtime& runtime, engine::GameObject& parent, const std::string& name,
                              engine::Vector2 local, int layer = BallStage::LAYER_ELEMENT) {
        engine::GameObject& o = runtime.CreateUnderConstruction(name, &parent.transform());
        o.transform().SetLocalPosition({local.x, local.y, 0});
        o.SetLayer(layer);
        return o;
    }
    // A trigger reports contact without blocking, as for the posts, the gate and the sensor; the
    // ground and the barriers are solid.
    engine::BoxCollider2D& Box(engine::GameObject& o, engine::Vector2 size, bool trigger) {
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    // The text is left empty, so any words the tests read in it were written by the game code.
    engine::Text& LevelText(engine::Runtime& runtime, engine::GameObject& parent) {
        engine::GameObject& o = Child(runtime, parent, "txt", {0, 1}, 0);
        o.SetTag("txtLevel");
        return o.AddComponent<engine::Text>();
    }

    engine::GameObject& BuildLevel(engine::Runtime& runtime, engine::Scene& scene) {
        ++builds;
        engine::GameObject& root = runtime.CreateUnderConstruction("Map/flow_test", nullptr, &scene);
        // The ground box is one unit high and centred at -0.5, so its top lies at y 0, and a
        // resting ball's centre is at the height of its radius. With a width of 200 it runs from x
        // -100 to 100, under everything the tests use.
        engine::GameObject& ground = Child(runtime, root, "Ground", {0, -0.5f}, BallStage::LAYER_TERRAIN);
        ground.SetTag("Terrain");
        Box(ground, {200, 1}, false);

        engine::GameObject& marker = Child(runtime, root, "StartLevel", {MARKER_X, 3});
        marker.AddComponent<StartLevel>();
        LevelText(runtime, marker);
        // Kept as a handle and not a pointer, since the game removes the marker in some tests and
        // the handle then gives null.
        startMarker = marker.Handle();

        // A rebuild makes new posts, so the pointers from the build before are dropped first;
        // otherwise posts[0] would still name an old one.
        posts.clear();
        for (float x : postXs) {
            engine::GameObject& post = Child(runtime, root, "CheckPoint", {x, 1});
            Box(post, {1, 4}, true);
            posts.push_back(&post.AddComponent<CheckPointController>());
            // The barrier stands two units before its post: for the post at x 10 it is at x 8. Its
            // centre is at y 1 + 1 = 2 and it is 4 high, so it closes the way from the ground up
            // to y 4.
            engine::GameObject& barrier =
                Child(runtime, post, CheckPointController::LIMIT_BACK_NAME, {-2, 1});
            Box(barrier, {0.2f, 4}, false);
        }

        engine::GameObject& gate = Child(runtime, root, "FinishLevel", {GATE_X, GATE_LOCAL_Y});
        Box(gate, {1, 2}, true);
        gate.SetTag("NotElement");
        finish = &gate.AddComponent<FinishLevel>();
        // Three units before the gate, at x 37, and reaching from y 0 to y 4, so a ball rolling
        // along the ground meets it ahead of the gate.
        engine::GameObject& sensor = Child(runtime, gate, "Sensor", {-3, 0});
        Box(sensor, {1, 4}, true);
        sensor.AddComponent<SensorController>();
        gateText = &LevelText(runtime, gate);
        return root;
    }

    void Load(int level) {
        // Set before the stage loads, because the level is built during the load and its texts and
        // type depend on this number.
        GameStatic::CUR_LEVEL = level;
        // The ball hangs far from the marker: only the marker can put it on the ground.
        stage->Load({-30, 20}, nullptr, false);
        // The bus belongs to the loaded scene, so the handlers can be attached only now. They are
        // in place before the first step and catch what is sent from then on.
        engine::SignalBus& bus = stage->bus();
        bus.Subscribe<CheckPointActive>(this,
                                        std::function<void(const CheckPointActive&)>(
                                            [this](const CheckPointActive& s) { reports.push_back(s); }));
        bus.Subscribe<FlyToFinishEvent>(this,
                                        std::function<void(const FlyToFinishEvent&)>(
                                            [this](const FlyToFinishEvent& s) { flights.push_back(s); }));
        bus.Subscribe<FinishEvent>(this, std::function<void(const FinishEvent&)>(
                                             [this](const FinishEvent& s) { finishes.push_back(s); }));
        stage->Step();
    }

    GameController& controller() { return stage->scene().Resolve<GameController>(); }
    engine::Vector3 BallAt() { return stage->ball().gameObject().transform().position(); }
    // Moves the ball at once instead of rolling it there. Contacts show up only when physics runs,
    // so the tests step afterwards.
    void PutBall(engine::Vector2 at) { stage->movement().MoveToCheckPoint({at.x, at.y, 0}); }
    // Asks for a revive as the game does after a death. One step is enough for the rebuild, so
    // tests read builds right after it.
    void Revive() {
        stage->bus().Fire<CallRevivePopup>();
        stage->Step();
    }
    // Leaves out the start marker's own reports, which carry the flag as false, and so counts
    // posts and signals fired by hand.
    int RealReports() const {
        int n = 0;
        for (const auto& r : reports) n += r.IsRealCheckPoint ? 1 : 0;
        return n;
    }
    // False both when the post has no barrier and when the barrier is there but switched off.
    bool BarrierUp(std::size_t post) {
        return posts[post]->limitBack.Get() && posts[post]->limitBack.Get()->activeSelf();
    }
    float GateY() { return finish->transform().localPosition().y; }
    bool GateCollider() { return finish->gameObject().GetComponent<engine::Collider2D>()->enabled(); }

    std::unique_ptr<BallStage> stage;
    // Is 1 after Load and goes up by one with each rebuild. SetUp does not reset it, so a test
    // that loops has to.
    int builds = 0;
    engine::ObjectHandle startMarker;
    std::vector<CheckPointController*> posts;
    FinishLevel* finish = nullptr;
    engine::Text* gateText = nullptr;
    std::vector<CheckPointActive> reports;
    std::vector<FlyToFinishEvent> flights;
    std::vector<FinishEvent> finishes;
};

TEST_F(LevelFlowTest, StartMarkerPlacesTheBallOnTheGroundOnlyOnTheFirstBuild) {
    Load(3);
    EXPECT_NEAR(BallAt().x, MARKER_X, 0.01f);
    // The marker hangs at y 3, so a height under 1 can only come from looking for the ground
    // beneath it.
    EXPECT_LT(BallAt().y, 1.0f) << "put on the ground below the marker, not at it";
    stage->Step(25);
    EXPECT_NEAR(BallAt().y, stage->prefab.radius, 0.05f) << "resting on the ground with its gravity";
    ASSERT_TRUE(controller().IsCheckPoint());
    EXPECT_NEAR(controller().posCheckPoint().x, MARKER_X, 0.01f);

    // A revive point elsewhere: the rebuilt marker must leave the ball where the controller put it.
    stage->bus().Fire(CheckPointActive({5, 0.5f, 0}, true));
    Revive();
    EXPECT_EQ(builds, 2);
    stage->Step(10);
    EXPECT_NEAR(BallAt().x, 5, 0.1f);
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back().IsRealCheckPoint) << "the rebuilt marker reports itself again";

    // Any later build leaves the ball alone, not only the one the controller moves the ball after.
    PutBall({7, 0.5f});
    stage->Step();
    // Builds directly, past the controller, so nothing moves the ball afterwards and its place
    // shows what the marker alone did.
    stage->scene().Resolve<CreateMap>().CreateLevel(3);
    EXPECT_NEAR(BallAt().x, 7, 0.05f);
}

TEST_F(LevelFlowTest, PostReportsOncePerBuildAndAgainAfterARevive) {
    Load(3);
    stage->Step(25);
    const float post = postXs[0];
    PutBall({post, 0.5f});
    stage->Step(3);
    // Four units back, at x 6, is well outside the post's trigger, which spans 9.5 to 10.5, so the
    // next move is a second, separate touch.
    PutBall({post - 4, 0.5f});
    stage->Step(3);
    PutBall({post, 0.5f});
    stage->Step(3);
    EXPECT_EQ(RealReports(), 1) << "touched twice in one build";
    EXPECT_TRUE(posts[0]->isChecked);
    EXPECT_NEAR(controller().posCheckPoint().x, post, 0.01f);

    // Emptied so that the list below holds the rebuilt level's reports alone and their order can
    // be checked.
    reports.clear();
    Revive();
    stage->Step(3);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0].IsRealCheckPoint) << "the marker starts first";
    EXPECT_TRUE(reports[1].IsRealCheckPoint) << "the post the ball is put back at reports again";
    EXPECT_NEAR(controller().posCheckPoint().x, post, 0.01f) << "and stays the revive point";
    EXPECT_NEAR(BallAt().x, post, 0.1f);
}

// One row of expectations: the post touched before the death, and which of the two barriers should
// stand after the revive.
struct BarrierCase {
    int reachedPost;  // -1: died before any post
    bool firstUp;
    bool secondUp;
};

TEST_F(LevelFlowTest, LimitBackBarriersCloseTheWayBackAfterARevive) {
    // A barrier closes when its post is the revive point or lies before it. Reaching the second
    // post puts up both, even though the ball was placed there without touching the first.
    const std::vector<BarrierCase> cases = {{-1, false, false}, {0, true, false}, {1, true, true}};
    for (const BarrierCase& c : cases) {
        SCOPED_TRACE("reached post " + std::to_string(c.reachedPost));
        // Each case needs a first build of its own, so the fixture is cycled by hand, and the
        // counters it does not reset are cleared here.
        TearDown();
        SetUp();
        builds = 0;
        reports.clear();
        Load(3);
        stage->Step(25);
        EXPECT_FALSE(BarrierUp(0));
        EXPECT_FALSE(BarrierUp(1)) << "no barrier on the first build";
        if (c.reachedPost >= 0) {
            PutBall({postXs[static_cast<std::size_t>(c.reachedPost)], 0.5f});
            stage->Step(3);
        }
        Revive();
        ASSERT_EQ(builds, 2);
        EXPECT_EQ(BarrierUp(0), c.firstUp);
        EXPECT_EQ(BarrierUp(1), c.secondUp);
    }
}

TEST_F(LevelFlowTest, GateHidesAndShowsAtItsOwnPlaceWithTheColliderAfterTheSlide) {
    Load(3);
    ASSERT_NEAR(GateY(), GATE_LOCAL_Y, 1e-4f);
    ASSERT_TRUE(GateCollider());

    // Shown without being hidden: it stays in place.
    stage->bus().Fire(SignalControlFinishGate(false, 0));
    stage->Step(30);
    EXPECT_NEAR(GateY(), GATE_LOCAL_Y, 1e-4f);
    EXPECT_TRUE(GateCollider());

    // Hidden twice: raised once.
    stage->bus().Fire(SignalControlFinishGate(true, 0));
    stage->bus().Fire(SignalControlFinishGate(true, 0));
    // Had the second hide been applied as well, the gate would stand at twice the offset.
    EXPECT_NEAR(GateY(), GATE_LOCAL_Y + FinishLevel::HIDE_OFFSET_Y, 1e-4f);
    EXPECT_EQ(finish->transform().localScale().x, 0.0f);
    EXPECT_FALSE(GateCollider());
    stage->Step();
    EXPECT_FALSE(startMarker.Get()) << "hiding the gate removes the start marker";

    // While hidden, the ball at the gate's place does not fly.
    PutBall({GATE_X, GATE_LOCAL_Y});
    stage->Step(3);
    EXPECT_TRUE(flights.empty());
    // Takes the ball away before the gate comes back, so the reappearing gate does not find it
    // there and start a flight too early.
    PutBall({GATE_X - 10, 0.5f});
    stage->Step(3);

    // Comes back after 5 seconds and then slides for half a second. At 0.02 s a step, 245 steps
    // reach 4.9 s, 10 more reach 5.1 s and 25 more reach 5.6 s, which is before, during and after
    // the slide.
    stage->bus().Fire(SignalControlFinishGate(false, 5));
    stage->Step(245);  // 4.9 s
    EXPECT_NEAR(GateY(), GATE_LOCAL_Y + FinishLevel::HIDE_OFFSET_Y, 1e-4f) << "still waiting";
    EXPECT_EQ(finish->transform().localScale().x, 0.0f);
    stage->Step(10);  // 5.1 s: sliding down
    EXPECT_EQ(finish->transform().localScale().x, finish->baseScale.x);
    EXPECT_GT(GateY(), GATE_LOCAL_Y);
    EXPECT_LT(GateY(), GATE_LOCAL_Y + FinishLevel::HIDE_OFFSET_Y);
    EXPECT_FALSE(GateCollider()) << "not during the slide";
    stage->Step(25);  // past 5.5 s
    EXPECT_NEAR(GateY(), GATE_LOCAL_Y, 1e-4f);
    EXPECT_TRUE(GateCollider());

    // Hidden in the middle of a slide: the slide must not bring it back nor open the collider.
    stage->bus().Fire(SignalControlFinishGate(true, 0));
    stage->bus().Fire(SignalControlFinishGate(false, 0));
    // Ten steps are 0.2 s, less than half of the slide, so the hide below interrupts it. The 30
    // steps after that run past the moment when the slide would have ended.
    stage->Step(10);
    stage->bus().Fire(SignalControlFinishGate(true, 0));
    stage->Step(30);
    EXPECT_NEAR(GateY(), GATE_LOCAL_Y + FinishLevel::HIDE_OFFSET_Y, 1e-4f);
    EXPECT_FALSE(GateCollider());
    stage->bus().Fire(SignalControlFinishGate(false, 0));
    stage->Step(30);
    ASSERT_NEAR(GateY(), GATE_LOCAL_Y, 1e-4f);

    // The same placement that did nothing while the gate was hidden must now start the flight.
    PutBall({GATE_X, GATE_LOCAL_Y});
    stage->Step(3);
    ASSERT_FALSE(flights.empty());
    // The target is the gate's own place, not shifted by the rounds of hiding and showing before
    // it.
    EXPECT_NEAR(flights[0].PosFinish.x, GATE_X, 1e-4f);
    EXPECT_NEAR(flights[0].PosFinish.y, GATE_LOCAL_Y, 1e-4f);
}

TEST_F(LevelFlowTest, TextsNameTheLevelAndTheNextOne) {
    struct Case {
        int level;
        const char* marker;
        const char* gate;
    };
    // Level 159 is the last that can name a following one; at 160, the end of the catalogue, the
    // gate shows the closing words instead.
    for (const Case& c : {Case{5, "Level 5", "Level 6"}, Case{159, "Level 159", "Level 160"},
                          Case{160, "Level 160", "to be continued"}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        Load(c.level);
        auto* markerText = startMarker.Get()->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(markerText, nullptr);
        EXPECT_EQ(markerText->text, c.marker);
        EXPECT_EQ(gateText->text, c.gate);
    }
}

TEST_F(LevelFlowTest, BossLevelMarkerNeverReportsAndADeathBeforeAPostLoses) {
    Load(BOSS_LEVEL);
    stage->Step(25);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(controller().IsCheckPoint());
    EXPECT_NEAR(BallAt().x, MARKER_X, 0.01f) << "the ball is still placed";

    stage->bus().Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
    stage->Step();
    EXPECT_FALSE(startMarker.Get());
    EXPECT_NEAR(GateY(), GATE_LOCAL_Y + FinishLevel::HIDE_OFFSET_Y, 1e-4f);

    // No step follows, so the loss must be sent while the signal is being handled. With no revive
    // point to return to, the level is not built again and builds stays at 1.
    stage->bus().Fire<CallRevivePopup>();
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_FALSE(finishes[0].IsVictory);
    EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace game::testing

/*
 * Plays small maps through a simulated game and checks how doors, platforms, pendulums, chains,
 * bridges and tutorial hands move by themselves. A test either describes a map and hands it to
 * Play, or creates bare objects in a playing flat level and attaches components in code. Time
 * passes just when Step, Seconds or Frame is called, so the waits in a test add up to the schedule
 * it expects. Results are read back from transforms and public component fields, while refusals
 * are read from the collected warnings. The count helpers of the chain and the bridge are also
 * called directly with tables of numbers, without a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "MechanismFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/tween/TweenManager.h"
#include "game/elements/AutoMoveToTarget.h"
#include "game/elements/SpineElement.h"
#include "game/mechanisms/mover/AutoDoorVertical.h"
#include "game/mechanisms/mover/BarIronVertical.h"
#include "game/mechanisms/mover/ChainTeeController.h"
#include "game/mechanisms/mover/ChainTwoPiece.h"
#include "game/mechanisms/mover/ChainsController.h"
#include "game/mechanisms/mover/MoveUnderBallRotate.h"
#include "game/mechanisms/mover/Mushroom.h"
#include "game/mechanisms/mover/Pendulum.h"
#include "game/mechanisms/mover/PlatformMoveVertical.h"
#include "game/mechanisms/mover/TerrainMove.h"
#include "game/mechanisms/mover/TutorialHandArt.h"
#include "game/mechanisms/mover/TutorialJump.h"
#include "game/mechanisms/mover/WoodVerticalRotate.h"

namespace game::testing {
namespace {

// Height of the ground surface. Heights in the maps are written relative to it, so an offset
// between an element and its marker is the distance that the element works with.
constexpr float GROUND = 2;

class SelfMoverTest : public MechanismLevelTest {
  protected:
    // Counts the collected warnings that contain the text, not how often the text occurs. A test
    // can thus ask for exactly one message, which also catches a component that repeats its
    // complaint each frame. A short fragment such as a class name matches all messages that
    // mention it.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(text) != std::string::npos;
        }));
    }
    // Ground over the whole width with the start at x 2. Callers add their elements to the
    // returned map before they pass it to Play.
    static MechanismMap Flat(float width = 40) {
        MechanismMap map;
        map.width = width;
        map.Ground(0, width, GROUND);
        map.Element("StartPoint", 2, GROUND + 1);
        return map;
    }
};

// Every self-moving kind on one small map, set going by its first frame.
MechanismMap AllKinds() {
    MechanismMap map;
    map.width = 60;
    map.height = 16;
    map.Ground(0, 60, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    map.Element("AutoDoor", 8, GROUND + 1.5f, nlohmann::json::array(), "Door");
    // Element returns an id, and Marker takes it as its last argument to tie the marker to that
    // element. Elements that need no marker drop the id.
    const int bar = map.Element("IronBar", 12, GROUND + 1, nlohmann::json::array(), "Bar");
    map.Marker("TargetMove", 12, GROUND + 4, bar);
    const int platform = map.Element("PlatformVertical", 16, GROUND + 1, nlohmann::json::array(), "Lift");
    map.Marker("TargetMove", 16, GROUND + 4, platform);
    // The marker lies at the same height and 4 to the right, so this one travels along x, whereas
    // the bar and the lift have theirs 3 above them.
    const int ground = map.Element("MovingGround", 21, GROUND + 2, nlohmann::json::array(), "Slider");
    map.Marker("TargetMove", 25, GROUND + 2, ground);
    map.Element("SwayingBranches", 30, GROUND, nlohmann::json::array(), "Branches");
    map.Element("TippingPlank", 34, GROUND + 2, nlohmann::json::array(), "Plank");
    const int pendulum = map.Element("Pendulum", 40, GROUND + 7, nlohmann::json::array(), "Pendulum");
    map.Marker("Mace", 40, GROUND + 3, pendulum);
    map.Element("PendulumColumn", 46, GROUND + 6, nlohmann::json::array(), "Column");
    map.Element("BounceScifi", 50, GROUND + 3, nlohmann::json::array(), "Bouncer");
    const int chain = map.Element("ChainTee", 55, GROUND + 8, nlohmann::json::array(), "Chain");
    map.Marker("Weight", 55, GROUND + 6, chain);
    map.Element("ChainSemicircle", 57, GROUND + 8, nlohmann::json::array(), "Chain2");
    map.Element("ChainTriangle", 59, GROUND + 8, nlohmann::json::array(), "Chain3");
    return map;
}

TEST_F(SelfMoverTest, EveryKindBuildsAndMovesWithoutComplaint) {
    Play(AllKinds());
    // Two frames let the elements build their parts before the first reading; the readers below
    // look up children such as "Top" without a null check.
    Step(2);

    // Pairs an element's name with the one number that shows its motion: a height, an x or a
    // rotation.
    struct Row {
        const char* element;
        std::function<float(engine::GameObject&)> read;
    };
    // Makes a reader for a named child. The name and the axis are captured by value, because the
    // reader is stored in the table and runs after this call has returned.
    auto child = [](const char* name, bool y) {
        return [name, y](engine::GameObject& e) {
            engine::Transform& t = e.FindChild(name)->transform();
            return y ? t.position().y : t.position().x;
        };
    };
    // The plank and the three chains stand on the map but have no row: for them the test checks
    // just that no complaint is logged.
    const Row rows[] = {
        {"Door", child("Top", true)},
        {"Bar", child("IronBar", true)},
        {"Lift", [](engine::GameObject& e) { return e.transform().position().y; }},
        {"Slider", [](engine::GameObject& e) { return e.transform().position().x; }},
        {"Branches", child("Top", false)},
        {"Pendulum", [](engine::GameObject& e) { return e.transform().rotation(); }},
        {"Column", [](engine::GameObject& e) { return e.transform().rotation(); }},
        {"Bouncer", [](engine::GameObject& e) { return e.transform().rotation(); }},
    };
    std::vector<float> before;
    for (const Row& row : rows) before.push_back(row.read(*Level().FindChild(row.element)));
    // Two moments are compared, not the path between them, so a kind whose cycle brought it back
    // to its start after exactly 2.5 s would count as not moved. Keep that in mind when changing
    // speeds or delays.
    Seconds(2.5f);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const float now = rows[i].read(*Level().FindChild(rows[i].element));
        // An infinite reading would pass the distance check on the next line, so it has to be
        // caught here.
        EXPECT_TRUE(std::isfinite(now)) << rows[i].element;
        // The absolute difference is used since elements may go either way along their axis.
        EXPECT_GT(std::fabs(now - before[i]), 0.05f) << rows[i].element << " did not move";
    }
    EXPECT_EQ(Logged("stays still"), 0);
    EXPECT_EQ(Logged("no picture"), 0);
}

// Both halves travel half the gap at the door's speed and meet in the middle.
TEST_F(SelfMoverTest, ADoorClosesOnItsMiddleAfterItsOpenDelayAndOpensAgain) {
    MechanismMap map = Flat();
    map.Element("AutoDoor", 10, GROUND + 1.5f, nlohmann::json::array(), "Door");
    Play(map);
    Step(1);
    auto& door = In<AutoDoorVertical>("Door");
    const float top = door.verticalTop->position().y, bot = door.verticalBot->position().y;
    // Half the gap is the path of each half: the top comes down by h and the bottom goes up by h.
    // At a constant speed the leg takes h / speedMove seconds.
    const float h = (top - bot) / 2;
    EXPECT_FLOAT_EQ(door.timeMove, h / door.setting.speedMove);
    // Open delay plus one leg ends with the door shut. The closed delay plus one leg then ends
    // with it open again, which makes a full cycle.
    Seconds(door.setting.timeDelayOpen + door.timeMove);
    EXPECT_NEAR(door.verticalTop->position().y, top - h, 0.05f);
    EXPECT_NEAR(door.verticalBot->position().y, bot + h, 0.05f);
    Seconds(door.setting.timeDelayClose + door.timeMove);
    EXPECT_NEAR(door.verticalTop->position().y, top, 0.05f);
    EXPECT_NEAR(door.verticalBot->position().y, bot, 0.05f);
    // Open through its open delay, then closing again.
    Seconds(door.setting.timeDelayOpen - 0.1f);
    EXPECT_NEAR(door.verticalTop->position().y, top, 0.05f);
    // The wait before stopped 0.1 s short of the next closing. These 0.1 s use up the delay and
    // half a leg follows, so the top half should be h / 2 down.
    Seconds(door.timeMove / 2 + 0.1f);
    EXPECT_NEAR(door.verticalTop->position().y, top - h / 2, 0.1f);
}

// A speed of 0 or less would give an endless (or negative) leg time: each kind refuses it by name and
// field and stands where it was built, with no tween made.
TEST_F(SelfMoverTest, ASpeedOfZeroOrLessIsRefusedByNameAndTheElementStandsStill) {
    // The kind serves as object name and as the class name expected in the message. The function
    // attaches the component and puts the bad value in its field before a frame has run.
    struct Row {
        const char* kind;
        const char* field;
        std::function<void(engine::GameObject&, float)> make;
    };
    const Row rows[] = {
        {"BarIronVertical", "speedMove",
         [](engine::GameObject& e, float s) { e.AddComponent<BarIronVertical>().setting.speedMove = s; }},
        {"PlatformMoveVertical", "speedMove",
         [](engine::GameObject& e, float s) {
             e.AddComponent<PlatformMoveVertical>().setting.speedMove = s;
         }},
        {"TerrainMove", "speedMove",
         [](engine::GameObject& e, float s) { e.AddComponent<TerrainMove>().setting.speedMove = s; }},
        {"AutoDoorVertical", "speedMove",
         [](engine::GameObject& e, float s) {
             // The door needs two halves, so it borrows the bar and the marker, which stand at
             // different heights and leave a gap to close.
             auto& door = e.AddComponent<AutoDoorVertical>();
             door.verticalTop = &e.FindChild("IronBar")->transform();
             door.verticalBot = &e.FindChild("TargetMove")->transform();
             door.setting.speedMove = s;
         }},
        {"Pendulum", "speedMove",
         [](engine::GameObject& e, float s) {
             // The mace is set so that the refused value is what stops the pendulum, not the
             // separate complaint about a missing mace.
             auto& pendulum = e.AddComponent<Pendulum>();
             pendulum.mace = &e.FindChild("TargetMove")->transform();
             pendulum.setting.speedMove = s;
         }},
        {"Pendulum", "maxRange",
         [](engine::GameObject& e, float s) {
             auto& pendulum = e.AddComponent<Pendulum>();
             pendulum.mace = &e.FindChild("TargetMove")->transform();
             pendulum.setting.maxRange = s;
         }},
    };
    Play(Flat());
    Step(1);
    for (const Row& row : rows) {
        for (float speed : {0.0f, -2.0f}) {
            // Pendulum has two rows and each row runs with two speeds, so messages left from an
            // earlier case would spoil the count of 1.
            warnings_.clear();
            engine::GameObject& e = runtime->CreateObject(row.kind, &Level().transform());
            e.transform().SetPosition({20, 8, 0});
            engine::GameObject& bar = runtime->CreateObject("IronBar", &e.transform());
            bar.transform().SetPosition({20, 6, 0});
            // The marker differs from the element in both x and y, so a mover along either axis
            // would have a way to go if the speed were accepted.
            engine::GameObject& marker = runtime->CreateObject("TargetMove", &e.transform());
            marker.SetTag("TargetMove");
            marker.transform().SetPosition({23, 4, 0});
            row.make(e, speed);
            Seconds(1);
            // For the first row the text is "BarIronVertical 'BarIronVertical': speedMove must be
            // above 0".
            EXPECT_EQ(
                Logged(std::string(row.kind) + " '" + row.kind + "': " + row.field + " must be above 0"), 1)
                << row.kind << " " << row.field << " " << speed;
            // The number of tweens killed shows whether one was made. It also covers movers along
            // x, whose motion the height checks below would miss. The bar is asked as well, since
            // the iron bar kind moves that child and not itself.
            EXPECT_EQ(runtime->tweens().KillByOwner(&e) + runtime->tweens().KillByOwner(&bar), 0) << row.kind;
            EXPECT_FLOAT_EQ(e.transform().position().y, 8) << row.kind;
            EXPECT_FLOAT_EQ(bar.transform().position().y, 6) << row.kind;
            EXPECT_FLOAT_EQ(e.transform().rotation(), 0) << row.kind;
            runtime->Destroy(e);
            Step();
        }
    }
}

// The first swing waits `timeDelay` of the pendulum's own: a level rebuilt mid-delay takes the
// pending swing with it, and the new pendulum waits its whole delay again.
TEST_F(SelfMoverTest, APendulumsStartDelayGoesWithItsLevel) {
    MechanismMap map = Flat();
    const int pendulum =
        map.Element("Pendulum", 12, GROUND + 7,
                    nlohmann::json::array({MechanismMap::Prop("timeDelay", "float", 1.0)}), "Swing");
    map.Marker("Mace", 12, GROUND + 3, pendulum);
    Play(map);
    // By the check below 2 s have passed in total, twice the delay, but no pendulum has lived
    // longer than 0.5 s. A swing left over from an older level would have come due by then.
    Seconds(0.5f);
    for (int i = 0; i < 3; ++i) {
        Revive();
        Seconds(0.5f);
    }
    EXPECT_FLOAT_EQ(Level().FindChild("Swing")->transform().rotation(), 0);
    // Now 1.1 s after the last rebuild: the 1 s delay is over and the swing has run for about 0.1
    // s.
    Seconds(0.6f);
    auto& swing = In<Pendulum>("Swing");
    // The pivot is 7 above the ground and the mace 3, which gives a distance of 4.
    EXPECT_NEAR(swing.distance, 4, 1e-3f);
    // One stroke goes from one extreme to the other, hence twice maxRange.
    EXPECT_FLOAT_EQ(swing.timeMove, 2 * swing.setting.maxRange / swing.setting.speedMove);
    const float angle = swing.transform().rotation();
    EXPECT_GT(std::fabs(angle), 1.0f);
    EXPECT_LE(std::fabs(angle), swing.setting.maxRange + 0.01f);
}

// The component is added without its mace field being set. Two seconds of frames must give one
// message, not one per frame.
TEST_F(SelfMoverTest, APendulumWithoutAMaceSaysSoOnceAndHangsStill) {
    Play(Flat());
    Step(1);
    engine::GameObject& e = runtime->CreateObject("Bare", &Level().transform());
    e.AddComponent<Pendulum>();
    Seconds(2);
    EXPECT_EQ(Logged("Pendulum 'Bare' has no Mace; it stays still"), 1);
    EXPECT_FLOAT_EQ(e.transform().rotation(), 0);
}

TEST_F(SelfMoverTest, APlankTipsTheWayItsScalePoints) {
    // The sign of the x scale picks the side and its size does not matter: 1 and 0.5 both give
    // -90, and -1 gives 90. A scale of 0 points nowhere, so the target stays 0.
    struct Row {
        float scale, target;
    } rows[] = {{1, -90}, {-1, 90}, {0.5f, -90}, {0, 0}};
    Play(Flat());
    Step(1);
    for (const Row& row : rows) {
        engine::GameObject& e = runtime->CreateObject("Plank", &Level().transform());
        // The scale is set before the component is added, so it is in place when the plank works
        // out its target.
        e.transform().SetLocalScale({row.scale, 1});
        auto& plank = e.AddComponent<WoodVerticalRotate>();
        Step(1);
        EXPECT_FLOAT_EQ(plank.targetRotate, row.target) << row.scale;
        runtime->Destroy(e);
    }
}

// A ball landing on the cap is thrown up about half as high again as a jump, unless the player holds
// up or down.
TEST_F(SelfMoverTest, AMushroomBouncesABallLandingOnItsCapUnlessThePlayerHoldsUpOrDown) {
    for (int vertical : {0, 1, -1}) {
        MechanismMap map = Flat();
        map.Element("Mushroom", 12, GROUND, nlohmann::json::array(), "Mushroom");
        Play(map);
        Seconds(1);
        // The input is held before the ball is dropped, so that it already counts at the first
        // touch of the cap.
        input().SetVertical(vertical);
        PlaceBall({12, GROUND + 3});
        float apex = 0;
        for (int i = 0; i < 150; ++i) {
            Step();
            // The apex also takes in the drop itself, which starts 3 above the ground. The bound
            // of 3.5 is therefore out of reach without a bounce.
            apex = std::max(apex, BallAt().y);
        }
        auto& mushroom = In<Mushroom>("Mushroom");
        EXPECT_EQ(mushroom.Bounces() > 0, vertical == 0) << vertical;
        // Held input makes the ball's own moves; only the free landing is thrown.
        if (vertical == 0) {
            EXPECT_GT(apex, GROUND + 3.5f) << "a bounce lifts the ball above where it was dropped";
        }
        input().SetVertical(0);
        TearDown();
    }
}

// The hand pauses half a second of real time between its jumps, also behind a paused game; a hand
// destroyed in a pause takes the pause with it.
TEST_F(SelfMoverTest, TheTutorialHandPausesBetweenItsJumpsAndItsPauseGoesWithIt) {
    Play(Flat());
    Step(1);
    engine::GameObject& hand = runtime->CreateObject("Hand", &Level().transform());
    auto& tutorial = hand.AddComponent<TutorialJump>();
    Step(1);
    ASSERT_NE(tutorial.spine, nullptr);
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_RIGHT);
    // Calling the callback by hand stands for the end of the animation, so the pause starts at a
    // known moment.
    tutorial.spine->completeAction();  // the figure finished its jump
    // With a time scale of 0 scaled time stands still, so the pause can end only if it counts real
    // time.
    runtime->time().timeScale = 0;
    // The pause must still run after 20 frames and be over after 30. For 0.5 s that holds with a
    // frame longer than 1/60 s and shorter than 1/40 s.
    for (int i = 0; i < 20; ++i) runtime->Frame(engine::Time::FIXED_DELTA);
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_RIGHT);
    for (int i = 0; i < 10; ++i) runtime->Frame(engine::Time::FIXED_DELTA);
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_WRONG);
    runtime->time().timeScale = 1;
    // Starts a second pause. Ten frames do not end it, so the hand is destroyed in the middle of
    // it, and the second that follows lasts well past its end.
    tutorial.spine->completeAction();
    Step(10);
    // Under the sanitizer a pause that outlived its hand would call into freed memory here.
    runtime->Destroy(hand);
    Seconds(1);
    EXPECT_EQ(Level().FindChild("Hand"), nullptr);
}

// Pushing against a wall from on top of the log, the ball rolls it back under itself, but only after
// 0.2 s of pushing.
TEST_F(SelfMoverTest, ALogUnderABallPushingAgainstAWallSlidesBackAfterAFifthOfASecond) {
    MechanismMap map = Flat();
    // The wall: its left face is at x 14, just right of the log, and it rises 4 above the ground
    // so the ball cannot get over it.
    map.Ground(14, 16, GROUND + 4);
    map.Element("RollingLog", 13.3f, GROUND + 0.45f, nlohmann::json::array(), "Log");
    Play(map);
    Seconds(1);
    auto& log = In<MoveUnderBallRotate>("Log");
    PlaceBall({13.5f, GROUND + 1.4f});
    Seconds(0.5f);
    // Without the ball on the log the checks below would say nothing about pushing, so the test
    // ends here if it rolled off.
    ASSERT_TRUE(log.BallOnIt());
    const float x = log.transform().position().x;
    input().SetHorizontal(1);
    // Stays under the 0.2 s threshold. The next wait brings the push to 0.46 s, which leaves about
    // a quarter of a second for the log to move left, away from the wall.
    Seconds(0.16f);
    EXPECT_FALSE(log.isMove);
    EXPECT_NEAR(log.transform().position().x, x, 1e-3f);
    Seconds(0.3f);
    EXPECT_TRUE(log.isMove);
    EXPECT_LT(log.transform().position().x, x - 0.1f);
    input().SetHorizontal(0);
    // Letting go must stop the log within two frames.
    Step(2);
    EXPECT_FALSE(log.isMove);
}

// The count is the drop divided by the scaled link length, cut to a whole number, plus 1. A drop
// of 2 giving 2.70 puts a link at about 0.74. A result of -1 means that no chain can be built; the
// scale of 1e-6 would otherwise ask for millions of links.
TEST_F(SelfMoverTest, ChainLinksCountFromTheDropToTheWeight) {
    struct Row {
        float top, weight, scale;
        int links;
    } rows[] = {
        {10, 8, 1, 3},       // trunc(2.70) + 1
        {10, 8, 0.5f, 6},    // trunc(5.41) + 1
        {10, 9.5f, 1, 1},    // shorter than a link
        {10, 8, 0, -1},      // no scale
        {10, 8, -1, -1},     // upside down
        {10, 10, 1, -1},     // the weight at the top
        {10, 12, 1, -1},     // the weight above
        {10, -1000, 1, -1},  // far too many links
        {10, 8, 1e-6f, -1},  // a scale next to nothing
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChainsController::CountLinks(row.top, row.weight, row.scale), row.links)
            << row.top << " " << row.weight << " " << row.scale;
}

TEST_F(SelfMoverTest, AChainHangsItsWeightOnRealHingesWhereTheMarkerSays) {
    MechanismMap map = Flat();
    const int chain = map.Element("ChainTee", 12, GROUND + 8, nlohmann::json::array(), "Chain");
    map.Marker("Weight", 12, GROUND + 6, chain);
    Play(map);
    Step(2);
    auto& controller = In<ChainTeeController>("Chain");
    // The drop from 8 to 6 above the ground is 2, the first row of the count table, so 3 links
    // named Chain_0 to Chain_2.
    EXPECT_EQ(controller.LinkCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* link = controller.gameObject().FindChild("Chain_" + std::to_string(i));
        ASSERT_NE(link, nullptr) << i;
        EXPECT_TRUE(link->GetComponent<engine::HingeJoint2D>()->IsConnected()) << i;
    }
    EXPECT_TRUE(controller.weight->gameObject().GetComponent<engine::HingeJoint2D>()->IsConnected());
    // It hangs: after a while the weight is still about as far below the top as the links reach.
    Seconds(3);
    const float drop = controller.transform().position().y - controller.weight->position().y;
    // The lower bound fails if the chain bunches up. The upper one, about 3 x 0.74 + 0.5 = 2.7,
    // fails if the weight tears loose and falls.
    EXPECT_GT(drop, 1.5f);
    EXPECT_LT(drop, 3 * ChainsController::distanceChain + 0.5f);
}

TEST_F(SelfMoverTest, AChainWithoutAWeightBelowItsTopSaysSoAndHoldsItsWeight) {
    MechanismMap map = Flat();
    const int chain = map.Element("ChainTee", 12, GROUND + 6, nlohmann::json::array(), "Chain");
    // The weight is 1 above the chain's top, so the drop is negative.
    map.Marker("Weight", 12, GROUND + 7, chain);
    Play(map);
    Step(2);
    auto& controller = In<ChainTeeController>("Chain");
    // CountLinks reports such a drop as -1, but the controller shows 0 links.
    EXPECT_EQ(controller.LinkCount(), 0);
    EXPECT_EQ(Logged("ChainTeeController 'Chain': no chain"), 1);
    const float y = controller.weight->position().y;
    Seconds(1);
    // Exact equality: a weight with no chain must be held in place, not left to gravity.
    EXPECT_FLOAT_EQ(controller.weight->position().y, y);
}

// The length is divided by the scaled slat width and cut, without the extra 1 that the chain adds.
// Length 1 giving 2.30 puts a slat at about 0.43. Here 0 is a valid answer for a short span, while
// -1 refuses it.
TEST_F(SelfMoverTest, BridgeSlatsCountFromTheSpanLength) {
    struct Row {
        float length, scale;
        int links;
    } rows[] = {
        {1, 1, 2},          // trunc(2.30)
        {1.6f, 1, 3},       // trunc(3.68)
        {1, 0.5f, 4},       // trunc(4.60)
        {0.3f, 1, 0},       // shorter than a slat: the end hangs on the start
        {1, 0, -1},         // no scale
        {1, -1, -1},        // mirrored
        {0, 1, -1},         // the end on the start
        {-1, 1, -1},        // the end left of the start
        {1000, 1, -1},      // far too many slats
        {1, 1e-6f, -1},     // a scale next to nothing
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChainTwoPiece::CountLinks(row.length, row.scale), row.links) << row.length << " " << row.scale;
}

// A bridge over a pit from x 10 to the marker at 17.2: the two 1.2-wide pieces leave three spans of
// 1.6, three slats each.
MechanismMap BridgeOverPit(float endX) {
    // The span arithmetic is (17.2 - 10 - 2 x 1.2) / 3 = 1.6. endX moves just the marker; the pit
    // keeps its edges, so a bad end can be tried on the same ground.
    MechanismMap map;
    map.width = 30;
    map.Ground(0, 10, GROUND);
    map.Ground(17.2f, 30, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int bridge = map.Element("RopeBridge", 10, GROUND, nlohmann::json::array(), "Bridge");
    map.Marker("BridgeEnd", endX, GROUND, bridge);
    return map;
}

TEST_F(SelfMoverTest, ABridgeHangsItsPiecesBetweenThePostsOnRealHinges) {
    Play(BridgeOverPit(17.2f));
    Step(2);
    auto& bridge = In<ChainTwoPiece>("Bridge");
    EXPECT_EQ(bridge.LinkCount(), 9);
    EXPECT_NEAR(bridge.chainJumpedRight->transform().position().x, 17.2f, 1e-3f);
    // The first piece starts one span after the post, at 10 + 1.6. The second follows at 11.6 +
    // 1.2 + 1.6 = 14.4, and another 1.2 + 1.6 reaches the end at 17.2.
    EXPECT_NEAR(bridge.chainLeftPieceLeft->transform().position().x, 11.6f, 0.05f);
    EXPECT_NEAR(bridge.chainLeftPieceRight->transform().position().x, 14.4f, 0.05f);
    for (int span = 0; span < 3; ++span)
        for (int i = 1; i <= 3; ++i) {
            // Spans count from 0 but slats from 1, so the last slat of a span is number 3.
            const std::string name = "Link_" + std::to_string(span) + "_" + std::to_string(i);
            engine::GameObject* link = bridge.gameObject().FindChild(name);
            ASSERT_NE(link, nullptr) << name;
            EXPECT_TRUE(link->GetComponent<engine::HingeJoint2D>()->IsConnected()) << name;
            EXPECT_NEAR(link->transform().localScale().x, ChainTwoPiece::localScale.x, 1e-4f) << name;
        }
    EXPECT_EQ(bridge.gameObject().FindChild("Link_0_4"), nullptr);
    // The slats' hinges alone do not close the line: the ends of both pieces and the right post
    // must be joined too.
    for (engine::Rigidbody2D* end : {bridge.chainLeftPieceLeft, bridge.chainRightPieceLeft, bridge.chainLeftPieceRight,
                                     bridge.chainRightPieceRight, bridge.chainJumpedRight})
        EXPECT_TRUE(end->gameObject().GetComponent<engine::HingeJoint2D>()->IsConnected())
            << end->gameObject().name();
    // It holds the ball up over the pit: the ball dropped on the middle sags it a little, no more.
    PlaceBall({13.8f, GROUND + 1});
    Seconds(3);
    // The ground is missing under the ball, so without a holding bridge it would fall far below
    // this bound within 3 s.
    EXPECT_GT(BallAt().y, GROUND - 1.2f);
    for (engine::Rigidbody2D* piece : {bridge.chainLeftPieceLeft, bridge.chainRightPieceRight})
        EXPECT_GT(piece->transform().position().y, GROUND - 1.2f) << piece->gameObject().name();
    EXPECT_EQ(Logged("ChainTwoPiece"), 0);
}

TEST_F(SelfMoverTest, ABridgeWhoseEndIsNotRightOfItsStartSaysSoAndHoldsItsPieces) {
    // The end at x 8 lies left of the start at 10, so there is no length to fill with slats.
    Play(BridgeOverPit(8));
    Step(2);
    auto& bridge = In<ChainTwoPiece>("Bridge");
    EXPECT_EQ(bridge.LinkCount(), 0);
    EXPECT_EQ(Logged("ChainTwoPiece 'Bridge': no span"), 1);
    EXPECT_EQ(bridge.gameObject().FindChild("Link_0_1"), nullptr);
    const float y = bridge.chainLeftPieceLeft->transform().position().y;
    Seconds(1);
    EXPECT_FLOAT_EQ(bridge.chainLeftPieceLeft->transform().position().y, y);
    // The right end still has its hinge component, but no body is joined to it.
    EXPECT_EQ(bridge.chainJumpedRight->gameObject().GetComponent<engine::HingeJoint2D>()->connectedBody(), nullptr);
}

// The shipped hand: its figure plays "jump-right" (1.2 s), pauses 0.5 s, "jump-wrong", pauses, and
// starts again; the drawn finger presses the button half-way through each.
TEST_F(SelfMoverTest, TheTutorialHandFigurePlaysItsJumpsWithPausesBetween) {
    MechanismMap map = Flat();
    map.Element("TutorialJump", 6, GROUND + 3, nlohmann::json::array(), "Hand");
    Play(map);
    Step(1);
    auto& tutorial = In<TutorialJump>("Hand");
    auto* art = tutorial.gameObject().GetComponent<TutorialHandArt>();
    ASSERT_NE(art, nullptr);
    ASSERT_NE(tutorial.spine, nullptr);
    // Both names are checked first, as the timeline below makes sense only if the figure can play
    // them.
    ASSERT_TRUE(tutorial.spine->skeletonAnimation->HasAnimation(TutorialJump::ANIMATION_JUMP_RIGHT));
    ASSERT_TRUE(tutorial.spine->skeletonAnimation->HasAnimation(TutorialJump::ANIMATION_JUMP_WRONG));
    // Step(1) above has already used one frame, so the clock starts there and not at 0.
    float clock = engine::Time::FIXED_DELTA;
    // Runs the game on to a moment counted from the start, not for a duration, so the calls must
    // come in rising order.
    auto at = [&](float when) {
        Seconds(when - clock);
        clock = when;
    };
    at(0.1f);
    EXPECT_EQ(art->pose().animation, TutorialJump::ANIMATION_JUMP_RIGHT);
    EXPECT_FLOAT_EQ(TutorialHandArt::PressOf(art->pose()), 0);
    at(0.6f);
    EXPECT_GT(TutorialHandArt::PressOf(art->pose()), 0.9f);
    at(1.45f);  // played out, in its pause
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_RIGHT);
    // 1.2 s of jump and 0.5 s of pause end at 1.7, so the second animation is about 0.3 s in,
    // between the bounds below.
    at(2.0f);
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_WRONG);
    EXPECT_EQ(art->pose().animation, TutorialJump::ANIMATION_JUMP_WRONG);
    EXPECT_GT(art->pose().time, 0.1f);
    EXPECT_LT(art->pose().time, 0.5f);
    at(3.2f);  // played out, in its pause
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_WRONG);
    // The first jump was not yet back at 3.2, so at 3.6 it can have played for less than 0.4 s.
    // That is the bound on its pose time.
    at(3.6f);
    EXPECT_EQ(tutorial.current, TutorialJump::ANIMATION_JUMP_RIGHT);
    EXPECT_EQ(art->pose().animation, TutorialJump::ANIMATION_JUMP_RIGHT);
    EXPECT_LT(art->pose().time, 0.4f);
}

// A map marker is tagged with its type, and that is how the shuttle finds it; a point only named
// TargetMove is no marker to it.
TEST_F(SelfMoverTest, ACarriedPlatformShuttlesToItsTypedMapMarkerOnly) {
    for (bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed marker" : "marker only named");
        // gtest has already run SetUp before the body, so each pass first takes down what stands
        // and then sets up afresh. This keeps the calls in pairs.
        TearDown();
        SetUp();
        warnings_.clear();
        MechanismMap map = Flat();
        const int platform = map.Element("CarriedPlatform", 10, GROUND + 3, nlohmann::json::array(), "Shuttle");
        const int marker = map.Marker("TargetMove", 14, GROUND + 3, platform);
        if (!typed) {
            // Clearing the type leaves the marker without its tag. The name is then set to the
            // very word looked for, to show that a name is not enough.
            map.Object(marker)["type"] = "";
            map.Object(marker)["name"] = "TargetMove";
        }
        Play(map);
        auto& shuttle = In<AutoMoveToTarget>("Shuttle");
        // Read before a frame has run, so it is the place where the platform was built.
        const float x = shuttle.transform().position().x;
        Seconds(1);
        if (typed) {
            EXPECT_NEAR(shuttle.rightPosition, 14, 0.01f);
            EXPECT_GT(shuttle.transform().position().x, x + 1);
            EXPECT_EQ(Logged("has no TargetMove marker"), 0);
        } else {
            EXPECT_FLOAT_EQ(shuttle.transform().position().x, x);
            EXPECT_EQ(Logged("AutoMoveToTarget 'Shuttle' has no TargetMove marker"), 1);
        }
    }
}

}  // namespace
}  // namespace game::testing

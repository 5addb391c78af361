/*
 * Checks which animation the ball's skeleton plays after a skin change, a pickup, a jump, the
 * finish flight and a sinking. Tests fire a signal or drive the input, then compare the name that
 * Animation() reads from track 0. Where several faces may follow, the test accepts a set of names.
 */
#include "BallFixture.h"
#include "game/ball/BallUIController.h"

namespace game::testing {
namespace {

class DisplayTest : public BallTest {
  protected:
    BallUIController& ui() { return *ball().dataBiding()->GetComponent<BallUIController>(); }
};

TEST_F(DisplayTest, TwoSkinChangesLeaveOneWorkingCompletionHandler) {
    LoadFlat();
    // One handler is there from the start; if every skin change added another without dropping the
    // old one, two changes would leave three.
    EXPECT_EQ(ui().completionHandlerCount(), 1);
    stage->bus().Fire<SignalChangeSkin>();
    stage->bus().Fire<SignalChangeSkin>();
    Step(20);
    EXPECT_EQ(ui().completionHandlerCount(), 1);
    EXPECT_EQ(Animation(), "Laugh") << "the new skin laughs";
    Step(60);
    EXPECT_EQ(Animation(), "Stand_still") << "a completed laugh goes back to standing";
}

TEST_F(DisplayTest, CoinsAndItemsPlayTheirFaces) {
    LoadFlat();
    stage->bus().Fire(SignalBallTriggerElement(SignalBallTriggerElement::Type::Coin));
    // Read without a Step, so the face has to change inside Fire itself.
    const std::string coin = Animation();
    EXPECT_TRUE(coin == "Laugh_3" || coin == "Love" || coin == "Laugh" || coin == "Laugh_2") << coin;
    stage->bus().Fire(SignalBallTriggerElement(SignalBallTriggerElement::Type::TV));
    const std::string tv = Animation();
    EXPECT_TRUE(tv == "Like" || tv == "Love") << tv;
    stage->bus().Fire(SignalBallTriggerElement(SignalBallTriggerElement::Type::None));
    EXPECT_EQ(Animation(), tv);
}

TEST_F(DisplayTest, AJumpPlaysAHappyFaceAndLandingStands) {
    LoadFlat();
    input().SetVertical(1);
    Step(2);
    input().SetVertical(0);
    const std::string face = Animation();
    EXPECT_TRUE(face == "Laugh" || face == "Laugh_2" || face == "Love" || face == "Stand_still") << face;
    Step(80);
    EXPECT_EQ(Animation(), "Stand_still");
}

TEST_F(DisplayTest, TheFinishFlightLooksPleased) {
    LoadFlat();
    stage->bus().Fire(FlyToFinishEvent({2, 2}));
    const std::string face = Animation();
    EXPECT_TRUE(face == "Cool" || face == "Like" || face == "Wow" || face == "Glanced") << face;
}

TEST_F(DisplayTest, SinkingEndsInTheWaterFace) {
    Load({0, 3}, [](BallStage& s, engine::Scene&) {
        // The ground's top at -2 is also the water's bottom, and the surface is at 0, so the ball
        // can sink through the full two units.
        s.Ground(-2, 40);
        engine::GameObject& water = s.Box("Water", {0, -1}, {10, 2}, BallStage::LAYER_TERRAIN, "Water", true);
        water.AddComponent<TestDamage>(3);
    });
    Step(80);
    EXPECT_EQ(Animation(), "Die_In_Water");
    EXPECT_NEAR(ball().transform().rotation(), 0, 1e-3f);
}

}  // namespace
}  // namespace game::testing

/*
 * Measures the ball once and holds the figures it reads from the report to fixed ranges, so a
 * change of settings that alters the feel fails here.
 */
#include "support/ProfileFixture.h"
#include "game/scenes/BallFeel.h"

namespace game::testing {
namespace {

class BallFeelTest : public ProfileTest {};

// The shipped settings stay within the feel targets of issue 7.
TEST_F(BallFeelTest, ShippedSettingsMeetTheTargets) {
    const BallFeelReport r = MeasureBallFeel();
    EXPECT_GE(r.topSpeed, 6.0f);
    EXPECT_LE(r.topSpeed, 8.0f);
    EXPECT_GE(r.timeToTopSpeed, 0.3f);
    EXPECT_LE(r.timeToTopSpeed, 0.7f);
    EXPECT_GE(r.jumpApex, 2.5f);
    EXPECT_LE(r.jumpApex, 3.0f);
    EXPECT_LE(r.restTime, 1.3f);
    // Tied to the jump rather than to a height: with a jump of 3.0 the stomp may reach about 1.76
    // to 2.24.
    EXPECT_NEAR(r.stompApex / r.jumpApex, 2.0f / 3.0f, 0.08f);
    EXPECT_LT(r.knockBackSpeedX, -5.0f) << "away from a hit on the right";
    EXPECT_LT(r.knockBackRollingX, -1.5f) << "away even when rolling into the hit";
    EXPECT_GT(r.knockBackApex, 0.8f);
    EXPECT_NE(FormatBallFeel(r).find("top rolling speed"), std::string::npos);
}

}  // namespace
}  // namespace game::testing

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MechanismFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/press/ColumnVertical.h"
#include "game/mechanisms/press/PressHorizontal.h"
#include "game/mechanisms/press/PressMachine.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

class PressTest : public MechanismLevelTest {
  protected:
    bool Logged(const std::string& text) {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    }
    // Frames until the head first leaves its rest height.
    int FirstStroke(PressMachine& press, int maxFrames) {
        const float rest = press.transform().position().y;
        return StepUntil([&] { return press.transform().position().y < rest - 1e-3f; }, maxFrames);
    }
};

// Presses hanging 7 units over the ground, stamping 3 units down.
MechanismMap PressMap(const std::vector<float>& phases) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const float x = 14 + 4.0f * static_cast<float>(i);
        const int press =
            map.Element("Press", x, GROUND + 7, {MechanismMap::Prop("timeDelay", "float", phases[i])},
                        "Press" + std::to_string(i));
        map.Marker("TargetMove", x, GROUND + 6.25f - 3, press);
    }
    return map;
}

TEST_F(PressTest, PressesWithPhasesZeroAndOneStampOneStrokeAndPauseApart) {
    Play(PressMap({0, 1}));
    auto& first = In<PressMachine>("Press0");
    auto& second = In<PressMachine>("Press1");
    Step(1);
    EXPECT_FLOAT_EQ(first.distance, 3);
    // The shaft is sized once, for the whole travel.
    EXPECT_FLOAT_EQ(first.barVerticalSpriteRender->size().y, 3);
    EXPECT_FLOAT_EQ(first.shaftCollider->size().y, 3);
    EXPECT_FLOAT_EQ(first.shaftCollider->offset().y, 1.5f);
    const int a = FirstStroke(first, 200);
    EXPECT_NEAR(a * engine::Time::FIXED_DELTA, 0.5f, 0.05f) << "phase 0 waits the pause only";
    // 3 units at 5 a second: a 0.6 s stroke, and one pause: the second press starts 1.1 s later.
    const int b = FirstStroke(second, 300);
    EXPECT_NEAR(b * engine::Time::FIXED_DELTA, 1.1f, 0.05f);
    // Then the first has stamped and paused at the bottom; it goes back up in the stroke's time.
    EXPECT_NEAR(first.transform().position().y, first.posYCurrent - 3, 0.15f);
    Seconds(0.3f);
    EXPECT_NEAR(first.transform().position().y, first.posYCurrent - 1.5f, 0.15f) << "back up evenly";
}

TEST_F(PressTest, APressWhoseTargetLiesAboveIsRefused) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int press = map.Element("Press", 14, GROUND + 4, nlohmann::json::array(), "Upside");
    map.Marker("TargetMove", 14, GROUND + 8, press);
    Play(map);
    auto& upside = In<PressMachine>("Upside");
    const float rest = upside.transform().position().y;
    Seconds(3);
    EXPECT_FLOAT_EQ(upside.transform().position().y, rest);
    EXPECT_TRUE(Logged("PressMachine 'Head' has its TargetMove marker above it"));
    EXPECT_GE(upside.barVerticalSpriteRender->size().y, 0) << "no shaft of negative size";
}

// Jaws drawn the other way round (the left one right of the right one) close as far as the right way.
TEST_F(PressTest, JawsCloseToTheirMiddleEitherWayRound) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    Play(map);
    Step(1);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as built");
        engine::GameObject& root = runtime->CreateUnderConstruction("Jaws", &Level().transform());
        root.transform().SetPosition({20, GROUND + 1, 0});
        auto& press = root.AddComponent<PressHorizontal>();
        for (const char* side : {"Left", "Right"}) {
            engine::GameObject& jaw = runtime->CreateUnderConstruction(side, &root.transform());
            const bool left = side[0] == 'L';
            jaw.transform().SetLocalPosition({(left != reversed) ? -1.6f : 1.6f, 0, 0});
            auto& move = jaw.AddComponent<PressMove>();
            engine::GameObject& bar = runtime->CreateUnderConstruction("Bar", &jaw.transform());
            move.barSpriteRender = &bar.AddComponent<engine::SpriteRenderer>();
            bar.AddComponent<engine::BoxCollider2D>();
        }
        runtime->FinishConstruction(root, &scene());
        Step(1);
        EXPECT_FLOAT_EQ(press.distance, 1.6f);
        press.MoveByToTarget(0.8f);
        Seconds(1);
        // Half-way: each shaft as long as its jaw's way from the wall (0.8 units), in its own units.
        EXPECT_NEAR(std::fabs(press.leftMove->transform().localPosition().x -
                              press.leftMove->xCurrentLocalPosition()),
                    0.8f, 0.02f);
        EXPECT_NEAR(press.leftMove->barSpriteRender->size().y, 0.8f * PressMove::SIZE_BAR_PER_UNIT, 0.02f);
        EXPECT_NEAR(press.rightMove->barCollider->size().y, 0.8f * PressMove::SIZE_BAR_PER_UNIT, 0.02f);
        Seconds(1.1f);
        EXPECT_NEAR(press.leftMove->transform().localPosition().x, 0, 0.01f);
        EXPECT_NEAR(press.rightMove->transform().localPosition().x, 0, 0.01f);
        press.MoveByToSelf(0.8f);
        Seconds(2.1f);
        EXPECT_NEAR(press.leftMove->transform().localPosition().x, press.leftMove->xCurrentLocalPosition(),
                    0.01f);
        EXPECT_NEAR(press.leftMove->barSpriteRender->size().y, 0, 1e-3f);
    }
}

// Thrown back while closing, the jaws run both moves until the first ends; the later one's place
// is where they are, and the shafts follow where they are.
TEST_F(PressTest, JawsSentBackWhileClosingFollowTheLaterMove) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    map.Element("Jaws", 20, GROUND + 1, nlohmann::json::array(), "Jaws");
    Play(map);
    Step(1);
    auto& press = In<PressHorizontal>("Jaws");
    EXPECT_FLOAT_EQ(press.leftMove->barSpriteRender->size().y, 0) << "open jaws show no shaft";
    EXPECT_FALSE(press.leftMove->barCollider->HasFixtures());
    press.MoveByToTarget(0.8f);
    Seconds(1);
    press.MoveByToSelf(0.8f);
    Step(1);
    PressMove& left = *press.leftMove;
    const float s = std::fabs(left.transform().localPosition().x - left.xCurrentLocalPosition()) *
                    PressMove::SIZE_BAR_PER_UNIT;
    EXPECT_NEAR(left.barSpriteRender->size().y, s, 1e-4f);
    Seconds(2.2f);
    EXPECT_NEAR(left.transform().localPosition().x, left.xCurrentLocalPosition(), 0.01f) << "open again";
}

TEST_F(PressTest, AColumnSentFromHalfHeight) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int column = map.Element("Column", 20, GROUND, nlohmann::json::array(), "Column");
    map.Marker("TargetMove", 20, GROUND + 4, column);
    Play(map);
    Step(1);
    auto& c = In<ColumnVertical>("Column");
    auto& head = *c.moving;
    auto& shaft = *c.downMoving;
    // Up at 2 a second: 2 s to the top; stopped at half height.
    c.MoveByToTarget(2);
    Seconds(1);
    EXPECT_NEAR(head.localPosition().y, 2, 0.02f);
    EXPECT_NEAR(shaft.spriteRenderer->size().y, head.localPosition().y, 1e-3f)
        << "the shaft follows the head";
    // Down from half height at its own 2 a second: half the time of a full descent.
    c.MoveByToSelf(9);
    Seconds(1.02f);
    EXPECT_NEAR(head.localPosition().y, 0, 0.01f);
    // Up again from half height takes the full ascent's time.
    c.MoveByToTarget(2);
    Seconds(1);
    c.MoveByToTarget(2);
    Seconds(1);
    EXPECT_LT(head.localPosition().y, 3.1f) << "2 s from half height, not 1";
    Seconds(1.02f);
    EXPECT_NEAR(head.localPosition().y, 4, 0.02f);
}

TEST_F(PressTest, AColumnWithoutItsOwnSpeedHomeSaysSoAndStillSinks) {
    MechanismMap map;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    const int column =
        map.Element("Column", 20, GROUND, {MechanismMap::Prop("speedToSelf", "float", 0)}, "Column");
    map.Marker("TargetMove", 20, GROUND + 0.2f, column);
    Play(map);
    Step(1);
    EXPECT_TRUE(Logged("ColumnVertical 'Column': property 'speedToSelf' must be above 0"));
    auto& c = In<ColumnVertical>("Column");
    c.MoveByToTarget(2);
    Seconds(0.2f);
    c.MoveByToSelf(2);
    Seconds(2.1f);
    EXPECT_NEAR(c.moving->localPosition().y, 0, 0.01f) << "at the least speed, 0.2 units in 2 s";
}

}  // namespace
}  // namespace game::testing

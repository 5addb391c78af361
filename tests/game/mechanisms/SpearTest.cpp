#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/elements/DameController.h"
#include "game/mechanisms/press/PressMachine.h"
#include "game/mechanisms/spear/MovingSpears.h"
#include "game/mechanisms/spear/SpearsDown.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;

class SpearTest : public MechanismLevelTest {
  protected:
    int hurts = 0;
    void CountHurts() {
        bus().Subscribe<BallHurt>(this,
                                  std::function<void(const BallHurt&)>([this](const BallHurt&) { ++hurts; }));
    }
    // A falling block hanging 5 units over the ground at x 20.
    static MechanismMap TrapMap() {
        MechanismMap map;
        map.width = 48;
        map.Ground(0, 48, GROUND);
        map.Element("StartPoint", 2, GROUND + 1);
        map.Element("FallingSpears", 20, GROUND + 5, nlohmann::json::array(), "Trap");
        return map;
    }
    // Found once: a landed trap may ride the ground it fell on, as that ground's child.
    SpearsDown& Trap() {
        if (!trap_) trap_ = &In<SpearsDown>("Trap");
        return *trap_;
    }
    SpearsDown* trap_ = nullptr;
};

TEST_F(SpearTest, ABallRollingUnderFasterThanTheDelayIsNotHitAndTheTrapStillLands) {
    Play(TrapMap());
    Step(30);
    Trap();
    CountHurts();
    // Rolling at full speed from a run-up.
    PlaceBall({8, GROUND + 0.6f});
    input().SetHorizontal(1);
    ASSERT_GE(StepUntil([this] { return BallAt().x > 30; }, 500), 0);
    input().SetHorizontal(0);
    EXPECT_TRUE(Trap().isDown) << "it fell";
    ASSERT_GE(StepUntil([this] { return Trap().landed(); }, 200), 0);
    EXPECT_EQ(hurts, 0);
    Step(20);
    EXPECT_NEAR(Trap().transform().position().y, GROUND + 0.6f, 0.25f) << "lying on the ground";
    EXPECT_FALSE(Trap().spears->isTrigger()) << "solid once landed";
}

TEST_F(SpearTest, ABallStandingUnderItIsHit) {
    Play(TrapMap());
    Step(30);
    CountHurts();
    PlaceBall({20, GROUND + 0.6f});
    ASSERT_GE(StepUntil([this] { return hurts > 0; }, 200), 0);
}

TEST_F(SpearTest, TheWarningShowsNearAndAgainAtItsOwnSize) {
    Play(TrapMap());
    Step(30);
    engine::GameObject& sign = *Trap().warning;
    EXPECT_FALSE(sign.activeSelf());
    PlaceBall({17.5f, GROUND + 0.6f});  // within 3.5, not within 1
    Step(20);
    EXPECT_TRUE(sign.activeSelf());
    PlaceBall({8, GROUND + 0.6f});
    Step(20);
    EXPECT_FALSE(sign.activeSelf());
    EXPECT_FLOAT_EQ(sign.transform().localScale().x, 1);
    PlaceBall({17.5f, GROUND + 0.6f});
    Step(6);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_FALSE(Trap().isDown);
}

// Zones, posts and gate sensors are triggers: a trap falling through one keeps falling.
TEST_F(SpearTest, ItFallsThroughTriggerAreasAndBulletsAndLandsOnlyOnSolidThings) {
    MechanismMap map = TrapMap();
    map.Element("SortingZone", 20, GROUND + 2);
    Play(map);
    Step(30);
    Trap();
    // A bullet sits in the way of the fall: solid, tagged "Bullet".
    engine::GameObject& bullet = runtime->CreateObject("Bullet", &Level().transform());
    bullet.SetTag("Bullet");
    bullet.SetLayer(11);
    bullet.transform().SetPosition({20, GROUND + 3.2f, 0});
    bullet.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    bullet.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    PlaceBall({20, GROUND + 0.6f});
    Step(6);  // the trap looks every 0.1 s
    PlaceBall({30, GROUND + 0.6f});
    ASSERT_GE(StepUntil([this] { return Trap().landed(); }, 300), 0);
    Step(10);
    EXPECT_LT(Trap().transform().position().y, GROUND + 1) << "it did not stop in the air";
}

// The view's left wall is solid (it holds the ball in view); standing in a falling trap's way, it
// is not ground to land on.
TEST_F(SpearTest, TheViewsLeftWallDoesNotCatchAFallingTrap) {
    Play(TrapMap());
    Step(30);
    Trap();
    PlaceBall({20, GROUND + 0.6f});
    Step(6);
    ASSERT_GE(StepUntil([this] { return Trap().isDown; }, 60), 0);
    // Far enough right that the view's left edge, and the wall with it, settles over the trap.
    PlaceBall({28.5f, GROUND + 0.6f});
    ASSERT_GE(StepUntil([this] { return Trap().landed(); }, 300), 0);
    EXPECT_LT(Trap().transform().position().y, GROUND + 1) << "on the ground, not on the wall";
    // Rolling on, the view's left wall sweeps over the fallen trap and leaves it where it lies.
    const float lying = Trap().transform().position().x;
    input().SetHorizontal(1);
    Seconds(3);
    input().SetHorizontal(0);
    EXPECT_GT(BallAt().x, 40);
    EXPECT_NEAR(Trap().transform().position().x, lying, 0.05f);
}

TEST_F(SpearTest, ATrapLandingOnMovingGroundRidesIt) {
    MechanismMap map = TrapMap();
    const int lift = map.Ground(18, 22, GROUND + 1.2f, GROUND + 1, "Terrain");
    (void)lift;
    Play(map);
    Step(30);
    Trap();
    engine::GameObject* ground = nullptr;
    for (const auto& child : Level().children())
        if (child->name() == "Ground" && child->transform().position().x > 17) ground = child.get();
    ASSERT_NE(ground, nullptr);
    PlaceBall({20, GROUND + 2});
    Step(6);
    // Off to the left, so the view's left wall stays clear of the moving ground.
    PlaceBall({4, GROUND + 0.6f});
    ASSERT_GE(StepUntil([this] { return Trap().landed(); }, 300), 0);
    EXPECT_EQ(Trap().transform().parent(), &ground->transform());
    Step(10);
    const float before = Trap().transform().position().x;
    engine::DoMoveX(runtime->tweens(), ground->transform(), ground->transform().position().x + 3, 1)
        .SetEase(engine::Ease::Linear);
    Seconds(1.2f);
    EXPECT_NEAR(Trap().transform().position().x, before + 3, 0.1f) << "carried along";
}

TEST_F(SpearTest, TimedSpearsKeepTheirRhythm) {
    MechanismMap map;
    map.width = 40;
    map.Ground(0, 40, GROUND);
    map.Element("StartPoint", 2, GROUND + 1);
    map.Element("CrateSpears", 10, GROUND, nlohmann::json::array(), "Crate");
    const int square = map.Element("SpikedSquare", 16, GROUND + 8, nlohmann::json::array(), "Square");
    map.Marker("TargetMove", 16, GROUND + 3, square);
    const int platform = map.Element("SpearPlatform", 22, GROUND - 1.5f, nlohmann::json::array(), "Platform");
    map.Marker("TargetMove", 22, GROUND - 1.2f, platform);
    const int spike = map.Element("MovingSpikes", 28, GROUND, nlohmann::json::array(), "Spike");
    map.Marker("TargetMove", 31, GROUND, spike);
    Play(map);
    Step(1);
    auto& crate = In<CrateSpears>("Crate");
    EXPECT_NEAR(crate.spears->localPosition().y, CrateSpears::BOT_TARGET_POS, 1e-4f);
    Seconds(2.5f);  // 1.5 s down, then up in 1 s
    EXPECT_NEAR(crate.spears->localPosition().y, CrateSpears::TOP_TARGET_POS, 0.02f);
    auto& squareSpears = In<SquareSpears>("Square");
    EXPECT_GE(squareSpears.spriteRendererChain->size().y, 1.5f * 4 - 1e-3f) << "the chain reaches the mount";
    // A travel (0.3) shorter than the strip (1): it keeps its height and takes that height's time.
    auto& strip = In<PlatformSpears>("Platform");
    EXPECT_FLOAT_EQ(strip.spriteRenderer->size().y, 1);
    EXPECT_FLOAT_EQ(strip.boxCollider->offset().y, 0.5f);
    auto& moving = In<SpikesController>("Spike");
    EXPECT_FLOAT_EQ(moving.timeMove, 3 / 1.2f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A level rebuilt while its elements wait (a trap's fall, a press's phase, a chain saw's delay)
// fires nothing of the old ones: the rebuilt elements keep their own schedule.
TEST_F(SpearTest, ALevelRebuiltMidDelayFiresNothingOfTheOldElements) {
    MechanismMap map = TrapMap();
    map.Ground(0, 48, 16, 14.5f);
    const int press = map.Element("Press", 30, 14, {MechanismMap::Prop("timeDelay", "float", 2)}, "Press");
    map.Marker("TargetMove", 30, GROUND + 6.25f - 3, press);
    const int chain = map.Element("ChainSaw", 36, 14.25f, {MechanismMap::Prop("timeDelay", "float", 1)}, "Chain");
    map.Marker("TargetMove", 36, GROUND + 6, chain);
    Play(map);
    Step(30);
    PlaceBall({20, GROUND + 0.6f});
    Step(6);  // the trap has seen the ball: its fall is due 0.4 s later
    PlaceBall({4, GROUND + 0.6f});
    Revive();
    trap_ = nullptr;
    engine::GameObject* pressHead = Level().FindChild("Press")->FindChild("Head");
    const float rest = pressHead->transform().position().y;
    // Phase 2 of 8-unit strokes at 5 a second: 2 x (1.6 + 0.5) = 4.2 s, then its pause, counted from
    // the rebuild (the old press would have struck 2 frames sooner).
    const float stroke = pressHead->GetComponent<PressMachine>()->distance / 5;
    const int struck = StepUntil([&] { return pressHead->transform().position().y < rest - 1e-3f; }, 400);
    EXPECT_NEAR(struck * engine::Time::FIXED_DELTA + 2 * engine::Time::FIXED_DELTA,
                2 * (stroke + 0.5f) + 0.5f, 0.03f);
    EXPECT_FALSE(Trap().isDown) << "the rebuilt trap has not seen the ball";
}

}  // namespace
}  // namespace game::testing

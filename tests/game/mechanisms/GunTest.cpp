/*
 * Plays levels with guns in them and checks when bullets leave, which way they fly, what they meet
 * and what locks, levers and revives do to them. The first fixture mostly watches the scene rather
 * than the guns: a bullet active in the hierarchy is in flight, and one whose life counter is
 * still 0 has just been launched. A gun needs some frames before it starts, so the timing tests
 * wait for started() before they count. The second fixture counts the scene's objects over
 * repeated revives, to see that rebuilding a level leaves nothing over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MechanismFixture.h"
#include "game/camera/EffectControllers.h"
#include "game/mechanisms/gun/BulletController.h"
#include "game/mechanisms/gun/GunController.h"
#include "game/mechanisms/gun/GunGun.h"
#include "game/mechanisms/switch/SwitchController.h"

namespace game::testing {
namespace {

constexpr float GROUND = 2;
// Seconds in one fixed step; frame counts and timing tolerances are worked out from it.
constexpr float DT = engine::Time::FIXED_DELTA;

class GunTest : public MechanismLevelTest {
  protected:
    bool Logged(const std::string& text) const {
        return std::any_of(warnings_.begin(), warnings_.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    }
    // The number matters where a complaint may be logged once but not again on every frame.
    int LoggedCount(const std::string& text) const {
        return static_cast<int>(std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(text) != std::string::npos;
        }));
    }
    // Inactive objects are included, so the result holds the waiting members of a pool as well as
    // those in use. The pointers last only as long as the objects, so a list must not be kept
    // across a revive or a TearDown.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (const auto& root : runtime->scenes().activeScene()->roots())
            for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        return out;
    }
    // Bullets waiting in the pool are inactive, which leaves those in flight.
    std::vector<BulletController*> Flying() {
        std::vector<BulletController*> out;
        for (BulletController* b : All<BulletController>())
            if (b->gameObject().activeInHierarchy()) out.push_back(b);
        return out;
    }
    // Steps `seconds` and gives the times (from now) at which bullets were launched.
    std::vector<float> Launches(float seconds) {
        std::vector<float> at;
        // Adding 0.5 rounds to the nearest frame; the cast alone would turn a quotient of 49.99
        // into 49.
        const int frames = static_cast<int>(seconds / DT + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            Step();
            // The counter is 0 only in the frame of the launch, so the bullets are looked at after
            // every single step: a longer step could miss a launch, and a later look does not
            // count the same bullet twice.
            for (BulletController* b : Flying())
                if (b->countTimeLife == 0) at.push_back(i * DT);
        }
        return at;
    }
    // A wall at x = 30 catches the bullets; the ball waits at the far left.
    static MechanismMap Range(float width = 40) {
        MechanismMap map;
        map.width = width;
        map.Ground(0, width, GROUND);
        map.Ground(30, 31, GROUND + 6);
        map.Element("StartPoint", 2, GROUND + 1);
        return map;
    }
};

TEST_F(GunTest, TheRhythmFollowsTimeFireTimeScaleAndTheStartDelay) {
    // At timeScale 2 the period is 2 / 2 = 1 s and the first bullet comes at 0.7 * 0.333 = 0.233
    // s. A timeDelay of 1.5 moves that to 1.733 s. At timeScale 0.5 the period is 4 s and the
    // first bullet is expected 2 s later than usual, at 2.233 s.
    struct Case {
        float timeScale, timeDelay;
        float first, period;  // seconds from the gun's first frame
    };
    // timeFire is 2; the bullet leaves 0.7 of the (at most 0.333 s) shot animation after the shot.
    for (const Case c : {Case{1, 0, 0.233f, 2.0f}, Case{2, 0, 0.233f, 1.0f}, Case{1, 1.5f, 1.733f, 2.0f},
                         Case{0.5f, 0, 2.233f, 4.0f}, Case{4, 0, 0.233f, 0.5f}}) {
        SCOPED_TRACE("timeScale " + std::to_string(c.timeScale) + ", timeDelay " +
                     std::to_string(c.timeDelay));
        MechanismMap map = Range();
        map.Element("GunGreen", 12, GROUND + 1,
                    {MechanismMap::Prop("GunController.timeScale", "float", c.timeScale),
                     MechanismMap::Prop("GunController.timeDelay", "float", c.timeDelay)},
                    "Gun");
        Play(map);
        auto& gun = In<GunController>("Gun");
        ASSERT_GE(StepUntil([&] { return gun.started(); }, 50), 0);
        // The window holds the first bullet and three periods, with 0.3 s to spare for late
        // frames, yet ends before a fifth bullet. At timeScale 4 it is 0.233 + 1.5 + 0.3 = 2.033
        // s, and the fifth would come at 2.233 s.
        const std::vector<float> at = Launches(c.first + 3 * c.period + 0.3f);
        ASSERT_EQ(at.size(), 4u);
        EXPECT_NEAR(at[0], c.first, 0.03f);
        // The counter reaches the period a frame or two late (it counts, then the next frame fires).
        for (std::size_t i = 1; i < at.size(); ++i) {
            // A gap may run up to three frames over the period but not under it.
            EXPECT_GE(at[i] - at[i - 1], c.period);
            EXPECT_LE(at[i] - at[i - 1], c.period + 3 * DT);
        }
        // The cap decides in all five cases: even at timeScale 4 the period of 2 / 4 = 0.5 s is
        // longer than 0.333 s.
        EXPECT_NEAR(gun.timeAnimShoot, std::min(2.0f / c.timeScale, 0.333f), 1e-4f);
        // Each case gets a fresh level, so no gun or bullet of the last one is counted in the
        // next.
        TearDown();
        SetUp();
    }
}

// A gun scaled to less than a whole unit still fires at full speed, the way its scale's sign points.
TEST_F(GunTest, BulletsFlyTheWayTheScaleSignPointsAtFullSpeed) {
    for (const float scale : {1.0f, -1.0f, 0.5f, -0.5f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        MechanismMap map = Range();
        map.Element("GunGreen", 15, GROUND + 1, nlohmann::json::array(), "Gun");
        Play(map);
        auto& gun = In<GunController>("Gun");
        // Makes sure that the scale is changed before the gun's first frame.
        ASSERT_FALSE(gun.started());
        // Only x carries the sign; y stays positive, so the gun is mirrored and not turned upside
        // down.
        gun.transform().SetLocalScale({scale, std::fabs(scale)});
        ASSERT_GE(StepUntil([&] { return !Flying().empty(); }, 60), 0);
        EXPECT_EQ(gun.Movement(), scale < 0 ? -1 : 1);
        BulletController& bullet = *Flying().front();
        const float x0 = bullet.transform().position().x;
        // The muzzle's distance shrinks with the gun: at scale -0.5 the bullet starts at 15 -
        // 0.475 = 14.525.
        EXPECT_NEAR(x0, 15 + 0.95f * scale, 0.01f) << "from the muzzle";
        Seconds(0.5f);
        // 6 units a second for 0.5 s make 3 units at all four scales; only the sign may enter the
        // flight, not the size.
        EXPECT_NEAR(bullet.transform().position().x - x0, (scale < 0 ? -1 : 1) * 6 * 0.5f, 0.15f);
        TearDown();
        SetUp();
    }
}

TEST_F(GunTest, ALockDuringAShotStillLaunchesTheBulletThenNoMoreUntilUnlocked) {
    MechanismMap map = Range();
    map.Element("GunGreen", 12, GROUND + 1, nlohmann::json::array(), "Gun");
    Play(map);
    auto& gun = In<GunController>("Gun");
    ASSERT_GE(StepUntil([&] { return gun.started(); }, 50), 0);
    // One frame fires the shot, but its bullet is due 0.233 s later. The lock is set within this
    // gap.
    Step();
    ASSERT_TRUE(Flying().empty()) << "shot fired, bullet not out yet";
    gun.SetStates(false, 0);
    EXPECT_FALSE(gun.isTurnOn);
    // Five seconds cover two whole periods of 2 s, in which a gun that was not locked would have
    // fired again.
    EXPECT_EQ(Launches(5).size(), 1u) << "the scheduled bullet only";
    gun.SetStates(true, 0);
    EXPECT_FALSE(gun.isTurnOn) << "not before the unlock animation is over";
    // Three seconds reach past the bullet expected at 2.633 s and end well before another could
    // follow at 4.633 s.
    const std::vector<float> at = Launches(3);
    ASSERT_EQ(at.size(), 1u);
    // The unlock takes 0.4 s; the rhythm then goes on where the lock stopped it.
    EXPECT_NEAR(at[0], 0.4f + 2 + 0.233f, 0.08f);
}

TEST_F(GunTest, ALockDelayCountsFromTheCallAndDiesWithTheGun) {
    MechanismMap map = Range();
    map.Element("GunGreen", 12, GROUND + 1, nlohmann::json::array(), "Gun");
    map.Element("GunGreen", 20, GROUND + 3, nlohmann::json::array(), "Other");
    Play(map);
    auto& gun = In<GunController>("Gun");
    auto& other = In<GunController>("Other");
    ASSERT_GE(StepUntil([&] { return other.started(); }, 50), 0);
    ASSERT_EQ(other.countTimeFire, 0) << "its first shot is out, its bullet on the way";
    gun.SetStates(false, 1.5f);
    other.SetStates(false, 1.0f);
    // The other gun goes, as a revive takes the level's guns, with its lock and its bullet pending:
    // neither may come to anything.
    runtime->Destroy(other.gameObject());
    // The guns stand at different heights, GROUND + 1 and GROUND + 3, so a bullet's y tells which
    // of them fired it.
    std::vector<float> heights;
    // The loop ends just short of the 1.5 s lock, and the 0.2 s after it carry the gun past that
    // point. The destroyed gun's own lock, due at 1.0 s, would have fallen inside the loop.
    for (int i = 0; i < 70; ++i) {
        Step();
        for (BulletController* b : Flying())
            if (b->countTimeLife == 0) heights.push_back(b->transform().position().y);
        if (i == 68) {
            EXPECT_TRUE(gun.isTurnOn) << "1.4 s after the call";
        }
    }
    Seconds(0.2f);
    EXPECT_FALSE(gun.isTurnOn) << "locked 1.5 s after the call";
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_NEAR(heights[0], GROUND + 1, 0.01f) << "the remaining gun's bullet only";
}

// Unseen fire never takes an explosion: the pool stays at its first batch however long guns fire.
TEST_F(GunTest, MinutesOfUnseenFireLeaveTheExplosionPoolAtItsFirstBatch) {
    // The gun stands at 90 and its wall at 110, far from the ball at 2, so shots and hits stay out
    // of view.
    MechanismMap map = Range(120);
    map.Ground(110, 111, GROUND + 6);
    map.Element("GunRed", 90, GROUND + 1, {MechanismMap::Prop("GunController.timeScale", "float", 4.0)},
                "Far");
    Play(map);
    Seconds(1);
    // Counted after a second of play, so that what the level creates at its start is included and
    // any later growth shows.
    const std::size_t explosions = All<AutoDisable>().size(), bullets = All<BulletController>().size();
    EXPECT_EQ(explosions, 100u);
    // Unseen, it is not heard either: neither its shots nor its bullets' ends.
    for (int i = 0; i < 100; ++i) {
        // The sounds are looked for every few steps, because one that had already ended would not
        // show in a single check at the end.
        Step(5);
        ASSERT_EQ(Playing("EnemyShoot"), 0);
        ASSERT_EQ(Playing("Bullet"), 0);
    }
    // At timeScale 4 a shot falls every 0.5 s, so 110 s make about 220 bullets, more than twice
    // the 100 explosions in the pool. If each unseen end took one and kept it, the pool would have
    // to grow.
    Seconds(110);
    EXPECT_EQ(All<AutoDisable>().size(), explosions);
    EXPECT_EQ(All<BulletController>().size(), bullets);
    for (AutoDisable* e : All<AutoDisable>()) EXPECT_FALSE(e->gameObject().activeInHierarchy());
}

TEST_F(GunTest, ABulletEndingOnScreenExplodesInTheGunsColourAndPlaysBullet) {
    MechanismMap map = Range();
    // A second wall, four units from the gun and close to the ball, brings the bullet's end into
    // view.
    map.Ground(9, 10, GROUND + 6);
    map.Element("GunRed", 5, GROUND + 1, nlohmann::json::array(), "Gun");
    Play(map);
    // Counted before the hit, so that only the one sound added by it is expected.
    const int before = Playing("Bullet");
    int frames = StepUntil(
        [&] {
            for (AutoDisable* e : All<AutoDisable>())
                if (e->gameObject().activeInHierarchy()) return true;
            return false;
        },
        200);
    ASSERT_GE(frames, 0);
    AutoDisable* shown = nullptr;
    for (AutoDisable* e : All<AutoDisable>())
        if (e->gameObject().activeInHierarchy()) shown = e;
    EXPECT_EQ(shown->type, AutoDisable::Type::red);
    EXPECT_NEAR(shown->transform().position().x, 9 - 0.13f, 0.2f) << "at the wall";
    EXPECT_EQ(Playing("Bullet"), before + 1);
    // The gun on screen is heard at its next shot.
    EXPECT_GE(StepUntil([&] { return Playing("EnemyShoot") > 0; }, 150), 0);
}

// The ball waits, at rest, in the line of fire: the bullet still finds it.
TEST_F(GunTest, ABulletHurtsABallAtRest) {
    MechanismMap map = Range();
    // The gun sits low enough to aim at a ball lying on the ground, and the delay holds its first
    // shot back until the ball has had time to fall asleep.
    map.Element("GunGreenLeft", 12, GROUND + 0.45f,
                {MechanismMap::Prop("GunController.timeDelay", "float", 2.0)}, "Gun");
    Play(map);
    Seconds(2);
    ASSERT_TRUE(ball().IsSleeping()) << "settled";
    int hurts = 0;
    bus().Subscribe<BallHurt>(this, std::function<void(const BallHurt&)>([&](const BallHurt&) { ++hurts; }));
    ASSERT_GE(StepUntil([&] { return hurts > 0; }, 200), 0);
    EXPECT_TRUE(Flying().empty()) << "the bullet ended on the ball";
}

TEST_F(GunTest, ABulletPassesAnotherGun) {
    MechanismMap map = Range();
    map.Element("GunGreen", 8, GROUND + 1, nlohmann::json::array(), "Back");
    // The long delay keeps the front gun silent, so the bullet found in flight is the back gun's.
    map.Element("GunGreen", 14, GROUND + 1, {MechanismMap::Prop("GunController.timeDelay", "float", 60.0)},
                "Front");
    Play(map);
    ASSERT_GE(StepUntil([&] { return !Flying().empty(); }, 60), 0);
    BulletController& bullet = *Flying().front();
    // From the muzzle at 8.95 the bullet covers 6 * 1.5 = 9 units and comes to about 17.95, well
    // past the front gun at 14.
    Seconds(1.5f);
    ASSERT_TRUE(bullet.gameObject().activeInHierarchy());
    EXPECT_GT(bullet.transform().position().x, 16) << "through the front gun's body";
}

TEST_F(GunTest, AGunWithoutAFuseOrWithATimeScaleOfZeroSaysSoOnceAndStaysStill) {
    MechanismMap map = Range();
    map.Element("GunGreen", 12, GROUND + 1, {MechanismMap::Prop("GunController.timeScale", "float", 0.0)},
                "Zero");
    Play(map);
    auto& zero = In<GunController>("Zero");
    // A copy of a gun without its muzzle, built beside the level's.
    engine::GameObject& bare = runtime->CreateUnderConstruction("Bare", &Level().transform());
    // The gun is added between the two construction calls and no GunFuse child is given to it,
    // which is the lack it has to report.
    auto& broken = bare.AddComponent<GunController>();
    runtime->FinishConstruction(bare, &scene());
    // Long enough for several shots of a working gun, and for a complaint repeated on every frame
    // to push the counts below past 1.
    Seconds(5);
    EXPECT_TRUE(zero.refused());
    EXPECT_TRUE(broken.refused());
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(LoggedCount("GunController 'Zero': timeScale must be above 0"), 1);
    EXPECT_EQ(LoggedCount("GunController 'Bare' has no child GunFuse"), 1);
    EXPECT_TRUE(std::isfinite(zero.timeAnimShoot));
}

TEST_F(GunTest, ALeverThrownLocksARealGunAfterItsDelayAndBackUnlocksIt) {
    MechanismMap map = Range();
    const int gun = map.Element("GunGreen", 16, GROUND + 1, nlohmann::json::array(), "Gun");
    map.Element("LeverGun", 6, GROUND + 1.8f,
                {MechanismMap::Ref("moveByObjectControl", gun),
                 MechanismMap::Prop("timeDelayForCutScene", "float", 1.0)},
                "Lever");
    Play(map);
    Step(5);
    auto& g = In<GunController>("Gun");
    auto& lever = In<SwitchController>("Lever");
    EXPECT_TRUE(lever.isSwitchGun);
    // Turning the button throws the lever without the ball. The gun is locked only after the 1.0 s
    // of timeDelayForCutScene: still on at 0.9 s, off at 1.1 s.
    lever.switchButton->SetLocalRotation(50);
    Seconds(0.9f);
    EXPECT_TRUE(g.isTurnOn);
    Seconds(0.2f);
    EXPECT_FALSE(g.isTurnOn) << "locked a second after the throw";
    EXPECT_TRUE(Launches(2).empty());
    lever.switchButton->SetLocalRotation(-50);
    // 1.0 s of delay and 0.4 s of unlock animation make 1.4 s, which 1.6 s covers.
    Seconds(1.6f);
    EXPECT_TRUE(g.isTurnOn) << "unlocked: a second's delay and the unlock animation";
}

TEST_F(GunTest, ATurretAimsByItsRotationAndFiresOnCommandAtTheGivenSpeed) {
    MechanismMap map = Range();
    // The long delayTime and the TurnOffAutoFire call below leave FireHandle as the one cause of a
    // bullet.
    const int turret = map.Element("GunGun", 12, GROUND + 1,
                                   {MechanismMap::Prop("GunGun.delayTime", "float", 100.0)}, "Turret");
    map.Object(turret)["rotation"] = 90;  // a quarter clockwise in the editor: it aims to the right
    Play(map);
    auto& gun = In<GunGun>("Turret");
    ASSERT_GE(StepUntil([&] { return gun.started(); }, 50), 0);
    gun.TurnOffAutoFire();
    int done = 0;
    gun.FireHandle(20, [&] { ++done; });
    ASSERT_GE(StepUntil([&] { return !Flying().empty(); }, 30), 0);
    EXPECT_EQ(done, 1) << "called back once the bullet is out";
    BulletController& bullet = *Flying().front();
    // The direction is not a unit vector but carries the speed as well: (20, 0) for a shot to the
    // right at 20.
    EXPECT_NEAR(bullet.direction.x, 20, 0.01f);
    EXPECT_NEAR(bullet.direction.y, 0, 0.01f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class GunMapsTest : public MechanismLevelTest {
  protected:
    // Counts every object below the scene's roots, inactive ones too. Roots already being
    // destroyed are left out, as they would otherwise pass for leftovers.
    std::size_t ObjectCount() {
        std::size_t n = 0;
        std::function<void(const engine::GameObject&)> count = [&](const engine::GameObject& o) {
            ++n;
            for (const auto& child : o.children()) count(*child);
        };
        for (const auto& root : runtime->scenes().activeScene()->roots())
            if (!root->IsDestroying()) count(*root);
        return n;
    }
};

// Every gun and laser of the shipped test maps builds and runs in both worlds without a word in the
// log, and a revive (which rebuilds the level) leaves nothing of the old guns behind.
TEST_F(GunMapsTest, TheGunAndLaserMapsPlayInBothWorldsAndReviveWithoutLeftovers) {
    for (const char* name : {"test_guns", "test_lasers", "test_guns_lasers"}) {
        for (bool factory : {false, true}) {
            // The mixed map is played in the grass world only.
            if (factory && std::string(name) == "test_guns_lasers") continue;
            const std::string file = std::string(name) + (factory ? "_factory" : "") + ".tmj";
            SCOPED_TRACE(file);
            std::ifstream in(engine::Resources::DefaultRoot() / "Map" / file);
            ASSERT_TRUE(in.good());
            Play(nlohmann::json::parse(in),
                 factory ? GameStatic::TYPEMAP::Factory : GameStatic::TYPEMAP::Grass);
            Seconds(3);
            // Warnings about other things are let through; one that contains any of these four
            // words fails the map.
            for (const std::string& w : warnings_)
                for (const char* kind : {"Gun", "Lazer", "Bullet", "EffectPool"})
                    EXPECT_EQ(w.find(kind), std::string::npos) << w;
            // One revive comes before the baseline is counted, so that rebuilt levels are compared
            // with a rebuilt level and not with the first build.
            Revive();
            Seconds(1);
            const std::size_t objects = ObjectCount();
            const int built = builds;
            // Repeating the revive makes a small leak plain: one object left over each time would
            // raise the count by 5.
            for (int i = 0; i < 5; ++i) {
                Revive();
                Seconds(1);
            }
            EXPECT_EQ(builds, built + 5) << "each revive rebuilt the level";
            EXPECT_EQ(ObjectCount(), objects);
            TearDown();
            SetUp();
        }
    }
}

}  // namespace
}  // namespace game::testing

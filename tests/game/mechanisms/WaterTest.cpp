/*
 * Checks the water: how its rectangle becomes a physics box, how crates and a boat float on its
 * bobbing surface, and when a fall makes splashes and sound. Each test plays a map from Pool,
 * drops bodies in through Crate, steps the level and then compares positions, live particles,
 * playing sounds and logged warnings. The surface height is the sum of the water object's own
 * height and the effector's local surface level. The last test drowns the ball again and again to
 * see that rebuilt levels do not grow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "MechanismFixture.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/mechanisms/water/Water2DEffects.h"
#include "game/mechanisms/water/Water2DSetting.h"
#include "game/mechanisms/water/WaterArt.h"
#include "game/mechanisms/water/WaterSplash.h"

namespace game::testing {
namespace {

class WaterTest : public MechanismLevelTest {
  protected:
    // Counts matches instead of just finding one, because some tests require that a warning comes
    // exactly once.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::count_if(warnings_.begin(), warnings_.end(), [&](const std::string& w) {
            return w.find(text) != std::string::npos;
        }));
    }
    // A pool between two banks: the water rectangle from x 10 to 20, its top `top`, `depth` deep.
    static MechanismMap Pool(float top, float depth, nlohmann::json properties = nlohmann::json::array()) {
        MechanismMap map;
        map.width = 40;
        map.height = 20;
        map.Ground(0, 10, top);
        map.Ground(20, 40, top);
        // The bed lies half a unit beneath the water's drawn bottom: for Pool(9, 6) the water
        // spans 3 to 9 and the bed is at 2.5.
        map.Ground(10, 20, top - depth - 0.5f);
        map.Element("StartPoint", 2, top + 1);
        const int water = map.Element("Water", 10, top, std::move(properties), "Pond");
        // Sizes in the map are in hundredths of a unit, so 1000 is 10 units wide.
        map.Object(water)["width"] = 1000;
        map.Object(water)["height"] = depth * 100;
        return map;
    }
    engine::Rigidbody2D& Crate(engine::Vector2 at) {
        std::vector<engine::TemplateError> errors;
        engine::GameObject* crate =
            engine::InstantiateTemplate(*runtime, "Elements/Crate", &Level().transform(), errors);
        // The method returns a reference, and gtest's ASSERT macros need a void function, so a
        // missing template ends the test by throwing.
        if (!crate) throw std::runtime_error("no crate");
        crate->transform().SetPosition({at.x, at.y, 0});
        return *crate->GetComponent<engine::Rigidbody2D>();
    }
    int Particles() {
        int n = 0;
        for (auto* p : Level().GetComponentsInChildren<engine::ParticleSystem>(true))
            if (p->gameObject().name() == "Drops" || p->gameObject().name() == "Bubbles")
                n += p->particleCount();
        return n;
    }
    std::size_t Objects() { return runtime->scenes().activeScene()->ObjectCount(); }
    void NoSplashes(const char* property, const nlohmann::json& value, const char* says);
};

TEST_F(WaterTest, AShallowRectangleIsDeepenedToFiveAndItsBoxMeetsTheSurface) {
    Play(Pool(8, 3));
    Step(3);
    auto& setting = In<Water2DSetting>("Pond");
    EXPECT_FLOAT_EQ(setting.transform().localScale().y, 5);
    EXPECT_FLOAT_EQ(setting.transform().localScale().x, 10);
    EXPECT_EQ(Logged("deepened to 5"), 1);
    ASSERT_NE(setting.boxCollider, nullptr);
    const engine::Bounds box = setting.boxCollider->bounds();
    EXPECT_NEAR(box.size().x, 10, 1e-3f);
    EXPECT_NEAR(box.size().y, 5, 1e-3f);
    // Deepened about its centre: the surface stands a unit above the drawn top.
    EXPECT_NEAR(box.max().y, 9, 1e-3f);
    // The surface level is relative to the physics object and bobs below the top, which the
    // tolerance of about one unit allows for.
    EXPECT_NEAR(setting.water2DPhysics->transform().position().y + setting.buoyancyEffector->surfaceLevel(),
                9, 1.01f);
}

TEST_F(WaterTest, ADeepEnoughRectangleKeepsItsTopAsTheSurface) {
    Play(Pool(9, 6));
    Step(2);
    auto& setting = In<Water2DSetting>("Pond");
    EXPECT_NEAR(setting.boxCollider->bounds().max().y, 9, 1e-3f);
    EXPECT_NEAR(setting.boxCollider->bounds().min().y, 3, 1e-3f);
    EXPECT_EQ(Logged("deepened"), 0);
}

// A crate (mass 1, 0.8 square) in water of density 2 floats with mass / (2 × 0.8) of its height
// under: in still water its centre settles that deep, and on a bobbing surface it rides up and down
// with it, never sinking under nor leaving the water.
TEST_F(WaterTest, ACrateFloatsAtItsDensityDepthAsTheSurfaceBobs) {
    Play(Pool(9, 6, nlohmann::json::array({MechanismMap::Prop("Water2DEffects.FloatingRange", "float", 0)})));
    Step(2);
    auto& still = Crate({15, 9.6f});
    Seconds(8);
    const float under = still.mass() / (2 * 0.8f);
    // 1 / 1.6 = 0.625 of a unit is under water, so the centre rests 0.625 - 0.4 = 0.225 below the
    // surface, at 8.775.
    EXPECT_NEAR(still.position().y, 9 - under + 0.4f, 0.05f);
    TearDown();

    Play(Pool(9, 6));
    Step(2);
    auto& effects = In<Water2DEffects>("Pond");
    auto& crate = Crate({15, 9.6f});
    Seconds(4);
    float low = 1e9f, high = -1e9f, crateLow = 1e9f, crateHigh = -1e9f;
    // One whole bob.
    const int steps = static_cast<int>(std::lround(1 / effects.FloatingSpeed / engine::Time::FIXED_DELTA));
    for (int i = 0; i < steps; ++i) {
        Step();
        const float surface = effects.transform().position().y + effects._buoyancyEffector2D->surfaceLevel();
        low = std::min(low, surface);
        high = std::max(high, surface);
        crateLow = std::min(crateLow, crate.position().y);
        crateHigh = std::max(crateHigh, crate.position().y);
        EXPECT_LT(crate.position().y - 0.4f, surface) << "out of the water at step " << i;
        EXPECT_GT(crate.position().y + 0.4f, surface) << "under the water at step " << i;
    }
    EXPECT_NEAR(high - low, effects.FloatingRange, 0.05f);
    EXPECT_NEAR(high, 9, 0.02f);
    // Tells a crate that follows the surface from one that stays still while the water moves past
    // it.
    EXPECT_GT(crateHigh - crateLow, 0.5f * (high - low));
}

TEST_F(WaterTest, AFastFallSplashesAndSoundsASlowEntryIsSilent) {
    Play(Pool(9, 6));
    Step(2);
    Crate({12, 9.41f});  // its bottom at the surface, at rest
    Step(20);
    EXPECT_EQ(Particles(), 0);
    EXPECT_EQ(Playing("Water"), 0);
    // Its bottom falls from 13.6 to the surface near 9, and x 17 keeps it clear of the crate
    // already floating at 12.
    Crate({17, 14});
    EXPECT_GE(StepUntil([&] { return Particles() > 0; }, 100), 0);
    EXPECT_EQ(Playing("Water"), 1);
}

// A fall into water far off screen splashes but makes no sound.
TEST_F(WaterTest, AFallIntoWaterOffScreenIsSilent) {
    MechanismMap map = Pool(9, 6);
    map.width = 90;
    map.Ground(40, 70, 9);
    map.Ground(80, 90, 9);
    map.Ground(70, 80, 2);
    const int far = map.Element("Water", 70, 9, nlohmann::json::array(), "FarPond");
    map.Object(far)["width"] = 1000;
    map.Object(far)["height"] = 600;
    Play(map);
    Step(2);
    Crate({75, 14});
    EXPECT_GE(StepUntil(
                  [&] {
                      // _splash is the index of the next cache slot, so 1 means that one splash
                      // has been taken. This proves that the crate did hit the water, without
                      // which the silence would mean nothing.
                      return !In<Water2DEffects>("FarPond")._splashCache.empty() &&
                             In<Water2DEffects>("FarPond")._splash == 1;
                  },
                  100),
              0);
    EXPECT_EQ(Playing("Water"), 0);
}

// The boat floats on the water and carries a crate put in it.
TEST_F(WaterTest, ABoatFloatsAtTheSurfaceWithACrateInIt) {
    MechanismMap map = Pool(9, 6);
    map.Element("Boat", 15, 9.3f, nlohmann::json::array(), "Boat");
    Play(map);
    Step(2);
    auto& boat = *Level().FindChild("Boat")->GetComponent<engine::Rigidbody2D>();
    Crate({15, 10.4f});
    Seconds(4);
    auto& effects = In<Water2DEffects>("Pond");
    for (int i = 0; i < 50; ++i) {
        Step(2);
        const float surface = effects.transform().position().y + effects._buoyancyEffector2D->surfaceLevel();
        // Its rim (0.2 above its centre) stays out of the water, its keel (0.5 below) in it.
        EXPECT_GT(boat.position().y + 0.2f, surface) << i;
        EXPECT_LT(boat.position().y - 0.5f, surface) << i;
    }
    EXPECT_LT(std::fabs(boat.rotation()), 20);
}

TEST_F(WaterTest, SplashesAreReusedInTurnAndTheThirtyFirstIsTheFirstAgain) {
    Play(Pool(9, 6));
    Step(2);
    auto& effects = In<Water2DEffects>("Pond");
    ASSERT_EQ(effects._splashCache.size(), 30u);
    EXPECT_EQ(effects._splashCache.front()->transform().parent()->gameObject().name(), "Splash Container");
    for (int i = 0; i < 31; ++i) {
        // The last drop is at 11 + 0.25 * 30 = 18.5, still inside the pool.
        auto& crate = Crate({11 + 0.25f * i, 12});
        crate.SetVelocity({0, -6});
        // After drop i the index is (i + 1) % 30: drop 29 brings it back to 0, and drop 30 takes
        // the first splash again and leaves 1.
        StepUntil([&] { return effects._splash == (i + 1) % 30; }, 60);
        // Removed before the next drop, so that crates do not pile up and a later one meets open
        // water.
        runtime->Destroy(crate.gameObject());
        Step();
    }
    EXPECT_EQ(effects._splash, 1);
}

// Shared check for a setting that leaves the water without splashes: a crate still falls in and
// keeps a finite position, the cache stays empty, and the warning comes once. The kind of the JSON
// value picks the property's type, a string or else an int.
void WaterTest::NoSplashes(const char* property, const nlohmann::json& value, const char* says) {
    Play(Pool(
        9, 6,
        nlohmann::json::array({MechanismMap::Prop(property, value.is_string() ? "string" : "int", value)})));
    Step(2);
    auto& crate = Crate({15, 14});
    Seconds(2);
    EXPECT_EQ(Logged(says), 1);
    EXPECT_EQ(Particles(), 0);
    EXPECT_TRUE(In<Water2DEffects>("Pond")._splashCache.empty());
    EXPECT_TRUE(std::isfinite(crate.position().y));
}

TEST_F(WaterTest, WithoutASplashTemplateTheWaterMakesNoSplashAndSaysSoOnce) {
    NoSplashes("Water2DEffects.SplashFXPrefab", "", "has no SplashFXPrefab");
}

TEST_F(WaterTest, WithASplashCacheOfNoneTheWaterMakesNoSplashAndSaysSoOnce) {
    NoSplashes("Water2DEffects.SplashFXPrecache", 0, "SplashFXPrecache of 0");
}

// A ball sunk in water that does no damage still drowns and revives; the level it is rebuilt into
// is the same size each time, splashes included.
TEST_F(WaterTest, ABallSunkInHarmlessWaterDiesAndRevivesAndTheLevelStaysTheSameSize) {
    Play(Pool(9, 6, nlohmann::json::array({MechanismMap::Prop("DameController.dame", "int", 0)})));
    Seconds(1);
    std::size_t first = 0;
    for (int round = 0; round < 5; ++round) {
        const int before = revives;
        PlaceBall({15, 11});
        ASSERT_GE(StepUntil([&] { return revives > before; }, 600), 0) << "round " << round;
        Step(10);
        // Measured after the first revive and compared after the later ones, so an object left
        // behind by each revive would show up as growth.
        if (round == 0) first = Objects();
        EXPECT_EQ(Objects(), first) << "round " << round;
    }
    // Each rebuilt level has one splash container, under its own water.
    int containers = 0;
    // A container at the scene's root would stand outside the level and could outlive it, so none
    // is expected here.
    for (const auto& root : runtime->scenes().activeScene()->roots())
        if (root->name() == Water2DEffects::SPLASH_CONTAINER) ++containers;
    EXPECT_EQ(containers, 0);
}

}  // namespace
}  // namespace game::testing

/*
 * Checks how enemies sleep, chase, hurt, die and pay, how they are drawn, and how their settings
 * are read. The parameterised tests run for square, follow and bomb enemies placed on a map, while
 * the drop tests make an enemy through the factory. In both, the ball is moved and frames are
 * stepped until a state, a signal or a destroyed object shows the result. The settings test needs
 * no stage and works on JSON documents alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "engine/render/Renderer.h"
#include "game/core/SettingsFile.h"
#include "game/economy/UserCoinInGame.h"
#include "game/enemy/BombEnemy.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/FollowEnemy.h"
#include "game/enemy/SquareEnemy.h"
#include "game/enemy/look/EnemyLookRenderer.h"
#include "game/scenes/SettingsInstallers.h"

namespace game::testing {
namespace {

constexpr float GROUND = 4;

// The half height puts the enemy's foot on the ground and gives its top: for the square, centre 4
// + 0.49 = 4.49 and top 4 + 0.98 = 4.98. The reward is what its death has to pay.
struct KindCase {
    const char* kind;
    float halfHeight;
    int reward;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// KindCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.kind;
}
const KindCase KINDS[] = {{"SquareEnemy", 0.49f, 1}, {"FollowEnemy", 0.42f, 2}, {"BombEnemy", 0.42f, 3}};

class EnemyKindTest : public EnemyTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    // One enemy of the kind on flat ground at x = 10, the ball at `ballX`, after a revive (so a bomb
    // stays unarmed: these tests press no button).
    EnemyController* LoadOne(float ballX, bool enableMove = true) {
        TestMap map;
        map.Ground(-20, 60, GROUND);
        map.Add(GetParam().kind, 10, GROUND + GetParam().halfHeight, TestMap::Bool("enableMove", enableMove),
                "Enemy");
        Load(map, {ballX, GROUND + 0.5f}, {10, 7});
        Step(2);
        ReviveAtBall();
        Step(2);
        // Looked up after the revive, which has replaced the enemy built by the load.
        return Enemy("Enemy");
    }
};

TEST_P(EnemyKindTest, AMovableEnemyAsleepOnTheGroundIsFrozenUntilTheBallComesNear) {
    EnemyController* enemy = LoadOne(-15);
    ASSERT_NE(enemy, nullptr);
    Step(20);
    EXPECT_TRUE(Idle(enemy));
    EXPECT_TRUE(Static(enemy)) << "idle on terrain: a static body";
    // The limit comes from the enemy itself, so the test follows the settings of its kind. The
    // ball is put half a unit inside it.
    PutBall({10 - enemy->AwakeDistance() + 0.5f, GROUND + 0.5f});
    Step(2);
    EXPECT_TRUE(Moving(enemy));
    EXPECT_FALSE(Static(enemy));
    // 3 units outside, which allows for the little way the enemy has moved since it woke.
    PutBall({10 - enemy->AwakeDistance() - 3, GROUND + 0.5f});
    Step(2);
    EXPECT_TRUE(Idle(enemy)) << "the ball left the wake distance";
}

TEST_P(EnemyKindTest, WithoutEnableMoveItNeverWakesNorFreezesButStillDiesAndHurts) {
    EnemyController* enemy = LoadOne(7.5f, false);
    ASSERT_NE(enemy, nullptr);
    Step(30);
    EXPECT_TRUE(Idle(enemy));
    EXPECT_FALSE(Static(enemy)) << "never made static by itself";
    // Rolled into from the side, it hurts.
    stage->input().SetHorizontal(1);
    StepUntil([&] { return !hurts.empty(); }, 100);
    stage->input().SetHorizontal(0);
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_EQ(hurts[0].Dame, enemy->Dame());
    EXPECT_TRUE(enemyDies.empty());
    // Landed on, it dies (wherever the knock sent it).
    Step(60);
    PutBall({enemy->transform().position().x, GROUND + 2 * GetParam().halfHeight + 1.2f});
    StepUntil([&] { return !enemyDies.empty(); }, 60);
    ASSERT_EQ(enemyDies.size(), 1u);
}

TEST_P(EnemyKindTest, LandingOnItPaysItsRewardOnceAndItIsGoneWhenDieEnds) {
    EnemyController* enemy = LoadOne(-15);
    ASSERT_NE(enemy, nullptr);
    Step(10);
    // The total may already hold coins, so the reward is checked as a difference.
    UserCoinInGame& coins = stage->scene().Resolve<UserCoinInGame>();
    const int before = coins.CoinCollect;
    // Dropped from 1.5 above the enemy's top, at 6.48 for the square, so that the ball is falling
    // when it touches.
    PutBall({10, GROUND + 2 * GetParam().halfHeight + 1.5f});
    StepUntil([&] { return !enemyDies.empty(); }, 60);
    ASSERT_EQ(enemyDies.size(), 1u);
    EXPECT_EQ(enemyDies[0].Reward, GetParam().reward);
    EXPECT_NEAR(enemyDies[0].Position.x, 10, 0.2f);
    EXPECT_TRUE(hurts.empty()) << "a ball on top is not hurt";
    EXPECT_EQ(coins.CoinCollect, before + GetParam().reward);
    EXPECT_EQ(Playing(&SoundClip::KillEnemy), 1);
    EXPECT_EQ(Playing(enemy), "die");
    EXPECT_FALSE(enemy->_collider2D->enabled());
    // The ball stays on top for the whole death: still one reward.
    engine::ObjectHandle object = enemy->gameObject().Handle();
    // Putting the ball back each frame gives a second payment the chance to happen; the loop ends
    // early once the object is gone.
    for (int i = 0; i < Seconds(1) && object.Get(); ++i) {
        PutBall({10, GROUND + 2 * GetParam().halfHeight + 0.6f});
        Step();
    }
    EXPECT_EQ(enemyDies.size(), 1u);
    EXPECT_EQ(object.Get(), nullptr) << "destroyed when its die animation ended";
}

// GoogleTest puts the kind at the end of the test name, so kinds have to be unique and free of
// spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyKindTest, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.kind); });

class EnemyDropTest : public EnemyTest {
  protected:
    std::shared_ptr<const engine::Template> Prefab(const std::string& path) {
        engine::TemplateLoader loader(engine::Resources::Default(), engine::ComponentRegistry::Default());
        engine::TemplateResult result = loader.Load(path);
        EXPECT_TRUE(result.ok()) << result.ErrorText();
        return result.value;
    }
    // An enemy made by the factory as a boss attack makes it: placed, and marked before its start.
    EnemyController* Drop(const std::string& path, engine::Vector2 at, bool fromBoss = true) {
        EnemyFactory* made = stage->scene().Resolve<EnemyFactory::Factory>().Create(Prefab(path));
        // ASSERT_NE returns without a value and would not compile in a function that returns a
        // pointer. A failure is therefore recorded here, null is returned, and the test asserts on
        // that.
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        made->transform().SetPosition({at.x, at.y, 0});
        auto* enemy = made->gameObject().GetComponent<EnemyController>();
        if (fromBoss) enemy->GenerateFromBoss();
        return enemy;
    }
};

TEST_F(EnemyDropTest, ABossDroppedEnemyFallsInThenChasesAndNeverSleeps) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    Load(map, {-15, GROUND + 0.5f}, {0, 7});
    EnemyController* enemy = Drop("Elements/FollowEnemy", {10, GROUND + 8});
    ASSERT_NE(enemy, nullptr);
    Step();
    EXPECT_TRUE(In(enemy, enemy->fallState.get()));
    EXPECT_EQ(enemy->_rigidbody2D->gravityScale(), 1.0f) << "falls with gravity scale 1";
    StepUntil([&] { return !In(enemy, enemy->fallState.get()); }, Seconds(3));
    EXPECT_LT(enemy->transform().position().y, GROUND + 1);
    EXPECT_EQ(enemy->_rigidbody2D->gravityScale(), 2.0f) << "its own gravity back";
    Step();
    EXPECT_TRUE(Moving(enemy)) << "awake at once, 25 units from the ball";
    // About 70 units from the enemy. The ground begins at x = -20, so the ball falls here, but
    // what follows reads the enemy alone.
    PutBall({-60, GROUND + 0.5f});
    Step(Seconds(1));
    EXPECT_TRUE(Moving(enemy)) << "never sleeps";
}

TEST_F(EnemyDropTest, AnEnemyWithoutADieAnimationIsRemovedAsItDies) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    Load(map, {-15, GROUND + 0.5f}, {0, 7});
    EnemyController* enemy = Drop("Elements/SquareEnemy", {10, GROUND + 0.49f}, false);
    ASSERT_NE(enemy, nullptr);
    std::string error;
    // This skeleton has idle but no die, so there is no end of an animation to wait for before the
    // removal.
    auto bare = engine::SkeletonData::FromJson({{"name", "bare"}, {"animations", {{"idle", 1.0}}}}, error);
    enemy->gameObject()
        .FindChild("DataBiding")
        ->GetComponent<engine::SkeletonAnimation>()
        ->SetSkeletonData(bare);
    engine::ObjectHandle object = enemy->gameObject().Handle();
    Step(2);
    PutBall({10, GROUND + 1.5f});
    // Stops in the frame of the death, and the handle is checked without another step, so a
    // removal one frame late would fail.
    StepUntil([&] { return !enemyDies.empty(); }, Seconds(1));
    ASSERT_EQ(enemyDies.size(), 1u);
    EXPECT_EQ(object.Get(), nullptr) << "gone by the end of the frame it died in";
}

TEST_F(EnemyTest, ALevelRebuiltWhileAnEnemyDiesStartsAfreshAndPaysNothingMore) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    map.Add("SquareEnemy", 10, GROUND + 0.49f, TestMap::Bool("enableMove", false), "Square");
    map.Add("BombEnemy", 20, GROUND + 0.42f, TestMap::Bool("enableMove", false), "Bomb");
    Load(map, {-15, GROUND + 0.5f}, {10, 7});
    Step(2);
    PutBall({10, GROUND + 1.5f});
    StepUntil([&] { return !enemyDies.empty(); }, Seconds(1));
    ASSERT_TRUE(Dying(Enemy("Square")));
    engine::ObjectHandle dying = Enemy("Square")->gameObject().Handle();
    // Rebuilds the level in the middle of the death. Load clears the recorded deaths but a revive
    // does not, so the count of 1 at the end is still the first payment.
    ReviveAt({-5, GROUND + 0.5f});
    EXPECT_EQ(dying.Get(), nullptr);
    EnemyController* fresh = Enemy("Square");
    ASSERT_NE(fresh, nullptr);
    Step(Seconds(1));
    EXPECT_TRUE(Idle(fresh));
    EXPECT_EQ(enemyDies.size(), 1u);
}

TEST_F(EnemyTest, ABushDrawsAnEnemyBehindItWhileItPassesThrough) {
    TestMap map;
    map.Ground(-20, 60, GROUND);
    // The id returned here ties the TargetMove marker to this enemy, which then walks from x = 8
    // towards 16 and passes the bush at 11.
    const int square = map.Add("SquareEnemy", 8, GROUND + 0.49f, {}, "Square");
    map.Marker("TargetMove", 16, GROUND + 0.49f, square);
    map.Add("SortingZone", 11, GROUND, {}, "Bush");
    Load(map, {18, GROUND + 0.5f}, {12, 7});
    EnemyController* e = Enemy("Square");
    ASSERT_NE(e, nullptr);
    const engine::SortingLayers& layers = render->sortingLayers();
    Step(2);
    EXPECT_EQ(layers.NameOf(e->skeletonMeshRenderer->sortingLayerID()), "Default");
    // The result of the wait is not checked: if the enemy does not get this far in 4 s, the layer
    // checks that follow fail.
    StepUntil([&] { return e->transform().position().x > 11; }, Seconds(4));
    EXPECT_EQ(layers.NameOf(e->skeletonMeshRenderer->sortingLayerID()), "Element");
    EXPECT_EQ(e->skeletonMeshRenderer->sortingOrder(), -6);
    StepUntil([&] { return e->transform().position().x > 13.5f; }, Seconds(4));
    EXPECT_EQ(layers.NameOf(e->skeletonMeshRenderer->sortingLayerID()), "Default");
    EXPECT_EQ(e->skeletonMeshRenderer->sortingOrder(), 0);
}

TEST_F(EnemyTest, TheLookDozesAsleepWatchesAwakeAndTakesTheWorldsPalette) {
    for (int level : {3, 21}) {
        SCOPED_TRACE(level);
        TestMap map;
        map.Ground(-20, 60, GROUND);
        map.Add("FollowEnemy", 10, GROUND + 0.42f, {}, "Follower");
        Load(map, {-15, GROUND + 0.5f}, {10, 7}, level);
        Step(2);
        EnemyController* e = Enemy("Follower");
        auto* look = e->skeletonAnimation->gameObject().GetComponent<EnemyLookRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(e->skeletonAnimation->skin(), level == 21 ? "factory" : "grass");
        EXPECT_EQ(look->CurrentMode(), EnemyLook::Mode::Idle);
        // Seen from (10, 4.5) the ball is 5 to the left and 2 up, as a unit direction about
        // (-0.93, 0.37). The limits below leave room for its fall during the two frames.
        PutBall({5, GROUND + 2.5f});
        Step(2);
        EXPECT_EQ(look->CurrentMode(), EnemyLook::Mode::Move);
        const engine::Vector2 gaze = look->Gaze({10, GROUND + 0.5f});
        EXPECT_LT(gaze.x, -0.8f) << "looks left at the ball";
        EXPECT_GT(gaze.y, 0.1f) << "and up";
        EXPECT_TRUE(look->isVisible());
    }
}

struct SettingCase {
    const char* name;
    const char* record;
    const char* field;
    nlohmann::json value;
    std::string error;  // empty: accepted
};

TEST(EnemySettings, ANegativeTimeOrANonPositiveDistanceIsAnErrorNamingTheFieldAndTheDefaultStays) {
    const SettingCase cases[] = {
        {"good file", nullptr, nullptr, nullptr, ""},
        {"negative fuse", "bomb", "timeExplosive", -1, "enemySetting.bomb.timeExplosive"},
        {"zero blast radius", "bomb", "radiusExplosive", 0, "enemySetting.bomb.radiusExplosive"},
        {"zero fuse reach", "bomb", "distanceAwakeExplosive", 0, "enemySetting.bomb.distanceAwakeExplosive"},
        {"zero wake distance", "square", "distanceAwake", 0, "enemySetting.square.distanceAwake"},
        {"negative reward", "follow", "reward", -2, "enemySetting.follow.reward"},
        {"mistyped hop", "follow", "jumpSpeed", "high", "enemySetting.follow.jumpSpeed"},
    };
    SettingsFile shipped;
    ASSERT_TRUE(shipped.Load(GameSettingInstaller::FILE));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so that the wrong value of one case does not reach the next.
        nlohmann::json document = shipped.root();
        if (c.record) document["enemySetting"][c.record][c.field] = c.value;
        SettingsFile file;
        file.Use("GameSettingInstaller.json", document);
        SquareEnemySettings square;
        FollowEnemySettings follow;
        BombEnemySettings bomb;
        // Marks the fields as not yet written. -7 cannot be mistaken for a value that was read,
        // because negative numbers are refused for these four.
        square.distanceAwake = follow.reward = bomb.timeExplosive = bomb.radiusExplosive = -7;
        GameSettingInstaller::ReadEnemies(file, square, follow, bomb);
        if (c.error.empty()) {
            EXPECT_TRUE(file.ok()) << file.ErrorText();
            // Compared with the shipped file and not with fixed numbers, so tuning the settings
            // does not break the test.
            EXPECT_EQ(bomb.timeExplosive,
                      shipped.root()["enemySetting"]["bomb"]["timeExplosive"].get<float>());
            EXPECT_EQ(square.distanceAwake,
                      shipped.root()["enemySetting"]["square"]["distanceAwake"].get<float>());
            continue;
        }
        ASSERT_EQ(file.Errors().size(), 1u) << file.ErrorText();
        EXPECT_NE(file.Errors()[0].find(c.error), std::string::npos) << file.Errors()[0];
        // Made after the early exit above: in the good case the field is null, and a std::string
        // must not be built from a null pointer.
        const std::string field = c.field;
        // The refused field keeps what it had.
        const float* kept = field == "timeExplosive"     ? &bomb.timeExplosive
                            : field == "radiusExplosive" ? &bomb.radiusExplosive
                            : field == "distanceAwake"   ? &square.distanceAwake
                                                         : nullptr;
        // Null for reward, which is checked below, and for distanceAwakeExplosive and jumpSpeed,
        // where the error message is the whole check.
        if (kept) {
            EXPECT_EQ(*kept, -7);
        }
        if (field == "reward") {
            EXPECT_EQ(follow.reward, -7);
        }
    }
}

}  // namespace
}  // namespace game::testing

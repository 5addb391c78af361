#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "game/economy/UserCoinInGame.h"
#include "game/enemy/BombEnemy.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/FollowEnemy.h"
#include "game/enemy/SquareEnemy.h"

namespace game::testing {
namespace {

constexpr float GROUND = 4;

struct KindCase {
    const char* kind;
    float halfHeight;
    int reward;
};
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
        return Enemy("Enemy");
    }
};

TEST_P(EnemyKindTest, AMovableEnemyAsleepOnTheGroundIsFrozenUntilTheBallComesNear) {
    EnemyController* enemy = LoadOne(-15);
    ASSERT_NE(enemy, nullptr);
    Step(20);
    EXPECT_TRUE(Idle(enemy));
    EXPECT_TRUE(Static(enemy)) << "idle on terrain: a static body";
    PutBall({10 - enemy->AwakeDistance() + 0.5f, GROUND + 0.5f});
    Step(2);
    EXPECT_TRUE(Moving(enemy));
    EXPECT_FALSE(Static(enemy));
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
    UserCoinInGame& coins = stage->scene().Resolve<UserCoinInGame>();
    const int before = coins.CoinCollect;
    PutBall({10, GROUND + 2 * GetParam().halfHeight + 1.5f});
    StepUntil([&] { return !enemyDies.empty(); }, 60);
    ASSERT_EQ(enemyDies.size(), 1u);
    EXPECT_EQ(enemyDies[0].Reward, GetParam().reward);
    EXPECT_NEAR(enemyDies[0].Position.x, 10, 0.2f);
    EXPECT_TRUE(hurts.empty()) << "a ball on top is not hurt";
    EXPECT_EQ(coins.CoinCollect, before + GetParam().reward);
    EXPECT_EQ(Playing(enemy), "die");
    EXPECT_FALSE(enemy->_collider2D->enabled());
    // The ball stays on top for the whole death: still one reward.
    engine::ObjectHandle object = enemy->gameObject().Handle();
    for (int i = 0; i < Seconds(1) && object.Get(); ++i) {
        PutBall({10, GROUND + 2 * GetParam().halfHeight + 0.6f});
        Step();
    }
    EXPECT_EQ(enemyDies.size(), 1u);
    EXPECT_EQ(object.Get(), nullptr) << "destroyed when its die animation ended";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyKindTest, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace game::testing

/*
 * Checks the two parts of a boss fight that follow signals: the coins the boss throws and its
 * heart bar. The tests load an arena with numbered coins and a bar, trigger the zoom-out, and then
 * fire drop or health signals on the stage's bus in place of the boss. Coin visibility is read
 * straight after a signal, while flights and fades need frames to pass first. The bar is held by
 * handle because it can be destroyed during a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BossFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/boss/BossCoinController.h"
#include "game/boss/UIBossHeart.h"
#include "game/pickups/Coin.h"

namespace game::testing {
namespace {

class BossCoinsTest : public BossTest {
  protected:
    void LoadWithBar(int coins, int level = 20) {
        LoadArena(20, 12, "ArenaBoss", coins, level);
        bar = UIBossHeart::Build(stage->runtime(), &stage->scene(), &stage->runtime().activeScene())
                  .SelfHandle();
        Step();
    }
    // Coin names count from 1, so index 0 is "Coin1".
    Coin* CoinAt(int i) { return Enemy<Coin>("Coin" + std::to_string(i + 1)); }
    // Looks each coin up by name and uses it unchecked, so all of the first `count` coins must
    // still exist.
    int ActiveCoins(int count) {
        int n = 0;
        for (int i = 0; i < count; ++i) n += CoinAt(i)->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // The cast is valid because the handle is only ever filled from UIBossHeart::Build. Once the
    // bar is destroyed this returns null, which the tests use as proof that it is gone.
    UIBossHeart* Bar() { return static_cast<UIBossHeart*>(bar.Get()); }
    engine::Handle<engine::Component> bar;
};

TEST_F(BossCoinsTest, PlacedCoinsHideAtTheZoomOutAndEachDropSendsTheFirstOnesFromTheBoss) {
    LoadWithBar(8);
    EXPECT_EQ(ActiveCoins(8), 8);
    ZoomOut();
    Step();
    EXPECT_EQ(ActiveCoins(8), 0) << "hidden until the boss drops them";
    BossController* boss = Boss();
    const engine::Vector3 bossAt = boss->transform().position();
    EXPECT_EQ(Playing(&SoundClip::RainCoin), 0) << "the hiding makes no sound";
    // No Step comes between the signal and the checks, so the coins must already be out and still
    // at the boss when Fire returns.
    stage->bus().Fire(SignalBossDropCoin(bossAt, 3));
    ASSERT_EQ(ActiveCoins(8), 3);
    EXPECT_EQ(Playing(&SoundClip::RainCoin), 1);
    for (int i = 0; i < 3; ++i) {
        Coin* coin = CoinAt(i);
        EXPECT_NEAR(coin->transform().position().x, bossAt.x, 0.01f) << "it starts at the boss";
        EXPECT_FALSE(coin->gameObject().GetComponent<engine::Collider2D>()->enabled())
            << "not takeable in flight";
    }
    // The two extra frames make sure that the flight is over and the colliders are back on.
    Step(Seconds(Coin::DROP_TIME) + 2);
    for (int i = 0; i < 3; ++i) {
        Coin* coin = CoinAt(i);
        EXPECT_NEAR(coin->transform().position().x, coin->originPos.x, 0.01f) << "back at its place";
        EXPECT_TRUE(coin->gameObject().GetComponent<engine::Collider2D>()->enabled());
    }
    // A second drop while those lie untaken starts again from the first coin.
    stage->bus().Fire(SignalBossDropCoin(bossAt, 5));
    EXPECT_EQ(ActiveCoins(8), 5);
    stage->bus().Fire(SignalBossDropCoin(bossAt, 2));
    EXPECT_EQ(ActiveCoins(8), 2) << "coins beyond the drop hide again";
}

TEST_F(BossCoinsTest, CoinsGoneWithTheirLevelAreSkipped) {
    LoadWithBar(4);
    ZoomOut();
    auto& coins = stage->scene().Resolve<BossCoinController>();
    ASSERT_EQ(coins.coins().size(), 4u);
    stage->runtime().Destroy(CoinAt(0)->gameObject());
    // Lets the destruction take effect before the drop is fired.
    Step();
    stage->bus().Fire(SignalBossDropCoin({12, 5, 0}, 4));
    int active = 0;
    // Goes through the controller's own handles instead of ActiveCoins, which would use the
    // destroyed coin. Four coins are asked for and three appear: the lost one is skipped and the
    // others still come.
    for (const auto& handle : coins.coins())
        active += handle.Get() && handle.Get()->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
}

TEST_F(BossCoinsTest, TheBarShowsAtTheZoomOutFollowsTheHitsAndGoesWithTheLastHeart) {
    LoadWithBar(0);
    UIBossHeart* heart = Bar();
    ASSERT_NE(heart, nullptr);
    EXPECT_FALSE(heart->IsShown());
    ZoomOut();
    Step(Seconds(UIBossHeart::FADE_TIME) + 2);
    EXPECT_TRUE(heart->IsShown());
    EXPECT_FLOAT_EQ(heart->groupUIHeart.Get()->alpha, 1);
    EXPECT_EQ(heart->maxHeart, 3) << "the boss's start sets the real maximum";
    EXPECT_EQ(heart->imgBoss.Get()->sprite, UIBossHeart::NEUTRAL_AVATAR) << "no portrait of its own";
    // Two of three hearts left should fill the bar to 2/3. The fill is read only after the fade
    // time, because it needn't jump there at once.
    stage->bus().Fire(SignalBossHPChange(2, false));
    Step(Seconds(UIBossHeart::FADE_TIME) + 2);
    EXPECT_NEAR(heart->imgHeart.Get()->fillAmount(), 2.0f / 3, 1e-3f);
    stage->bus().Fire(SignalBossHPChange(0, false));
    Step();
    // The bar is fetched again through its handle, as the `heart` pointer must not be used after
    // the bar is gone.
    EXPECT_EQ(Bar(), nullptr) << "gone with the boss's last heart";
}

TEST_F(BossCoinsTest, OnAnOrdinaryLevelTheBarIsNeverShown) {
    LoadWithBar(0, 3);
    Step();
    EXPECT_EQ(Bar(), nullptr);
    // With the bar already gone, the zoom-out and the frames after it only have to run through
    // without anything reaching for it.
    ZoomOut();
    Step(20);
}

}  // namespace
}  // namespace game::testing

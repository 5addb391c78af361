/*
 * Follows the coin bonus from the stored multipliers to the coins a level counts, and coins given
 * in a level to the player's balance. BonusInGame works out a percentage at the start of a game;
 * UserCoinInGame takes it at the first pick-up and applies it to coins and enemy rewards alike.
 * The level's count and the stored balance are separate, and both are held at the top of the int
 * range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/camera/EffectControllers.h"
#include "game/economy/BonusInGame.h"
#include "game/economy/LevelBonusSetting.h"
#include "game/economy/UserCoinInGame.h"
#include "support/GameFixture.h"

namespace game::testing {
namespace {

class BonusTest : public ProfileTest {};

// A multiplier above 1 gives its excess over 1 as a percentage, the two are added, and the
// setting's own percentage goes on top: 2 and 1.5 with 10 make 100 + 50 + 10 = 160. The sum is
// held at MAX_BONUS_COIN.
TEST_F(BonusTest, TheCoinBonusComesFromTheStoredMultipliersAndTheSetting) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float daily, wheel;
        int percentAdd;
        int bonusCoin;
    };
    const Case cases[] = {
        {1, 1, 0, 0},                              // no multiplier, no base: no bonus
        {0, 0, 0, 0},                              // never set
        {2, 1.5f, 0, 150},                         // 100 + 50
        {2, 1.5f, 10, 160},                        // and the base
        {1.25f, 0.5f, 0, 25},                      // a multiplier below 1 adds nothing
        {1.337f, 1, 0, 33},                        // truncated toward zero
        {INF, 1, 0, BonusInGame::MAX_BONUS_COIN},  // a damaged store: held, not undefined
        {1e30f, 1e30f, 0, BonusInGame::MAX_BONUS_COIN},
        {std::nanf(""), 2, 0, 100},  // not a number counts as no multiplier
        {1, 1, INT_MAX, BonusInGame::MAX_BONUS_COIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.daily) + " / " + std::to_string(c.wheel) + " + " +
                     std::to_string(c.percentAdd));
        // Both multipliers have to be stored before StartGame(), which works the bonus out from
        // them.
        GameStatic::BONUS_COIN_DAILY.Set(c.daily);
        GameStatic::BONUS_COIN_SPINWHEEL.Set(c.wheel);
        // A new object for each row, so no bonus carries over from the row before.
        BonusInGame bonus;
        bonus.setting.percentCoinAdd = c.percentAdd;
        bonus.setting.numberHeartAdd = 2;
        bonus.StartGame();
        EXPECT_EQ(bonus.BonusCoin, c.bonusCoin);
        EXPECT_EQ(bonus.BonusHeart, 2);
        EXPECT_TRUE(bonus.BonusFreeRevive);
        EXPECT_TRUE(bonus.BonusFreeTV);
    }
}

class CoinsInLevelTest : public GameTest {
  protected:
    UserCoinInGame& coins() { return scene().Resolve<UserCoinInGame>(); }
    BonusInGame& bonus() { return runtime().projectContainer().Resolve<BonusInGame>(); }
    // Announces a collected coin of the given value, before any bonus; the coin object itself is
    // not needed.
    void Pick(int value) {
        bus().Fire(SignalCollectCoinIngame(value, {1, 2, 0}, 0, SignalCollectCoinIngame::State::Collected));
    }
    // The floating texts on show.
    std::vector<std::string> Floating() {
        // Inactive objects are left out, so texts already put away do not count.
        std::vector<std::string> out;
        for (const auto& root : runtime().activeScene().roots())
            for (auto* text : root->GetComponentsInChildren<TextCoinEffectController>(false))
                if (text->textShow) out.push_back(text->textShow->text());
        return out;
    }
    // Puts the texts on show away, back to their pool.
    void ClearFloating() {
        for (const auto& root : runtime().activeScene().roots())
            for (auto* text : root->GetComponentsInChildren<TextCoinEffectController>(false))
                text->gameObject().SetActive(false);
    }
};

TEST_F(CoinsInLevelTest, ThePickUpsOfALevelCarryItsBonusRoundedHalfToEven) {
    PlayLevel(2, 2);
    // Set after the level has started but before the first pick-up, which is when the percentage
    // is taken.
    bonus().BonusCoin = 50;
    int missions = 0;
    bus().Subscribe<SignalProgressAchievement>(
        this, std::function<void(const SignalProgressAchievement&)>([&](const SignalProgressAchievement& s) {
            // Other kinds of achievement also travel on this signal and are not counted.
            missions += s.type == AchievementType::CollectCoin ? 1 : 0;
        }));
    struct Case {
        int value, earned;
    };
    // At 50 percent only the bonus part is rounded, half to even: 1 + 0.5 gives 1 + 0 = 1, 3 + 1.5
    // gives 3 + 2 = 5, and 5 + 2.5 gives 5 + 2 = 7. Rounding the total instead would give 2, 4 and
    // 8. A negative value earns nothing.
    const Case cases[] = {{1, 1}, {3, 5}, {5, 7}, {50, 75}, {0, 0}, {-4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The rows share one level and its totals keep growing, so each row compares with what it
        // found.
        const int coinsBefore = coins().CoinCollect, goldBefore = coins().GoldCollect,
                  missionsBefore = missions;
        Pick(c.value);
        EXPECT_EQ(coins().percentCoinBonus, 50);
        EXPECT_EQ(coins().CoinCollect - coinsBefore, c.earned);
        EXPECT_EQ(coins().GoldCollect - goldBefore, c.earned > 0 ? 1 : 0)
            << "nothing earned counts for nothing";
        EXPECT_EQ(Floating(), c.earned > 0 ? std::vector<std::string>{"+" + std::to_string(c.earned)}
                                           : std::vector<std::string>{});
        EXPECT_EQ(missions - missionsBefore, 1) << "every pick-up is a deed";
        // Without this the next look at the texts would find this one as well.
        ClearFloating();
        bus().Fire(EnemyDie(c.value, {0, 0, 0}));
        EXPECT_EQ(coins().CoinCollect - coinsBefore, 2 * c.earned) << "an enemy's reward the same way";
        EXPECT_EQ(missions - missionsBefore, 1) << "but it is no pick-up";
        ClearFloating();
    }
}

TEST_F(CoinsInLevelTest, TheBonusIsReadOnceAndHugeValuesStayInRange) {
    PlayLevel(2, 2);
    bonus().BonusCoin = 100;
    Pick(10);
    bonus().BonusCoin = 0;
    Pick(10);
    // Each pick-up of 10 earns 20 at 100 percent. Reading the bonus again at the second would make
    // 30 in all.
    EXPECT_EQ(coins().CoinCollect, 40) << "read at the first pick-up only";

    // A new level starts its count at zero and takes the bonus afresh.
    PlayLevel(2, 2);
    bonus().BonusCoin = 50;
    // The product 2e9 x 50 does not fit an int; the earning is worked out wide and the count held.
    bus().Fire(EnemyDie(2000000000, {0, 0, 0}));
    // WithBonus() returns the wide result, 3000000000, which is above INT_MAX; the limit is
    // applied when it is added to the count.
    EXPECT_EQ(UserCoinInGame::WithBonus(2000000000, 50), 3000000000LL);
    EXPECT_EQ(coins().CoinCollect, INT_MAX);
    EXPECT_EQ(Floating(), std::vector<std::string>{"+" + std::to_string(INT_MAX)});

    PlayLevel(2, 2);
    bonus().BonusCoin = INT_MAX;
    Pick(50);
    EXPECT_EQ(coins().CoinCollect, 50 + 50 * BonusInGame::MAX_BONUS_COIN / 100) << "the percentage is held";
}

TEST_F(CoinsInLevelTest, CoinsGivenInTheLevelAreShownThenCreditedAndNeverTakeTheBalanceDown) {
    PlayLevel(2, 2);
    GameStatic::COIN.Set(500);
    bus().Fire(SignalChangeCurrency(CurrencyType::Coin, 1000));
    bus().Fire(SignalChangeCurrency(CurrencyType::Coin, -300));
    bus().Fire(SignalChangeCurrency(CurrencyType::Heart, 2));
    // Neither the loss of 300 nor the hearts ask for a coin display.
    EXPECT_EQ(std::count(fired.begin(), fired.end(), "StartGame:5"), 1) << "one coin display, for the 1000";
    EXPECT_EQ(GameStatic::COIN.Get(), 500) << "shown first, credited after";
    struct Case {
        int balance, value, after;
    };
    // Only a gain changes the balance: 500 + 1000 is 1500, a loss or zero leaves 40 as it was, and
    // a gain past the top stops at INT_MAX.
    const Case cases[] = {{500, 1000, 1500}, {40, -50, 40}, {40, 0, 40}, {INT_MAX - 1, 100, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.value));
        GameStatic::COIN.Set(c.balance);
        // Stands in for the end of the display, which is the moment the coins are credited.
        bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusCoin, c.value));
        EXPECT_EQ(GameStatic::COIN.Get(), c.after);
    }
    EXPECT_EQ(coins().CoinCollect, 0) << "the level's own count is apart from the balance";
}

}  // namespace
}  // namespace game::testing

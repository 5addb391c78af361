/*
 * Checks the coin and heart balances, the short form of large numbers and the counter that shows
 * them. The currencies keep their balances in GameStatic and in the encrypted store, so the tests
 * write to either side, act as if the process had restarted, and read both back. The counter tests
 * step a small runtime by hand, because a count is measured in frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/Crypto.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/economy/CoinCurrency.h"
#include "game/economy/ConvertCurrency.h"
#include "game/economy/CurrencySetting.h"
#include "game/economy/CurrencyTextUI.h"
#include "game/economy/HeartCurrency.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

class CurrencyTest : public ProfileTest {};

// Coins and hearts follow the same rules, so one table drives both. A refused spend leaves the
// balance untouched, and a gain that would pass INT_MAX stops there.
TEST_F(CurrencyTest, AddRefusesASpendTheBalanceCannotCoverAndSaturatesAGain) {
    struct Case {
        int balance, value;
        bool accepted;
        int after;
    };
    const Case cases[] = {
        {40, -50, false, 40},         // more than there is
        {40, -40, true, 0},           // exactly all of it
        {40, 60, true, 100},          //
        {INT_MAX, 1, true, INT_MAX},  // a gain never wraps round
        {INT_MAX - 5, INT_MAX, true, INT_MAX},
        {10, INT_MIN, false, 10},  // its negation does not fit an int
        {0, 0, true, 0},
    };
    const CurrencySetting setting;
    // Built before the loop, and each row then sets both balances itself, so the start values play
    // no part.
    CoinCurrency coins(setting);
    HeartCurrency hearts(setting);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.value));
        GameStatic::COIN.Set(c.balance);
        GameStatic::HEART.Set(c.balance);
        EXPECT_EQ(coins.Add(c.value), c.accepted);
        EXPECT_EQ(hearts.Add(c.value), c.accepted);
        EXPECT_EQ(GameStatic::COIN.Get(), c.after);
        EXPECT_EQ(GameStatic::HEART.Get(), c.after);
        // The fallback of -1 tells a missing entry from a stored zero.
        EXPECT_EQ(PlayerPrefsHelper::GetInt(PlayerPrefKeys::KEY_COIN, -1), c.after) << "stored at once";
    }
}

TEST_F(CurrencyTest, ShortNumbers) {
    struct Case {
        int value;
        const char* text;
    };
    // From a thousand up the value is divided and given two decimals, so INT_MAX, 2147483647,
    // reads 2.15 B. The unit is chosen before the rounding, and negative values are written out in
    // full.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00 K"},
        {1500, "1.50 K"},
        {999999, "1000.00 K"},  // 999.999 rounds up in two decimals, still in thousands
        {1000000, "1.00 M"},
        {2500000, "2.50 M"},
        {INT_MAX, "2.15 B"},
        {-5, "-5"},
        {-2000, "-2000"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertCurrency::Convert(c.value), c.text) << c.value;
}

TEST_F(CurrencyTest, ANewPlayerGetsTheStartBalancesAndThemOnlyOnce) {
    CurrencySetting setting;
    setting.startCoin = 500;
    setting.startHeart = 5;
    {
        // The block ends the first pair of currencies before the restart, as leaving the game
        // would.
        CoinCurrency coins(setting);
        HeartCurrency hearts(setting);
        EXPECT_EQ(GameStatic::COIN.Get(), 500);
        EXPECT_EQ(GameStatic::HEART.Get(), 5);
        EXPECT_TRUE(coins.Add(-120));
        EXPECT_TRUE(hearts.Add(-5));
    }
    // A restart: the stored balances come back through the currencies, not the start values.
    GameStatic::ResetForNewProcess();
    CoinCurrency coins(setting);
    HeartCurrency hearts(setting);
    // 500 - 120 = 380. Handing out the start values a second time would show 500 and 5 here.
    EXPECT_EQ(GameStatic::COIN.Get(), 380);
    EXPECT_EQ(GameStatic::HEART.Get(), 0) << "no hearts is a balance too";
}

TEST_F(CurrencyTest, ADamagedBalanceReadsAsItsStartValue) {
    const CurrencySetting setting;
    struct Case {
        const char* name;
        std::string stored;
    };
    // The first text fails at decryption; the others decrypt well and are refused as numbers, the
    // last because it is above 2147483647.
    const Case cases[] = {
        {"not enciphered", "garbage!"},
        {"not a number", Crypto::Encrypt("twelve")},
        {"negative", Crypto::Encrypt("-30")},
        {"too large for an int", Crypto::Encrypt("99999999999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the store, since the helper would encrypt the text and the damage
        // would be lost.
        store().Set(PlayerPrefKeys::KEY_COIN, c.stored);
        store().Set(PlayerPrefKeys::KEY_HEART, c.stored);
        // Forgets the balances held in memory, so that the currencies have to read the damaged
        // ones.
        GameStatic::ResetForNewProcess();
        CoinCurrency coins(setting);
        HeartCurrency hearts(setting);
        EXPECT_EQ(GameStatic::COIN.Get(), setting.startCoin);
        EXPECT_EQ(GameStatic::HEART.Get(), setting.startHeart);
        // Read with -1 as the fallback, so the start value must really have replaced the damaged
        // text in the store.
        EXPECT_EQ(PlayerPrefsHelper::GetInt(PlayerPrefKeys::KEY_COIN, -1), setting.startCoin) << "repaired";
    }
}

// A counter on its own, stepped frame by frame.
class CounterTest : public ProfileTest {
  protected:
    // The label and the counter are added before FinishConstruction(), so the counter finds its
    // text in place when it starts. Nothing here hands it the label. The single frame lets it
    // start before a test uses it.
    void SetUp() override {
        ProfileTest::SetUp();
        engine::GameObject& o = runtime.CreateUnderConstruction("Counter");
        engine::GameObject& label = runtime.CreateUnderConstruction("Text", &o.transform());
        text = &label.AddComponent<engine::Text>();
        counter = &o.AddComponent<CurrencyTextUI>();
        runtime.FinishConstruction(o, nullptr);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1 / 60.0f);
    }
    float Scale() const { return text->transform().localScale().x; }

    engine::Runtime runtime;
    engine::Text* text = nullptr;
    CurrencyTextUI* counter = nullptr;
};

TEST_F(CounterTest, ShowsAtOnceOrCountsInAHundredFrames) {
    // No balance has been shown yet; -1 is a value no real balance has.
    EXPECT_EQ(counter->curValue, -1);
    counter->ShowText(100, false);
    EXPECT_EQ(text->text, "100");
    EXPECT_FALSE(counter->isShowDelay);

    counter->ShowText(200, true);
    EXPECT_TRUE(counter->isShowDelay);
    EXPECT_FLOAT_EQ(Scale(), CurrencyTextUI::COUNT_SCALE) << "the text swells while it counts";
    // From 100 to 200 in 100 frames is 1 a frame, so after 99 the count is still one short.
    Frames(99);
    EXPECT_NE(text->text, "200");
    EXPECT_TRUE(counter->isShowDelay);
    Frames(1);
    EXPECT_EQ(text->text, "200");
    // Compared exactly, without a float tolerance: the last step must land on the target and not
    // near it.
    EXPECT_EQ(counter->curValue, 200.0f) << "exactly the target";
    EXPECT_FALSE(counter->isShowDelay);
    EXPECT_FLOAT_EQ(Scale(), 1);

    counter->ShowText(200, true);
    EXPECT_FALSE(counter->isShowDelay) << "the value it shows does not start a count";
    EXPECT_EQ(counter->countStep, 0);
}

// Whatever was asked for last is where the counter ends.
TEST_F(CounterTest, MidCountTheTargetIsWhatCountsAsShown) {
    struct Case {
        const char* name;
        int value;
        bool isDelay;
        int endsOn;
        int framesToEnd;
    };
    // Each row starts from the same place, 50 frames into a count from 100 to 200, with 150 on
    // show. Going on to the same target needs the 50 frames left, a new target gets a full 100,
    // and a value shown at once needs none. Asking for 150 must still stop the old count, though
    // 150 is what can be read.
    const Case cases[] = {
        {"the same target again goes on", 200, true, 200, 50},
        {"a new target counts afresh from where it is", 120, true, 120, 100},
        {"the value passing by, counted", 150, true, 150, 100},
        {"the value passing by, shown at once", 150, false, 150, 0},
        {"the target shown at once stops the count", 200, false, 200, 0},
        {"the start shown at once", 100, false, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter->ShowText(100, false);
        counter->ShowText(200, true);
        Frames(50);
        ASSERT_EQ(text->text, "150");
        counter->ShowText(c.value, c.isDelay);
        Frames(c.framesToEnd);
        EXPECT_FALSE(counter->isShowDelay);
        EXPECT_EQ(text->text, std::to_string(c.endsOn));
        // Longer than a whole count, so one left running would have changed the text by now.
        Frames(120);
        EXPECT_EQ(text->text, std::to_string(c.endsOn)) << "and stays there";
        EXPECT_FLOAT_EQ(Scale(), 1);
    }
}

TEST_F(CounterTest, UnlimitedAndLargeBalances) {
    counter->ShowText(2500000, false);
    EXPECT_EQ(text->text, "2.50 M");
    counter->ShowTextUnlimited();
    EXPECT_EQ(text->text, "Unlimited");
    counter->ShowText(2500000, false);
    EXPECT_EQ(text->text, "2.50 M") << "the balance shown before the word is asked for again";

    // A saturated balance: as a float INT_MAX is 2^31, one past the int range.
    counter->ShowText(INT_MAX, false);
    EXPECT_EQ(text->text, "2.15 B");
    counter->ShowText(100, false);
    // Halfway from 100 to INT_MAX is about 1073741873, which reads 1.07 B.
    counter->ShowText(INT_MAX, true);
    Frames(50);
    EXPECT_EQ(text->text, "1.07 B");
    Frames(50);
    EXPECT_EQ(text->text, "2.15 B");
    // The int asked for comes back, although the float beside it stands at 2^31 and would not fit.
    EXPECT_EQ(counter->ShownValue(), INT_MAX);

    // Above 2^24 a float skips odd values; the value shown is still the one asked for, and asking
    // again starts no count.
    counter->ShowText(16777217, false);
    // As a float 16777217 becomes 16777216, so the value cannot have been taken back from the
    // float.
    EXPECT_EQ(counter->ShownValue(), 16777217);
    counter->ShowText(16777217, true);
    EXPECT_FALSE(counter->isShowDelay);
}

}  // namespace
}  // namespace game::testing

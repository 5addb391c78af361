/*
 * Follows a bonus announcement from its signal to the credited balance, by looking at the
 * display's objects, the coin counter and GameStatic. An announcement shows an icon and an amount
 * for about a second of game time, and only then is the amount added. Coins also bring up a
 * counter that fades in, counts to the new balance and goes away, while a magnet leaves a badge
 * behind. The last test ends the scene before that second is over.
 */
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyTextUI.h"
#include "game/economy/UIBonusInGame.h"
#include "support/PickupFixture.h"

namespace game::testing {
namespace {

// The bonus display on an empty purpose-built level.
class BonusDisplayTest : public PickupTest {
  protected:
    UIBonusInGame& display() { return *hud.bonus; }
    // An object under a hidden parent counts as hidden, and so does a handle that leads to
    // nothing.
    static bool Shown(const engine::ObjectHandle& o) { return o.Get() && o.Get()->activeInHierarchy(); }
    std::string Panel() { return display().txtBonus->text; }
    CurrencyTextUI& counter() { return *display().coinPlayer.Get(); }
    void Need(SignalStartGame::STATE state, int value) { stage->bus().Fire(SignalStartGame(state, value)); }
    void RealSeconds(float seconds) {
        // Real time runs on while the game time stands still.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) stage->runtime().Frame(0.02f);
    }
};

TEST_F(BonusDisplayTest, AllIsHiddenUntilABonusIsAnnounced) {
    Open();
    // Pointers to the handles, so the loop looks at the display's own members and copies none.
    for (auto* o : {&display().objBonus, &display().iconCoin, &display().iconHeart, &display().iconMagnet,
                    &display().bonusMagnet})
        EXPECT_FALSE(Shown(*o));
    EXPECT_FALSE(counter().gameObject().activeSelf());
}

TEST_F(BonusDisplayTest, ACoinBonusIsShownForASecondThenCreditedAndCountedUp) {
    GameStatic::COIN.Set(470);
    Open();
    Need(SignalStartGame::STATE::NeedShowBonusCoin, 30);
    EXPECT_TRUE(Shown(display().objBonus));
    EXPECT_TRUE(Shown(display().iconCoin));
    EXPECT_FALSE(Shown(display().iconHeart));
    EXPECT_EQ(Panel(), "+30");
    EXPECT_TRUE(counter().gameObject().activeSelf());
    EXPECT_EQ(counter().txtCurrency->text, "470") << "the balance as it is";
    // No frame has run since the signal, so the fade starts at 0 within the handling of the signal
    // itself.
    EXPECT_FLOAT_EQ(display().coinPlayerGroup->alpha, 0) << "fading in";
    Seconds(0.5f);
    EXPECT_NEAR(display().coinPlayerGroup->alpha, 1, 1e-4f);
    EXPECT_EQ(GameStatic::COIN.Get(), 470);
    // Brings the total to 1.06 seconds, just past the one second of showing: 470 + 30 = 500.
    Seconds(0.56f);
    EXPECT_EQ(GameStatic::COIN.Get(), 500) << "credited after its second";
    EXPECT_FALSE(Shown(display().objBonus));
    Seconds(0.2f);
    EXPECT_TRUE(counter().isShowDelay) << "counting up";
    EXPECT_EQ(counter().tartgetValue, 500);
    // About 2.5 seconds in all leave time for the count and the fade-out to end.
    Seconds(1.2f);
    EXPECT_FALSE(counter().gameObject().activeSelf()) << "faded out and put away";
    EXPECT_EQ(display().PendingCount(), 0);
}

TEST_F(BonusDisplayTest, HeartsAndTheMagnetAreAnnouncedTooAndARevivalHidesTheBadge) {
    GameStatic::HEART.Set(1);
    Open();
    Need(SignalStartGame::STATE::NeedShowBonusHeart, 2);
    EXPECT_TRUE(Shown(display().iconHeart));
    EXPECT_EQ(Panel(), "+2");
    Seconds(1.1f);
    EXPECT_EQ(GameStatic::HEART.Get(), 3);
    EXPECT_FALSE(Shown(display().objBonus));

    stage->bus().Fire(SignalAutoCollectCoin(false));
    EXPECT_FALSE(Shown(display().objBonus)) << "only a magnet switched on is announced";
    stage->bus().Fire(SignalAutoCollectCoin(true));
    EXPECT_TRUE(Shown(display().iconMagnet));
    // A magnet has no amount, so the panel must not keep the "+2" of the hearts before it.
    EXPECT_EQ(Panel(), "");
    Seconds(1.1f);
    EXPECT_FALSE(Shown(display().iconMagnet));
    // The announcement's icon is gone by now and the lasting badge has taken over. ASSERT stops
    // here if it is missing, since its scale is read next.
    ASSERT_TRUE(Shown(display().bonusMagnet));
    Seconds(0.5f);
    EXPECT_NEAR(display().bonusMagnet->transform().localScale().x, 1, 1e-3f) << "grown in";
    stage->bus().Fire<BallRevived>();
    EXPECT_FALSE(Shown(display().bonusMagnet));
}

// A display cut short still credits what it announced, once: the scene ending during a pause.
TEST_F(BonusDisplayTest, AnAnnouncementCutShortIsCreditedOnce) {
    GameStatic::COIN.Set(100);
    GameStatic::HEART.Set(1);
    Open();
    Need(SignalStartGame::STATE::NeedShowBonusCoin, 40);
    // Fired without a frame in between, so both announcements are open together and PendingCount
    // gives 2.
    Need(SignalStartGame::STATE::NeedShowBonusHeart, 2);
    // Three real seconds would be long enough to finish a display, so the unchanged balance shows
    // that it runs on game time.
    stage->runtime().time().timeScale = 0;
    RealSeconds(3);
    EXPECT_EQ(GameStatic::COIN.Get(), 100) << "the pause holds the display";
    EXPECT_EQ(display().PendingCount(), 2);
    // No frame runs after this, so unloading itself must pay both: 100 + 40 coins and 1 + 2
    // hearts. Paying the coins twice would give 180.
    stage->runtime().scenes().UnloadActive();
    EXPECT_EQ(GameStatic::COIN.Get(), 140);
    EXPECT_EQ(GameStatic::HEART.Get(), 3);
}

}  // namespace
}  // namespace game::testing

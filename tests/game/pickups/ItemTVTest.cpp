/*
 * Checks what TV items give when the ball touches them, from the signal to the stored totals. A
 * touch is logged at once, while coins and hearts wait in the HUD's bonus display for about a
 * second before they are added to GameStatic. The tests therefore check both sides of that wait,
 * and also a scene that ends during it. A skin TV instead changes the current skin for a trial and
 * remembers the earlier one. GameStatic values that shape the outcome are set before Open.
 */
#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextRenderer.h"
#include "game/ball/look/BallSkeletonSkin.h"
#include "game/ball/look/BallSkinIndex.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/economy/UIBonusInGame.h"
#include "game/pickups/ItemTVCoin.h"
#include "game/pickups/ItemTVHeart.h"
#include "game/pickups/ItemTVSkin.h"
#include "game/pickups/TVArt.h"
#include "game/skin/SkinController.h"
#include "support/PickupFixture.h"

namespace game::testing {
namespace {

class ItemTVTest : public PickupTest {
  protected:
    SkinController& skins() { return stage->runtime().projectContainer().Resolve<SkinController>(); }
    // Puts the ball on a TV standing at `x` and runs the one step in which the contact is handled.
    // The bonus is announced by then but not yet credited.
    void Touch(float x) {
        PutBall({x, 0.6f});
        stage->Step();
    }
    // Switched-off TVs stay in the list, so an index still means the same TV after it has been
    // used.
    engine::GameObject& TV(std::size_t index) { return All<ItemTVController>().at(index)->gameObject(); }
    // A TV without a text child gives an empty string, so a comparison fails with a message
    // instead of following a null pointer.
    static std::string ScreenText(engine::GameObject& tv) {
        engine::GameObject* text = tv.FindChild("TextBonus");
        return text ? text->GetComponent<engine::TextRenderer>()->text() : "";
    }
};

TEST_F(ItemTVTest, EachKindGivesItsContentOnceAndIsGone) {
    // A starting total other than zero shows that the gift is added and does not replace it: 500 +
    // 1000 = 1500.
    GameStatic::COIN.Set(500);
    placed = {{"TVCoin", {3, 0}}, {"TVHeart", {8, 0}}, {"TVMagnet", {13, 0}}};
    Open({0, 0.5f});
    EXPECT_EQ(ScreenText(TV(0)), "+1000");
    EXPECT_EQ(ScreenText(TV(1)), "3");
    EXPECT_EQ(All<ItemTVController>().at(0)->type, ItemTVController::Type::Coin);
    EXPECT_EQ(All<ItemTVController>().at(1)->type, ItemTVController::Type::Heart);
    EXPECT_EQ(All<ItemTVController>().at(2)->type, ItemTVController::Type::Magnet);

    Touch(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Trigger:TV", "Change:Coin:1000"}));
    EXPECT_FALSE(TV(0).activeSelf());
    EXPECT_EQ(GameStatic::COIN.Get(), 500) << "shown first";
    // Just over the one second the display holds the coins back.
    Seconds(1.1f);
    EXPECT_EQ(GameStatic::COIN.Get(), 1500);

    heard.clear();
    Touch(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"Trigger:TV", "Change:Heart:3"}));
    Seconds(1.1f);
    EXPECT_EQ(GameStatic::HEART.Get(), 8);

    heard.clear();
    Touch(13);
    EXPECT_EQ(heard, (std::vector<std::string>{"Trigger:TV", "Magnet:on"}));
    // Waits well past the display time, so a second credit from any of the three would show up.
    Seconds(3);
    EXPECT_EQ(GameStatic::COIN.Get(), 1500) << "nothing more";
    EXPECT_EQ(GameStatic::HEART.Get(), 8);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(TV(i).activeSelf());
}

TEST_F(ItemTVTest, TheSkinTVLendsTheCheapestSkinNotOwnedForTheLevel) {
    placed = {{"TVSkin", {3, 0}}};
    Open({0, 0.5f});
    // The TV has already chosen by now. Comparing the two ids works only because asking again,
    // despite the method's name, gives the same offer.
    const std::optional<SkinItem> offer = skins().GetRandomTrySkin();
    ASSERT_TRUE(offer);
    // The cast is unchecked and holds because a skin TV is the only TV placed.
    auto& tv = static_cast<ItemTVSkin&>(*All<ItemTVController>().at(0));
    ASSERT_TRUE(tv.trySkin);
    EXPECT_EQ(tv.trySkin->id, offer->id);
    EXPECT_TRUE(TV(0).activeSelf());
    // The screen shows the ball in the offered skin.
    const auto& spines = stage->runtime().projectContainer().Resolve<BallSpineInstaller::BallSpineData>();
    ASSERT_NE(tv.skinBall.Get(), nullptr);
    ASSERT_NE(tv.skinBall->figure(), nullptr);
    const int index = BallSkinIndex::IndexOf(offer->nameSkinSpine);
    EXPECT_EQ(tv.skinBall->figure()->skeletonData(), spines.ballSpines.at(static_cast<std::size_t>(index)));

    // The ball's display dressed as the game dresses it, so the trial can be seen on the ball.
    engine::GameObject& display = *BallObject().FindChild(Ball::DATA_BIDING_NAME);
    auto& dress = display.AddComponent<BallSkeletonSkin>();
    dress.ballSpineData = &spines;
    // Must be read before the touch, which overwrites the current skin.
    const int before = GameStatic::CURRENT_SKIN.Get();
    Touch(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Trigger:TV", "ChangeSkin"}));
    // The lent skin becomes both the trial and the current one, and the earlier id is kept aside.
    // RecoverBall needs that id to put the old skin back.
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), offer->id);
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), offer->id);
    EXPECT_EQ(GameStatic::CURRENT_SKIN_BEFORE_TRY.Get(), before);
    EXPECT_FALSE(skins().IsOwnSkin(offer->id)) << "lent, not given";
    Seconds(0.5f);
    EXPECT_EQ(dress.figure()->skeletonData(), spines.ballSpines.at(static_cast<std::size_t>(index)))
        << "the ball is seen in the lent skin";
    skins().RecoverBall();
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), before) << "the menu (here the session) ends the trial";
}

TEST_F(ItemTVTest, ASkinTVWithNothingToOfferIsGoneFromTheFirstFrame) {
    placed = {{"TVSkin", {3, 0}}};
    GameStatic::CUR_LEVEL = 2;
    // Comes before Open because the TV picks its offer while the level opens. With every ball
    // owned there is nothing left to lend.
    stage->runtime().projectContainer().Resolve<SkinController>().UnlockAllBall();
    Open({0, 0.5f});
    EXPECT_FALSE(TV(0).activeSelf());
    Touch(3);
    EXPECT_TRUE(heard.empty());
}

// The display announces the coins for a second of game time before they are credited. Paused and
// left in the meantime, the level's end cuts the display short: the coins are credited then, once.
TEST_F(ItemTVTest, ATVsCoinsCutShortByTheEndOfTheSceneAreCreditedOnce) {
    struct Case {
        const char* name;
        float secondsBeforeEnd;
        bool paused;
    };
    for (const Case& c :
         {Case{"left while paused", 0.5f, true}, Case{"left after the display", 2.5f, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh stage, because the previous one was left with its scene unloaded.
        // The level builder belongs to the stage and has to be set again.
        stage = std::make_unique<BallStage>();
        stage->SetLevelBuilder([this](engine::Runtime& runtime, engine::Scene& scene, const std::string&) {
            return &BuildLevel(runtime, scene);
        });
        // Set again for each case, so the second does not start from the first one's totals of
        // 1500 and 5.
        GameStatic::COIN.Set(500);
        GameStatic::HEART.Set(2);
        placed = {{"TVCoin", {3, 0}}, {"TVHeart", {6, 0}}};
        Open({0, 0.5f});
        Touch(3);
        Touch(6);
        ASSERT_EQ(hud.bonus->PendingCount(), 2);
        // Stopped game time never finishes the display, so the coins are still pending when the
        // scene ends.
        if (c.paused) stage->runtime().time().timeScale = 0;
        Seconds(c.secondsBeforeEnd);
        EXPECT_EQ(GameStatic::COIN.Get(), c.paused ? 500 : 1500);
        // Ending the scene pays what is pending. In the paused case this lifts 500 to 1500 and 2
        // hearts to 5; in the other it must add nothing.
        stage->runtime().scenes().UnloadActive();
        EXPECT_EQ(GameStatic::COIN.Get(), 1500);
        EXPECT_EQ(GameStatic::HEART.Get(), 5);
        // Time runs again so that a timer left over from the display would fire within the next
        // 100 steps and be noticed.
        stage->runtime().time().timeScale = 1;
        stage->Step(100);
        EXPECT_EQ(GameStatic::COIN.Get(), 1500) << "never twice";
        EXPECT_EQ(GameStatic::HEART.Get(), 5);
    }
}

TEST_F(ItemTVTest, TheSetIsWoodInTheGrassAndSteelInTheFactory) {
    placed = {{"TVCoin", {3, 0}}};
    for (int level : {2, 22}) {
        // The level is given both here and to Open, and its world decides the look: 2 lies in the
        // grass, 22 in the factory.
        GameStatic::CUR_LEVEL = level;
        Open({0, 0.5f}, false, level);
        auto* art = TV(0).FindChild("Art")->GetComponent<TVArt>();
        EXPECT_EQ(art->factory(), level == 22) << "level " << level;
    }
}

}  // namespace
}  // namespace game::testing

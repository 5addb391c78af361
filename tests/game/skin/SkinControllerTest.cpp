/*
 * Checks the skin catalogue and its controller: which skins a player owns, which are marked as not
 * yet viewed, which one is worn, and what a restart keeps. Tests mostly act by firing unlock and
 * achievement signals on the bus, then read the controller, the saved preferences, the static game
 * state, and the progress and analytics records. Random choice goes through a source that returns
 * a fixed number, so picks can be worked out by hand. The static state and the preferences outlive
 * a container, so a restart resets the first and keeps the second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/skin/SkinController.h"
#include "support/ServiceFixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;
using Ids = std::vector<int>;

// Two free skins, coin skins priced 500, 100 and 300, achievement skins of missions 1 to 3, a premium.
constexpr const char* CATALOGUE =
    "1,Free,0,One,a_1\n2,Free,0,Two,a_2\n3,Coin,500,Five,a_3\n4,Coin,100,One hundred,a_4\n"
    "5,Coin,300,Three,a_5\n6,Achievement,1,A,a_6\n7,Achievement,2,B,a_7\n8,Achievement,3,C,a_8\n"
    "9,Premium,0,P,a_9\n";

class SkinTest : public testing::ServiceTest {
  protected:
    void Build(const char* catalogue = CATALOGUE) {
        container().BindInstance(SkinSetting::FromLines(catalogue));
        // Records the range asked for but returns the fixed draw whatever the range is. The
        // controller then takes that number modulo the length of its list.
        container().BindInstance(SkinController::RandomSource{[this](int lo, int hi) {
            draws.emplace_back(lo, hi);
            return draw;
        }});
        container().BindInterfacesAndSelfTo<SkinController>().AsSingle().NonLazy();
        Start();
    }
    // Imitates closing and reopening the game: static state and the container are replaced while
    // the preferences stay, so whatever is still there afterwards was loaded from them. The
    // recorded draws are cleared so that a test can tell whether the new start drew again.
    void Restart() {
        GameStatic::ResetForNewProcess();
        draws.clear();
        NewContainer();
        Build();
    }
    SkinController& skins() { return container().Resolve<SkinController>(); }
    static Ids IdsOf(const std::vector<SkinItem>& list) {
        Ids ids;
        for (const SkinItem& skin : list) ids.push_back(skin.id);
        return ids;
    }
    // One such entry is recorded per newly unlocked skin, so the count shows how many unlocks were
    // reported.
    int unlockBalls() const { return static_cast<int>(std::count(progress.begin(), progress.end(), "8:1")); }
    int allAchievementBalls() const {
        return static_cast<int>(std::count(progress.begin(), progress.end(), "15:1"));
    }

    // Set it before Build if the very first selection should use another number, since a new
    // player's skin is drawn during Build.
    int draw = 1;
    std::vector<std::pair<int, int>> draws;
};

TEST_F(SkinTest, ANewPlayerOwnsTheFreeSkinsMarkedNewAndWearsOne) {
    Build();
    EXPECT_EQ(skins().skinManager().userSkin.unlockedSkin, (Ids{1, 2}));
    EXPECT_EQ(skins().unviewunlockedBall, (Ids{1, 2}));
    EXPECT_TRUE(skins().isExistUnviewUnlockedBall());
    EXPECT_EQ(unlockBalls(), 2);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 9998}}));
    // 1 mod 2 is 1, which picks the second of the owned skins 1 and 2.
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 2) << "draw 1 of the two owned";
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_2");
    EXPECT_TRUE(skins().IsOwnSkin(9)) << "a premium skin is always owned";
    EXPECT_FALSE(skins().IsOwnSkin(3));
    // Free skins come first, then the coin skins by price: 100 for skin 4, 300 for skin 5 and 500
    // for skin 3.
    EXPECT_EQ(IdsOf(skins().CoinBalls()), (Ids{1, 2, 4, 5, 3}));
    EXPECT_EQ(IdsOf(skins().AchievementBalls()), (Ids{6, 7, 8}));
    EXPECT_EQ(IdsOf(skins().PremiumBalls()), (Ids{9}));
    EXPECT_EQ(analytics().events(), (Lines{"Skin_1Unlocked", "Skin_2Unlocked"}));
}

TEST_F(SkinTest, OwnedSkinsMarksAndSelectionRoundTripARestart) {
    Build();
    bus().Fire(SignalUnlockBall(5, false));
    // The second argument also selects the skin, and a selected skin counts as viewed, so skin 3
    // gets no mark while skin 5 does.
    bus().Fire(SignalUnlockBall(3, true));
    skins().ViewUnlockedBall(1);
    // The saved order is the order of unlocking, not of ids.
    EXPECT_EQ(PlayerPrefsHelper::GetString(PlayerPrefKeys::KEY_USER_UNLOCKED_SKIN, ""),
              R"({"unlockedSkin":[1,2,5,3]})");
    Restart();
    EXPECT_EQ(skins().skinManager().userSkin.unlockedSkin, (Ids{1, 2, 5, 3}));
    EXPECT_EQ(skins().unviewunlockedBall, (Ids{2, 5})) << "the skin bought and selected carries no mark";
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 3);
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_3");
    EXPECT_EQ(unlockBalls(), 0) << "nothing is unlocked again";
    // The selection came from the preferences, so no skin had to be drawn.
    EXPECT_TRUE(draws.empty());
}

TEST_F(SkinTest, UnlockingAnOwnedSkinOnlySelectsIt) {
    Build();
    progress.clear();
    bus().Fire(SignalUnlockBall(1, true));
    // Skin 1 is already owned, so the signal changes the selection without reporting another
    // unlock.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 1);
    bus().Fire(SignalUnlockBall(4, true));
    EXPECT_EQ(progress, Lines{"8:1"});
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 4);
    EXPECT_TRUE(skins().IsViewUnlockedBall(4)) << "a skin chosen on the spot is seen";
}

// With three achievement skins the entry is due when the second is owned. It must come once,
// whether the skins arrive through completed missions or as direct rewards.
TEST_F(SkinTest, AllAchievementSkinsButOneFiresOnceByEitherPath) {
    struct Row {
        const char* name;
        bool byReward;
    };
    for (const Row& row : {Row{"missions", false}, Row{"rewards", true}}) {
        SCOPED_TRACE(row.name);
        // Preferences survive a new container, so without this the second row would start with the
        // skins of the first.
        PlayerPrefsHelper::DeleteAll();
        GameStatic::ResetForNewProcess();
        NewContainer();
        Build();
        auto give = [&](int skin, int mission) {
            if (row.byReward)
                bus().Fire(SignalUnlockBall(skin, false));
            else
                bus().Fire(SignalCompletedAchievement(mission, 8, ""));
        };
        give(6, 1);
        EXPECT_EQ(allAchievementBalls(), 0);
        give(7, 2);
        EXPECT_EQ(allAchievementBalls(), 1) << "A and B owned, C left";
        give(8, 3);
        EXPECT_EQ(allAchievementBalls(), 1) << "the last one fires nothing more";
    }
}

TEST_F(SkinTest, ARewardThatBringsTheLastButOneCountsToo) {
    Build();
    bus().Fire(SignalCompletedAchievement(1, 8, ""));
    // Skin 8 comes out of order as a reward. What counts is how many achievement skins are owned,
    // not which of them or how they came.
    bus().Fire(SignalUnlockBall(8, false));
    EXPECT_EQ(allAchievementBalls(), 1) << "the free-skin offer gave C; B is the one left";
    bus().Fire(SignalCompletedAchievement(2, 8, ""));
    EXPECT_EQ(allAchievementBalls(), 1);
    EXPECT_EQ(analytics().events().back(), "Skin_7_Achievement_Unlocked");
}

// The short list holds up to three skins, cheapest first, and the full list adds the achievement
// skins after the coin skins. Owned skins leave both lists, so they shrink to one entry and then
// to none.
TEST_F(SkinTest, TrySkinsAreTheCheapestNotOwned) {
    Build();
    EXPECT_EQ(IdsOf(skins().GetRandomTrySkins()), (Ids{4, 5, 3}));
    EXPECT_EQ(IdsOf(skins().GetTrySkins()), (Ids{4, 5, 3, 6, 7, 8}));
    EXPECT_EQ(skins().GetRandomTrySkin()->id, 4);
    for (int id : {3, 4, 5, 6, 7}) bus().Fire(SignalUnlockBall(id, false));
    EXPECT_EQ(IdsOf(skins().GetRandomTrySkins()), Ids{8}) << "one left gives one";
    EXPECT_EQ(skins().GetRandomFreeSkin()->id, 8);
    bus().Fire(SignalUnlockBall(8, false));
    EXPECT_TRUE(skins().GetRandomTrySkins().empty());
    EXPECT_FALSE(skins().GetRandomTrySkin());
    EXPECT_FALSE(skins().GetRandomFreeSkin()) << "no draw over an empty list";
}

// Works the modulo through with 9997. Of the 2 owned skins it picks index 1, skin 2; of the 6 not
// owned, 9997 - 9996 = 1, skin 5; of all 9, 9997 - 9990 = 7, which is "a_8".
TEST_F(SkinTest, RandomDrawsOverTheirLists) {
    draw = 9997;
    Build();
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 2);
    EXPECT_EQ(skins().GetRandomFreeSkin()->id, 5) << "entry 9997 mod 6 of 4, 5, 3, 6, 7, 8";
    EXPECT_EQ(skins().GetRandomSkinName(), "a_8") << "entry 9997 mod 9";
    EXPECT_EQ(draws.back(), std::make_pair(0, 999998));
}

// A modulo by the length of an empty list would divide by zero, so an empty list must be caught
// before any draw is made.
TEST_F(SkinTest, EmptyCatalogueNeverDrawsFromNothing) {
    Build("");
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 1) << "nothing owned selects 1";
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "");
    EXPECT_EQ(skins().GetRandomSkinName(), "");
    EXPECT_FALSE(skins().GetRandomFreeSkin());
    EXPECT_TRUE(draws.empty());
}

TEST_F(SkinTest, ATrialEndsOnTheFirstSelectionBeforeIt) {
    Build();
    for (int id : {3, 4, 5}) bus().Fire(SignalUnlockBall(id, false));
    skins().SetCurrentSkin(3);
    GameStatic::TrySkin(6);
    skins().SetCurrentSkin(6);
    // Skin 6 is itself on trial at this point, so the second trial must keep the remembered skin 3
    // and not replace it with 6.
    GameStatic::TrySkin(7);
    skins().SetCurrentSkin(7);
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_7");
    skins().RecoverBall();
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 3);
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_3");
    // Zero means that no trial is running, which is why the next recovery leaves skin 4 in place.
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), 0);
    skins().SetCurrentSkin(4);
    skins().RecoverBall();
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 4) << "no trial, nothing to restore";
}

// The skin worn before the trial is saved as well. After the restart an owned skin is worn for the
// time being, and RecoverBall still brings back skin 5.
TEST_F(SkinTest, ATrialSurvivesARestartUntilRecovered) {
    Build();
    bus().Fire(SignalUnlockBall(5, true));
    GameStatic::TrySkin(7);
    skins().SetCurrentSkin(7);
    Restart();
    EXPECT_TRUE(skins().IsOwnSkin(GameStatic::CURRENT_SKIN))
        << "a trial skin is not owned, so one owned is worn";
    skins().RecoverBall();
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 5);
}

TEST_F(SkinTest, ViewingClearsMarksAndTellsWhetherAnyRemain) {
    Build();
    std::vector<bool> told;
    // The address of the local vector serves as the subscriber's key.
    bus().Subscribe<SignalChangeUnviewBall>(
        &told, std::function<void(const SignalChangeUnviewBall&)>(
                   [&](const SignalChangeUnviewBall& s) { told.push_back(s.isExistUnviewedBall); }));
    skins().ViewUnlockedBall(1);
    skins().ViewUnlockedBall(1);
    skins().ViewUnlockedBall(2);
    // Viewing skin 1 leaves skin 2 marked, so true is sent. Viewing it again changes nothing and
    // sends nothing, and viewing skin 2 clears the last mark and sends false.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(SkinController::KEY_UNVIEWED_UNLOCKED_BALL));
    EXPECT_FALSE(skins().isExistUnviewUnlockedBall());
}

TEST_F(SkinTest, EventSubscribersEndWithTheirOwners) {
    Build();
    auto owner = std::make_shared<int>(0);
    auto stays = std::make_shared<int>(0);
    int changed = 0, changedStays = 0;
    Ids unlocked;
    // OnChangeSkin is static and shared by all controllers, while OnUnlockSkin belongs to one
    // controller. Both tie a subscriber to its owner's lifetime.
    SkinController::OnChangeSkin.Subscribe(engine::MakeTweenOwner(owner), [&] { ++changed; });
    SkinController::OnChangeSkin.Subscribe(engine::MakeTweenOwner(stays), [&] { ++changedStays; });
    skins().OnUnlockSkin.Subscribe(engine::MakeTweenOwner(owner), [&](int id) { unlocked.push_back(id); });
    bus().Fire(SignalUnlockBall(3, true));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(unlocked, Ids{3});
    owner.reset();
    bus().Fire(SignalUnlockBall(4, true));
    EXPECT_EQ(changed, 1) << "not called once its owner is gone";
    EXPECT_EQ(unlocked, Ids{3});
    EXPECT_EQ(changedStays, 2);
    SkinController::OnChangeSkin.Unsubscribe(stays.get());
    skins().SetCurrentSkin(1);
    EXPECT_EQ(changedStays, 2);
    // Zero shows that the expired owner's entry is gone too, not just the one removed by hand.
    EXPECT_EQ(SkinController::OnChangeSkin.Count(), 0u);
}

TEST(SkinLines, RefusedLinesAndCatalogueChecks) {
    std::vector<std::string> errors;
    SkinSetting setting = SkinSetting::FromLines(
        "1,Free,0,One,a_1\nx,Coin,10,Bad id,a_2\n3,Gold,10,Bad kind,a_3\n4,Coin,lots,Price,a_4\n", &errors);
    // Skins 1 and 4 remain. The price "lots" adds no error, which is why there are two errors for
    // three faulty lines.
    ASSERT_EQ(setting.listSkins.size(), 2u);
    EXPECT_EQ(errors.size(), 2u) << "an unreadable id or kind is refused, never read as id 0";
    EXPECT_EQ(setting.listSkins[1].price, 0) << "an unreadable price reads as 0";

    SkinSetting bad = SkinSetting::FromLines(
        "0,Coin,10,Zero,a_1\n2,Coin,10,Two,a_2\n2,Coin,20,Again,a_3\n4,Achievement,99,A,a_4\n5,Coin,1,Far,a_"
        "34\n"
        "6,Coin,1,Odd,a_07\n");
    // Check is given missions 1 and 2, so a price of 99 matches neither. Figures must match
    // exactly, so a leading zero as in "a_07" is reported like a number out of range.
    EXPECT_EQ(bad.Check({1, 2}), (Lines{"skin 0: the id must be above 0", "skin 2: the id is used twice",
                                        "skin 4: its price 99 names no mission",
                                        "skin 5: its figure 'a_34' is not one of a_1 ... a_33",
                                        "skin 6: its figure 'a_07' is not one of a_1 ... a_33",
                                        "no skin is Free, so a new player would own none"}));
    // Of the six skins this removes two. The others that Check reported stay in the list, since
    // just a zero or repeated id makes a skin unusable.
    bad.DropUnusable();
    EXPECT_EQ(bad.listSkins.size(), 4u) << "id 0 and the repeated 2 go; the first 2 stays";
    EXPECT_EQ(bad.listSkins[0].nameShow, "Two");
}

}  // namespace
}  // namespace game

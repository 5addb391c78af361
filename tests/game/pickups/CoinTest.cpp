/*
 * Runs coins, and the TV items placed beside them, through a simulated level and checks what a
 * pick-up sets off. `placed` is filled first because Open builds the level from it. Ball and coin
 * are then brought together by putting the ball on the coin, rolling it there or letting the
 * magnet pull. The stage finds contacts only while it steps, so a step comes between moving the
 * ball and reading the outcome. Outcomes are read from the `heard` log of signals, the scene's
 * coin counters and the state of the objects. The list of coins left has to survive a rebuild of
 * the level, while the magnet must not.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bot/LevelBot.h"
#include "game/economy/UIBonusInGame.h"
#include "game/economy/UserCoinInGame.h"
#include "game/elements/Pool.h"
#include "game/sound/SoundManager.h"
#include "game/ui/InGameHud.h"
#include "game/core/InputController.h"
#include "support/PickupFixture.h"

namespace game::testing {
namespace {

// The helpers look things up anew at each call, so they stay right after a rebuild or a second
// Open. Fetch a Coin again after either one instead of keeping the old reference.
class CoinTest : public PickupTest {
  protected:
    UserCoinInGame& coins() { return stage->scene().Resolve<UserCoinInGame>(); }
    GameController& controller() { return stage->scene().Resolve<GameController>(); }
    Coin& CoinAt(std::size_t index) { return *Coins().at(index); }
    // Starts the magnet straight from the bus, so a test needs no magnet TV in its level.
    void Magnet() { stage->bus().Fire(SignalAutoCollectCoin(true)); }
    // Keeps the pick-up lines of the log in the order heard. A line holds the coin's index and its
    // worth, so "Collected:3:50" is coin 3 giving 50. Searching backwards from position 0 can
    // match only at the start of the line.
    std::vector<std::string> Collected() const {
        std::vector<std::string> out;
        for (const auto& line : heard)
            if (line.rfind("Collected:", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(CoinTest, APickUpIsAnnouncedThenCountedAndTheCoinIsGone) {
    placed = {{"Coin", {0, 0.5f}}};
    Open({-3, 0.5f});
    ASSERT_EQ(created, std::vector<int>{0}) << "the coin reports itself once at its first frame";
    EXPECT_EQ(controller().listIndexCoinExist(), std::vector<int>{0});
    stage->input().SetHorizontal(1);
    // Stops as soon as anything is logged, so the exact comparison below also requires both
    // signals to come in the same step, the touch before the count.
    stage->StepUntil([&] { return !heard.empty(); }, 200);
    stage->input().SetHorizontal(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"Trigger:Coin", "Collected:0:50"}));
    // The two counters differ: CoinCollect adds up the worth, 50 a coin, and GoldCollect the
    // number of coins.
    EXPECT_EQ(coins().CoinCollect, 50);
    EXPECT_EQ(coins().GoldCollect, 1);
    EXPECT_FALSE(CoinAt(0).gameObject().activeSelf());
    EXPECT_TRUE(controller().listIndexCoinExist().empty()) << "the level controller crossed it off";
}

// A ball that meets a coin with two colliders in one step (a solid one and a trigger one) takes it
// once; a TV item touched so gives its content once.
TEST_F(CoinTest, TwoBallCollidersInOneStepTakeACoinAndATVOnce) {
    placed = {{"Coin", {4, 0.5f}}, {"TVCoin", {10, 0}}};
    Open({-3, 0.5f});
    // The extra trigger circle rides on the ball's own object, so one overlap yields two contacts
    // with the same coin in a single step.
    auto& second = BallObject().AddComponent<engine::CircleCollider2D>();
    second.SetRadius(0.55f);
    second.SetTrigger(true);
    stage->Step();
    Pool* sounds = stage->runtime().projectContainer().Resolve<SoundManager>().pool();
    ASSERT_NE(sounds, nullptr);
    // A playing sound is an object taken out of the pool, so the drop in free objects counts the
    // sounds started. The baseline must be read before the ball is put on the coin.
    const std::size_t freeBefore = sounds->availableCount();
    PutBall({4, 0.5f});
    stage->Step();
    EXPECT_EQ(Collected(), std::vector<std::string>{"Collected:0:50"});
    EXPECT_EQ(Count("Trigger:Coin"), 1);
    EXPECT_EQ(coins().CoinCollect, 50);
    EXPECT_EQ(coins().GoldCollect, 1);
    EXPECT_EQ(sounds->availableCount(), freeBefore - 1) << "one CollectCoin sound";
    PutBall({10, 0.6f});
    stage->Step();
    EXPECT_EQ(Count("Change:Coin:1000"), 1);
    EXPECT_EQ(Count("Trigger:TV"), 1);
    // The credit comes about a second after the touch. Exactly 1000 also shows that the 50 picked
    // up in the level is counted apart from the stored total.
    Seconds(1.5f);
    EXPECT_EQ(GameStatic::COIN.Get(), 1000) << "the TV's coins credited once";
}

// Contacts of one step are handed out one after another. The contact buffer stops handing them to an
// object that switched itself off, but the coin and the TV do not lean on that: whatever reaches them
// after the first touch of the ball (solid or trigger) takes nothing.
TEST_F(CoinTest, ContactsAfterTheFirstTouchTakeNothing) {
    placed = {{"Coin", {4, 0.6f}}, {"TVHeart", {8, 0}}};
    Open({-3, 0.5f});
    int missionReports = 0;
    // The signal carries other achievement types too, so only coin reports are counted.
    stage->bus().Subscribe<SignalProgressAchievement>(
        this, std::function<void(const SignalProgressAchievement&)>([&](const SignalProgressAchievement& s) {
            missionReports += s.type == AchievementType::CollectCoin ? 1 : 0;
        }));
    auto& ball = *BallObject().GetComponent<engine::Collider2D>();
    // The contacts are made by hand and passed straight to the handlers. No step runs in between,
    // so the contact buffer cannot filter them and only the items' own guard is tested.
    engine::Collision2D solid;
    solid.gameObject = &BallObject();
    Coin& coin = CoinAt(0);
    coin.OnTriggerEnter2D(ball);
    coin.OnCollisionEnter2D(solid);
    coin.OnTriggerEnter2D(ball);
    EXPECT_EQ(Collected(), std::vector<std::string>{"Collected:0:50"});
    EXPECT_EQ(Count("Trigger:Coin"), 1);
    EXPECT_EQ(coins().CoinCollect, 50);
    EXPECT_EQ(coins().GoldCollect, 1);
    EXPECT_EQ(missionReports, 1);
    ItemTVController& tv = *All<ItemTVController>().at(0);
    // The TV gets the solid contact first and the coin got the trigger first, so both kinds are
    // tried as the opening touch.
    tv.OnCollisionEnter2D(solid);
    tv.OnTriggerEnter2D(ball);
    EXPECT_EQ(Count("Change:Heart:3"), 1);
    EXPECT_EQ(Count("Trigger:TV"), 1);
}

// Twenty coins lie 0.02 apart, from x 4.00 to 4.38, so a ball put at 4.2 is at most 0.2 from any
// of them along x and overlaps them all in one step. The count is still 20 times 50, or 1000: only
// the sound is merged, not the reward.
TEST_F(CoinTest, CoinsTakenInTheSameStepRingOnce) {
    for (int i = 0; i < 20; ++i) placed.push_back({"Coin", {4.0f + 0.02f * static_cast<float>(i), 0.6f}});
    Open({-3, 0.5f});
    Pool* sounds = stage->runtime().projectContainer().Resolve<SoundManager>().pool();
    ASSERT_NE(sounds, nullptr);
    const std::size_t freeBefore = sounds->availableCount();
    PutBall({4.2f, 0.5f});
    stage->Step();
    ASSERT_EQ(Collected().size(), 20u);
    EXPECT_EQ(coins().CoinCollect, 1000);
    EXPECT_EQ(sounds->availableCount(), freeBefore - 1) << "one ring, not twenty times as loud";
}

// The coins lie about 3.0 and 4.9 units from the ball, both within the magnet's reach. Their
// different distances fix the order of arrival, which the log comparison relies on.
TEST_F(CoinTest, TwoCoinsReachedByTheMagnetInOneFrameBothFlyAndAreTakenOneByOne) {
    placed = {{"Coin", {3, 0.6f}}, {"Coin", {4.5f, 2.5f}}};
    Open({0, 0.5f});
    Magnet();
    // The signal switches the sensors on at once, before any step. The step then finds the ball
    // inside them, which starts the flight and switches the sensor off again.
    EXPECT_TRUE(SensorOn(CoinAt(0)));
    EXPECT_TRUE(SensorOn(CoinAt(1)));
    stage->Step();
    EXPECT_TRUE(CoinAt(0).isMoveToBall);
    EXPECT_TRUE(CoinAt(1).isMoveToBall) << "both felt the ball in the same step";
    EXPECT_FALSE(SensorOn(CoinAt(0)));
    stage->StepUntil([&] { return Collected().size() == 2; }, 60);
    EXPECT_EQ(Collected(), (std::vector<std::string>{"Collected:0:50", "Collected:1:50"}))
        << "the nearer coin arrives first, each on its own contact";
    EXPECT_EQ(coins().CoinCollect, 100);
    EXPECT_NEAR(BallAt().x, 0, 0.3f) << "the ball did not have to move";
}

// Guards the contact between a moving coin and a sleeping body: the ball must be taken as touched
// although nothing has woken it beforehand.
TEST_F(CoinTest, ACoinPulledToABallAtRestIsTaken) {
    placed = {{"Coin", {4, 0.6f}}};
    Open({0, 0.5f});
    auto& body = *BallObject().GetComponent<engine::Rigidbody2D>();
    stage->StepUntil([&] { return body.IsSleeping(); }, 300);
    ASSERT_TRUE(body.IsSleeping()) << "a ball left alone falls asleep";
    // Starts the pull directly, without a magnet or sensor, so the sleeping ball is the only
    // condition under test.
    CoinAt(0).HandleEvent();
    stage->Step(30);
    EXPECT_EQ(Collected(), std::vector<std::string>{"Collected:0:50"});
}

TEST_F(CoinTest, ACoinFlyingToTheBallGoesOnThroughASecondMagnetSignal) {
    placed = {{"Coin", {5, 0.6f}}, {"Coin", {20, 0.6f}}};
    Open({0, 0.5f});
    Magnet();
    stage->Step();
    ASSERT_TRUE(CoinAt(0).isMoveToBall);
    EXPECT_TRUE(SensorOn(CoinAt(1))) << "out of reach, still waiting for the ball";
    // No step follows this second signal before the checks, so they see what the signal itself
    // does: a flying coin must neither stop nor get its sensor back.
    Magnet();
    EXPECT_TRUE(CoinAt(0).isMoveToBall);
    EXPECT_FALSE(SensorOn(CoinAt(0))) << "only coins still in place sense again";
    EXPECT_TRUE(SensorOn(CoinAt(1)));
    stage->StepUntil([&] { return !Collected().empty(); }, 60);
    EXPECT_EQ(Collected(), std::vector<std::string>{"Collected:0:50"});
}

// The magnet reaches the coins in play when it starts. A coin that leaves play lets go of it, so one
// hidden and dropped back (as a boss drops its coins) waits in its place for the ball to come.
TEST_F(CoinTest, AHiddenCoinDroppedAgainIsNotPulled) {
    placed = {{"Coin", {9, 0.6f}}};
    Open({0, 0.5f});
    Magnet();
    Coin& coin = CoinAt(0);
    ASSERT_TRUE(SensorOn(coin)) << "out of reach at x 9";
    coin.gameObject().SetActive(false);
    EXPECT_FALSE(SensorOn(coin)) << "a coin out of play turns its sensor off";
    // The drop starts above the coin's own place and ends there. The half second waited next is
    // longer than the 0.35 s flight.
    coin.DropCoinFromBoss({9, 5, 0});
    Seconds(0.5f);
    EXPECT_NEAR(coin.transform().position().y, 0.6f, 1e-3f) << "home again";
    // The gap is now 4 units, less than the 5 from which a coin is pulled in another test. Only
    // the switched-off sensor can keep this one in place.
    PutBall({5, 0.5f});
    Seconds(1);
    EXPECT_FALSE(coin.isMoveToBall);
    EXPECT_NEAR(coin.transform().position().x, 9, 1e-3f) << "within reach, yet not pulled";
    EXPECT_TRUE(Collected().empty());
}

// The coin is taken once first, so the drop also has to bring a used coin back into play.
TEST_F(CoinTest, ACoinDroppedByABossCannotBeTakenInFlight) {
    placed = {{"Coin", {6, 0.6f}}};
    Open({0, 0.5f});
    Coin& coin = CoinAt(0);
    PutBall({6, 0.5f});
    stage->Step();
    ASSERT_EQ(Collected().size(), 1u);
    ASSERT_TRUE(coin.IsTaken());
    PutBall({0, 0.5f});
    stage->Step(2);
    // Dropped from where the ball is: in flight it passes through the ball.
    coin.DropCoinFromBoss(BallAt());
    EXPECT_FALSE(coin.IsTaken()) << "dropped, it is in play again";
    // The ball keeps up with the coin all the way (17 steps of 0.02 s).
    for (int i = 0; i < 17; ++i) {
        // The ball is moved after the step, so the next step begins with it under the coin. After
        // 17 steps 0.34 s have passed, just short of the 0.35 s flight.
        stage->Step();
        PutBall({coin.transform().position().x, 0.5f});
    }
    EXPECT_EQ(Collected().size(), 1u) << "untakeable during its 0.35 s flight";
    // Two more steps make 0.38 s, enough for the coin to land.
    stage->Step(2);
    EXPECT_NEAR(coin.transform().position().x, 6, 1e-3f);
    PutBall({6, 0.5f});
    stage->Step(2);
    EXPECT_EQ(Collected().size(), 2u) << "an ordinary coin once home";
}

TEST_F(CoinTest, ARebuiltLevelShowsOnlyTheCoinsLeftAndAnnouncesNone) {
    for (int i = 0; i < 10; ++i) placed.push_back({"Coin", {4.0f + 2.0f * static_cast<float>(i), 0.6f}});
    Open({-5, 0.5f});
    ASSERT_EQ(created, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The checkpoint is set before any coin is taken, so the coins missing after the revival must
    // come from the record of pick-ups, not from the checkpoint.
    stage->bus().Fire(CheckPointActive({-5, 0.5f, 0}, false));
    for (int taken : {3, 7}) {
        // Coin i stands at x 4 + 2i, so coins 3 and 7 are met at 10 and 18.
        PutBall({4.0f + 2.0f * static_cast<float>(taken), 0.5f});
        stage->Step();
    }
    ASSERT_EQ(Collected(), (std::vector<std::string>{"Collected:3:50", "Collected:7:50"}));
    // Emptied so that anything found in it later was announced by the rebuild.
    created.clear();
    Revive();
    ASSERT_EQ(builds, 2);
    EXPECT_EQ(ActiveCoins(), 8);
    // The list includes switched-off coins, and the index in the parent stays the same across
    // builds, so it tells which coins were taken.
    for (Coin* coin : Coins()) {
        const bool taken = coin->indexInParent == 3 || coin->indexInParent == 7;
        EXPECT_EQ(coin->gameObject().activeSelf(), !taken) << "coin " << coin->indexInParent;
    }
    EXPECT_TRUE(created.empty()) << "a rebuild announces no coin";
    EXPECT_EQ(controller().listIndexCoinExist(), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));
}

TEST_F(CoinTest, ARebuiltLevelAndTheNextLevelStartWithoutTheMagnet) {
    placed = {{"Coin", {20, 0.6f}}, {"TVMagnet", {3, 0}}};
    Open({0, 0.5f});
    stage->bus().Fire(CheckPointActive({0, 0.5f, 0}, false));
    PutBall({3, 0.5f});
    stage->Step();
    ASSERT_EQ(Count("Magnet:on"), 1);
    EXPECT_TRUE(SensorOn(CoinAt(0)));
    Seconds(1.5f);
    // This reference is used again after Revive, but after the second Open the HUD is reached
    // through `hud` again.
    UIBonusInGame& bonus = *hud.bonus;
    ASSERT_TRUE(bonus.bonusMagnet.Get()->activeSelf()) << "the badge shows while the magnet works";
    Revive();
    EXPECT_FALSE(SensorOn(CoinAt(0))) << "the rebuilt level's coin";
    EXPECT_FALSE(bonus.bonusMagnet.Get()->activeSelf());
    Open({0, 0.5f});
    EXPECT_FALSE(SensorOn(CoinAt(0))) << "the next level's coin";
    EXPECT_FALSE(hud.bonus->bonusMagnet.Get()->activeSelf());
}

// The delay depends only on level and index, so a rebuilt coin rocks as before. The swing is
// measured on the art child, because the coin's root must not turn.
TEST_F(CoinTest, RockingWaitsARepeatableWhileAndSwingsThirtyDegreesEachWay) {
    placed = {{"Coin", {8, 0.6f}}, {"Coin", {10, 0.6f}}};
    Open({0, 0.5f});
    EXPECT_EQ(Coin::RockDelay(2, 0), Coin::RockDelay(2, 0));
    EXPECT_NE(Coin::RockDelay(2, 0), Coin::RockDelay(2, 1)) << "neighbours rock out of step";
    for (int level = 1; level <= 5; ++level)
        for (int i = 0; i < 20; ++i) {
            EXPECT_GE(Coin::RockDelay(level, i), 0.0f);
            EXPECT_LE(Coin::RockDelay(level, i), Coin::MAX_ROCK_DELAY);
        }
    engine::Transform* art = CoinAt(0).gameObject().FindChild(Coin::ART_NAME)
                                 ? &CoinAt(0).gameObject().FindChild(Coin::ART_NAME)->transform()
                                 : nullptr;
    ASSERT_NE(art, nullptr);
    // Starting beyond any angle makes the first sample replace both limits.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 250; ++i) {
        stage->Step();
        float a = art->localRotation();
        // Brings the upper half of the circle below zero, so 330 degrees reads as -30.
        if (a > 180) a -= 360;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_NEAR(high, 30, 0.5f);
    EXPECT_NEAR(low, -30, 0.5f);
    EXPECT_FLOAT_EQ(CoinAt(0).transform().rotation(), 0) << "the coin's colliders stay still";
}

// The machine player sees coins and TV items as neither walls nor hazards: it rolls through them.
TEST_F(CoinTest, TheBotRollsThroughCoinsAndTVItems) {
    placed = {{"Coin", {3, 0.6f}},
              {"Coin", {4, 0.6f}},
              {"TVCoin", {7, 0}},
              {"TVMagnet", {11, 0}},
              {"Coin", {14, 0.6f}}};
    // The bot holds the controls through the input layer, whose keys press the HUD's buttons.
    engine::InputSystem input;
    stage->runtime().AddSystem(input);
    Open({0, 0.5f});
    InGameHud::Build(stage->runtime(), &stage->scene(), &stage->loadingScene());
    engine::GameObject& bot =
        stage->runtime().CreateUnderConstruction("LevelBot", nullptr, &stage->loadingScene());
    LevelBot& player = bot.AddComponent<LevelBot>();
    stage->runtime().FinishConstruction(bot, &stage->scene());
    int jumps = 0;
    // The condition also samples the bot's decision whenever it is asked, so `jumps` counts
    // samples that wanted a jump. It ends past x 16, beyond the last coin at 14.
    stage->StepUntil(
        [&] {
            jumps += player.decision().jump ? 1 : 0;
            return BallAt().x > 16;
        },
        600);
    EXPECT_GT(BallAt().x, 16);
    EXPECT_EQ(jumps, 0) << "nothing to jump: " << player.decision().reason;
    EXPECT_EQ(Collected().size(), 3u);
    EXPECT_EQ(Count("Trigger:TV"), 2);
    // The runtime still refers to `input`, a local of this test, so the stage has to go before the
    // local does.
    stage.reset();
}

}  // namespace
}  // namespace game::testing

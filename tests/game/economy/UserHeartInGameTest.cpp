#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <climits>

#include "engine/platform/DeviceServices.h"
#include "game/economy/BonusInGame.h"
#include "game/economy/UserHeartInGame.h"
#include "support/GameFixture.h"

namespace game::testing {
namespace {

class UserHeartTest : public GameTest {
  protected:
    void Open(int hearts) {
        GameStatic::HEART.Set(hearts);
        PlayLevel(2, 2);
        bus().Subscribe<SignalUserLostHeart>(this, std::function<void(const SignalUserLostHeart&)>(
                                                       [this](const SignalUserLostHeart&) { heard.push_back("lost"); }));
        bus().Subscribe<SignalUpdateUIHeart>(
            this, std::function<void(const SignalUpdateUIHeart&)>([this](const SignalUpdateUIHeart& s) {
                ui = std::to_string(s.Heart) + "/" + std::to_string(s.Blood);
            }));
    }
    UserHeartInGame& hearts() { return scene().Resolve<UserHeartInGame>(); }
    void Hit(int dame) { bus().Fire(BallHurt(dame, 0, false)); }
    int deaths() const { return static_cast<int>(std::count(fired.begin(), fired.end(), "BallDie")); }

    std::vector<std::string> heard;
    std::string ui;
};

TEST_F(UserHeartTest, HitsTakeBloodAndAnEmptyHeartIsSpent) {
    struct Case {
        int hearts;
        std::vector<int> hits;
        int heartsAfter, bloodAfter, lost, died;
    };
    const Case cases[] = {
        {3, {1}, 3, 2, 0, 0},           // a scratch costs no heart
        {3, {1, 1, 1}, 2, 3, 1, 0},     // the third one does, and the blood refills
        {1, {1, 1, 1}, 0, 0, 0, 1},     // on the last heart it kills
        {1, {3}, 0, 0, 0, 1},           // so does one big hit
        {2, {5}, 1, 3, 1, 0},           // a big hit never costs more than one heart
        {0, {1, 1, 1}, 0, 0, 0, 1},     // with no hearts at all the ball still dies, hearts stay 0
        {0, {5}, 0, 0, 0, 1},           // the blood shown never goes below an empty heart
        {3, {-4}, 3, 3, 0, 0},          // nor above a full one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hearts " + std::to_string(c.hearts) + ", hits " + std::to_string(c.hits.size()));
        Open(c.hearts);
        fired.clear();
        heard.clear();
        for (int dame : c.hits) Hit(dame);
        EXPECT_EQ(GameStatic::HEART.Get(), c.heartsAfter);
        EXPECT_EQ(hearts().Blood, c.bloodAfter);
        EXPECT_EQ(static_cast<int>(heard.size()), c.lost);
        // The level controller turns a lost heart into a death, so count the hearts' own deaths.
        EXPECT_EQ(deaths() - c.lost, c.died);
        EXPECT_EQ(ui, std::to_string(c.heartsAfter) + "/" + std::to_string(c.bloodAfter));
        EXPECT_EQ(GameStatic::IS_LOSE_HEART, c.lost + c.died > 0 && c.hearts > 0);
    }
}

TEST_F(UserHeartTest, TheLevelOpensWithAtLeastOneHeartAndARevivalRestoresOne) {
    Open(0);
    bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteZoomOut, 0));
    EXPECT_EQ(GameStatic::HEART.Get(), 1);
    EXPECT_EQ(ui, "1/3");
    Hit(3);
    EXPECT_EQ(GameStatic::HEART.Get(), 0);
    bus().Fire(BallRevived());
    EXPECT_EQ(GameStatic::HEART.Get(), 1);
    EXPECT_EQ(hearts().Blood, 3);
    EXPECT_EQ(ui, "1/3");
}

TEST_F(UserHeartTest, HeartsShownAtTheStartAreAddedWhenTheirDisplayEnds) {
    Open(4);
    bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusHeart, 2));
    EXPECT_EQ(GameStatic::HEART.Get(), 6);
    EXPECT_EQ(ui, "6/3");
    // Nothing shown in a level takes hearts away, and a credit never wraps the balance round.
    bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusHeart, -4));
    EXPECT_EQ(GameStatic::HEART.Get(), 6);
    GameStatic::HEART.Set(INT_MAX - 1);
    bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusHeart, 3));
    EXPECT_EQ(GameStatic::HEART.Get(), INT_MAX);
}

// The level start makes sure of a heart and asks the display to show the hearts the bonus adds.
TEST_F(UserHeartTest, TheLevelStartTopsTheHeartsUpToOnePlusTheBonus) {
    struct Case {
        int hearts, bonus;
        const char* fired;  // the state asked for, with its value
        int afterShow;
    };
    const Case cases[] = {
        {0, 0, "4:0", 1},  // never a level without a heart
        {0, 2, "3:2", 3},  // that one heart, and two more to reach three
        {1, 2, "3:2", 3},
        {2, 2, "3:1", 3},
        {3, 2, "4:0", 3},  // already there
        {5, 2, "4:0", 5},  // more than enough: nothing to show, nothing taken
    };
    std::vector<std::string> asked;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts, bonus " + std::to_string(c.bonus));
        Open(c.hearts);
        asked.clear();
        bus().Subscribe<SignalStartGame>(this, std::function<void(const SignalStartGame&)>([&](const SignalStartGame& s) {
                                             if (s.state == SignalStartGame::STATE::NeedShowBonusHeart ||
                                                 s.state == SignalStartGame::STATE::CompleteShowBonusHeart)
                                                 asked.push_back(std::to_string(static_cast<int>(s.state)) + ":" +
                                                                 std::to_string(s.value));
                                         }));
        runtime().projectContainer().Resolve<BonusInGame>().BonusHeart = c.bonus;
        bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteZoomOut, 0));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), c.fired);
        EXPECT_EQ(hearts().HeartBonus, c.bonus);
        // What the display does when it has shown the hearts.
        if (asked.front().rfind("3:", 0) == 0)
            bus().Fire(SignalStartGame(SignalStartGame::STATE::CompleteShowBonusHeart, std::stoi(asked.front().substr(2))));
        EXPECT_EQ(GameStatic::HEART.Get(), c.afterShow);
    }
}

// The game as main() starts it, with the device services bound in the project container.
class VibrationTest : public UserHeartTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->projectContainer().BindInstance(
            std::shared_ptr<engine::DeviceServices>(&device, [](engine::DeviceServices*) {}));
        InstallGame(*runtime_);
        runtime_->StartProject();
    }
    engine::HeadlessDeviceServices device;
};

TEST_F(VibrationTest, EveryHitShakesTheDeviceWhenVibrationIsOn) {
    GameStatic::VIBRATION = true;
    Open(3);
    Hit(1);
    Hit(1);
    EXPECT_EQ(device.vibrations(), 2);
    GameStatic::VIBRATION = false;
    Hit(1);
    EXPECT_EQ(device.vibrations(), 2) << "switched off in the settings";
}

}  // namespace
}  // namespace game::testing

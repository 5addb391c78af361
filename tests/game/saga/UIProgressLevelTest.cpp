/*
 * Tests how long the level progress strip stays up and what its row of icons shows. The fixture
 * builds a bare UIProgressLevel inside a level-like container and plays the level start itself:
 * firing CompleteShowBonusHeart makes the strip show, FirstMove lets it go, and
 * CompleteShowLevelProgress comes back, its times collected in completedAt. Time advances only
 * through Until, which steps the runtime and the clock now together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Image.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/progression/LevelConfig.h"
#include "game/saga/UIProgressLevel.h"
#include "game/scenes/Installers.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

using STATE = SignalStartGame::STATE;

// The strip alone over the shipped catalogue, in a level's container, stepped in 60 Hz frames of
// game time; the test plays the level start's signals.
class UIProgressLevelTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        InstallGame(*runtime);
        runtime->StartProject();
        scene = std::make_unique<engine::DiContainer>(&runtime->projectContainer());
        scene->InstallSignalBus();
        GameInstaller::DeclareSignals(*scene);
        bus().Subscribe<SignalStartGame>(
            this, std::function<void(const SignalStartGame&)>([this](const SignalStartGame& s) {
                if (s.state == STATE::CompleteShowLevelProgress) completedAt.push_back(now);
            }));
    }
    void TearDown() override {
        // The bus is resolved from the scene container, so unsubscribing has to come before scene
        // is reset, and scene goes before the runtime whose project container is its parent.
        bus().UnsubscribeAll(this);
        runtime->DestroyAllObjects();
        scene.reset();
        runtime.reset();
        ProfileTest::TearDown();
    }
    engine::SignalBus& bus() { return scene->Resolve<engine::SignalBus>(); }
    const LevelConfig& config() { return runtime->projectContainer().Resolve<LevelConfig>(); }

    UIProgressLevel& Make(int level) {
        // The level is set before the strip is built. The pieces are made under construction and
        // wired by hand, and FinishConstruction comes last so that the panel, icons and pointers
        // are in place by then.
        GameStatic::CUR_LEVEL = level;
        engine::GameObject& root = runtime->CreateUnderConstruction("UIProgressLevel");
        auto& strip = root.AddComponent<UIProgressLevel>();
        strip.panel = &runtime->CreateUnderConstruction("Panel", &root.transform());
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& icon = runtime->CreateUnderConstruction("Icon", &strip.panel->transform());
            strip.icons.push_back(&icon.AddComponent<engine::Image>());
            strip.pointers.push_back(&runtime->CreateUnderConstruction("pointer", &icon.transform()));
        }
        strip.bossIcon = &runtime->CreateUnderConstruction("BossIcon", &strip.panel->transform());
        strip.coinIcon = &runtime->CreateUnderConstruction("CoinIcon", &strip.panel->transform());
        runtime->FinishConstruction(root, scene.get());
        handle = root.Handle();
        return strip;
    }
    bool Alive() { return handle.IsAlive(); }
    bool Shown() { return Alive() && handle.Get()->GetComponent<UIProgressLevel>()->panel->activeSelf(); }
    // Takes an absolute time, not a duration. The small margin absorbs rounding: six steps of 1/60
    // may add up to just under 0.1, and without it Until(0.1) could run a seventh frame.
    void Until(double seconds) {
        while (now + 1e-9 < seconds) {
            runtime->Frame(1.0f / 60);
            now += 1.0 / 60;
        }
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::DiContainer> scene;
    engine::ObjectHandle handle;
    std::vector<double> completedAt;
    double now = 0;
};

TEST_F(UIProgressLevelTest, ABossLevelSkipsTheStripAndTheStartGoesOnAtOnce) {
    int boss = 1;
    while (config().GetTypeLevel(boss) != LevelType::Boss) ++boss;
    Make(boss);
    Until(0.1);
    bus().Fire(SignalStartGame(STATE::CompleteShowBonusHeart, 0));
    EXPECT_EQ(completedAt.size(), 1u);
    EXPECT_FALSE(Shown());
    Until(0.2);
    EXPECT_FALSE(Alive());
}

TEST_F(UIProgressLevelTest, TheRowShowsTheRunBeforeItsEndWithThePointerOnTheCurrentLevel) {
    const int level = 2;
    const std::vector<LevelConfigItem> run = config().GetProgress(level);
    // The last item of the run is shown by the boss or coin icon, so at least two are needed for
    // the row to have an icon.
    ASSERT_GE(run.size(), 2u);
    UIProgressLevel& strip = Make(level);
    Until(0.1);
    bus().Fire(SignalStartGame(STATE::CompleteShowBonusHeart, 0));
    ASSERT_TRUE(Shown());
    std::size_t icons = 0, pointed = 0;
    for (std::size_t i = 0; i < strip.icons.size(); ++i) {
        if (!strip.icons[i]->gameObject().activeSelf()) continue;
        ++icons;
        if (strip.pointers[i]->activeSelf()) {
            ++pointed;
            EXPECT_EQ(run[i].id, level);
        }
        // This compares two yes-or-no answers: an icon has the colour for true exactly when its
        // level is at or before the current one. For level 2, ids up to 2 must match and higher
        // ones must not.
        EXPECT_EQ(strip.icons[i]->color == UIProgressLevel::IconColor(run[i].type, true), run[i].id <= level);
    }
    EXPECT_EQ(icons, run.size() - 1) << "the end of the run is the icon at the right";
    EXPECT_EQ(pointed, 1u);
    EXPECT_EQ(strip.bossIcon->activeSelf(), run.back().type == LevelType::Boss);
    EXPECT_EQ(strip.coinIcon->activeSelf(), run.back().type == LevelType::Bonus);
}

struct MoveCase {
    const char* name;
    double moveAt;  // seconds after the strip shows; below 0: before it shows
    // The expected end is the later of 4 and moveAt, plus HIDE_SECONDS: a move at 1 gives 4, a
    // move at 10 gives 10, and a move made before the strip shows gives 4.
    double goneBy;
};

TEST_F(UIProgressLevelTest, ItStaysTheMinimumTimeAndUntilTheFirstMoveWhicheverIsLater) {
    const MoveCase cases[] = {
        {"a move at 1 s", 1, 4 + UIProgressLevel::HIDE_SECONDS},
        {"a move at 10 s", 10, 10 + UIProgressLevel::HIDE_SECONDS},
        // Pressing at once, before the heart bonus step is over: the strip must not stay for good.
        {"a move before it shows", -1, 4 + UIProgressLevel::HIDE_SECONDS},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        completedAt.clear();
        now = 0;
        Make(2);
        Until(0.1);
        const double start = 1;
        if (c.moveAt < 0) bus().Fire(SignalStartGame(STATE::FirstMove, 0));
        Until(start);
        bus().Fire(SignalStartGame(STATE::CompleteShowBonusHeart, 0));
        EXPECT_TRUE(Shown());
        if (c.moveAt >= 0) {
            Until(start + c.moveAt);
            bus().Fire(SignalStartGame(STATE::FirstMove, 0));
        }
        Until(start + c.goneBy - 0.15);
        EXPECT_TRUE(Alive()) << "too early";
        Until(start + c.goneBy + 0.1);
        EXPECT_FALSE(Alive());
        ASSERT_EQ(completedAt.size(), 1u);
        // With start at 1 the signal is due at about 5 in each case, even when the move comes at
        // 10: the level start does not wait for the strip to go.
        EXPECT_NEAR(completedAt[0], start + 4, 0.05) << "the start goes on after the minimum time";
    }
}

TEST_F(UIProgressLevelTest, WithoutAMoveItStays) {
    Make(2);
    Until(0.1);
    bus().Fire(SignalStartGame(STATE::CompleteShowBonusHeart, 0));
    // 30 s is far past the 4 s minimum, so it is the missing move that keeps the strip up.
    Until(30);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(completedAt.size(), 1u);
}

}  // namespace
}  // namespace game::testing

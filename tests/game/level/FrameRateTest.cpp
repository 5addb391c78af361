#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/BallPrefab.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

// The bot plays a shipped level in the real gameplay scene, the runtime fed the real delta of a
// display drawing at the given rate.
class FrameRateTest : public ProfileTest {
  protected:
    LevelSession::Outcome PlayAt(int level, float fps) {
        engine::InputSystem input;
        engine::AnimationSystem animation;
        engine::Runtime runtime;
        // The bot holds the controls through the input layer, as a player's keys do.
        runtime.AddSystem(input);
        runtime.AddSystem(animation);
        engine::PhysicsWorld physics(runtime, BallPrefab::PhysicsSettings());
        InstallGame(runtime);
        GameplayScene::Install(runtime, {true, false});
        runtime.StartProject();
        LevelSession::Outcome outcome;
        {
            LevelSession session(runtime, true);
            session.Start(level);
            while (!session.outcome().ended && session.LevelSeconds() < LIMIT_SECONDS)
                runtime.Frame(1.0f / fps);
            outcome = session.outcome();
            runtime.DestroyAllObjects();
        }
        return outcome;
    }

    static constexpr double LIMIT_SECONDS = 120;
};

// Level 4 has a shuttle platform to ride, spikes, a crate and a death that costs a revive; what the
// ball does there must not depend on how often the picture is drawn.
TEST_F(FrameRateTest, TheBotPlaysLevelFourTheSameAtThirtySixtyAndAHundredFortyFourFramesASecond) {
    const LevelSession::Outcome reference = PlayAt(4, 60);
    ASSERT_TRUE(reference.ended) << "the bot finishes the level at 60 fps";
    ASSERT_TRUE(reference.won);
    for (float fps : {30.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        const LevelSession::Outcome o = PlayAt(4, fps);
        EXPECT_TRUE(o.ended);
        EXPECT_EQ(o.won, reference.won);
        EXPECT_EQ(o.stars, reference.stars);
        EXPECT_EQ(o.coins, reference.coins);
        // The level's end is seen at the drawn frame after it, so the times may differ by a frame.
        EXPECT_NEAR(o.levelSeconds, reference.levelSeconds, 1.0 / 30);
    }
}

}  // namespace
}  // namespace game::testing

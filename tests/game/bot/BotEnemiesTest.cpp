#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameSignals.h"
#include "game/progression/LevelConfig.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

// The machine player on a map named in place of a catalogue level's own, in the real gameplay
// scene, recording what it did to the enemies.
class BotEnemiesTest : public ProfileTest {
  protected:
    void Play(int level, const std::string& map) {
        runtime = std::make_unique<engine::Runtime>();
        // The bot holds the controls through the input layer, as a player's keys do.
        runtime->AddSystem(input);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {true, false});
        runtime->StartProject();
        LevelConfig& catalogue = runtime->projectContainer().Resolve<LevelConfig>();
        for (auto& item : catalogue.levels)
            if (item.id == level) item.prefabName = map;
        session = std::make_unique<LevelSession>(*runtime, true);
        runtime->scenes().AddLoadedListener(this, [this](engine::Scene& scene) {
            if (scene.name() != GameplayScene::NAME) return;  // the level ends in the main menu
            engine::SignalBus& bus = scene.container()->Resolve<engine::SignalBus>();
            bus.Subscribe<EnemyDie>(this, std::function<void(const EnemyDie&)>(
                                              [this](const EnemyDie& s) { rewards.push_back(s.Reward); }));
            bus.Subscribe<BallDie>(this,
                                   std::function<void(const BallDie&)>([this](const BallDie&) { ++deaths; }));
        });
        session->Start(level);
    }
    void TearDown() override {
        if (runtime) {
            runtime->scenes().RemoveLoadedListeners(this);
            runtime->DestroyAllObjects();
        }
        session.reset();
        physics.reset();
        runtime.reset();
        ProfileTest::TearDown();
    }
    void PlayToTheEnd() {
        for (int i = 0; i < 60 * 120 && !session->outcome().ended; ++i)
            runtime->Frame(engine::Time::FIXED_DELTA);
    }

    engine::InputSystem input;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<LevelSession> session;
    std::vector<int> rewards;
    int deaths = 0;
};

// The enemy test map in both worlds: the bot wins it and lands on each kind at least once (the kinds
// pay 1, 2 and 3 coins: square, follower, bomb).
TEST_F(BotEnemiesTest, WinsTheEnemyMapStompingEachKind) {
    for (const auto& [level, map] :
         std::vector<std::pair<int, std::string>>{{6, "test_enemies"}, {21, "test_enemies_factory"}}) {
        SCOPED_TRACE(map);
        TearDown();
        rewards.clear();
        deaths = 0;
        Play(level, map);
        PlayToTheEnd();
        ASSERT_TRUE(session->outcome().ended);
        EXPECT_TRUE(session->outcome().won);
        const std::set<int> kinds(rewards.begin(), rewards.end());
        EXPECT_EQ(kinds, (std::set<int>{1, 2, 3})) << "stomped " << rewards.size() << ", died " << deaths;
    }
}

}  // namespace
}  // namespace game::testing

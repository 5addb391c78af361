/*
 * Builds the first five level maps through the game's own factory and checks the markers a run
 * from start to finish depends on. A level is played first to provide the scene whose factory
 * creates the maps, and each map is then searched from its own root object.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GameFixture.h"
#include "game/level/MapFactory.h"
#include "game/level/CheckPointController.h"
#include "game/level/FinishLevel.h"
#include "game/level/StartLevel.h"

namespace game::testing {
namespace {

class FirstLevelsTest : public GameTest {
  protected:
    MapFactory* Build(const std::string& path) { return scene().Resolve<MapFactory::Factory>().Create(path); }
};

// Each of the first levels has one start marker, at least one checkpoint post and a finish gate
// that lies to the right of the start.
TEST_F(FirstLevelsTest, EachLevelHasStartCheckPointsAndAGateRightOfTheStart) {
    PlayLevel(1, 1);
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "Map/level_" + std::to_string(level);
        MapFactory* map = Build(name);
        ASSERT_NE(map, nullptr) << name;
        // The searches include inactive objects and stay below this map's root, so maps built in
        // earlier rounds do not add to the counts.
        auto starts = map->gameObject().GetComponentsInChildren<StartLevel>(true);
        auto posts = map->gameObject().GetComponentsInChildren<CheckPointController>(true);
        auto gates = map->gameObject().GetComponentsInChildren<FinishLevel>(true);
        // Fatal, because starts[0] is read below.
        ASSERT_EQ(starts.size(), 1u) << name;
        EXPECT_GE(posts.size(), 1u) << name;
        ASSERT_GE(gates.size(), 1u) << name;
        const float startX = starts[0]->transform().position().x;
        for (auto* post : posts) {
            EXPECT_NE(post->gameObject().FindChild("LimitBack"), nullptr) << name;
            EXPECT_GT(post->transform().position().x, startX) << name;
        }
        for (auto* gate : gates) EXPECT_GT(gate->transform().position().x, startX) << name;
    }
}

}  // namespace
}  // namespace game::testing

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/GameStatic.h"
#include "game/level/CreateMap.h"
#include "game/level/GameController.h"
#include "game/level/MapFactory.h"
#include "game/level/map/TerrainArt.h"
#include "support/GameFixture.h"

namespace game::testing {
namespace {

void CollectTerrain(engine::Transform& t, std::vector<const TerrainArt*>& out) {
    if (const auto* art = t.gameObject().GetComponent<TerrainArt>()) out.push_back(art);
    for (int i = 0; i < t.childCount(); ++i) CollectTerrain(*t.GetChild(i), out);
}

class WorldLookTest : public GameTest {
  protected:
    void TearDown() override {
        CreateMap::SetTestMap("");
        GameTest::TearDown();
    }
};

// The terrain is painted as the map is built, before the level controller has finished setting the
// map type: it must still be drawn for the level's own world, by level number or by map property.
TEST_F(WorldLookTest, TerrainIsDrawnForTheLevelsWorld) {
    struct Case {
        int level;
        const char* testMap;
        bool factory;
    };
    const Case cases[] = {{3, "", false},
                          {21, "", true},
                          {19, "", false},
                          {1, "test_enemies_factory", true},
                          {21, "test_enemies", false}};
    for (const Case& c : cases) {
        CreateMap::SetTestMap(c.testMap);
        // The previous level's world is still set when the next one is built.
        GameStatic::CURRENT_TYPE_MAP = c.factory ? GameStatic::TYPEMAP::Grass : GameStatic::TYPEMAP::Factory;
        PlayLevel(c.level, c.level);
        const std::string name = "level " + std::to_string(c.level) + " " + c.testMap;
        MapFactory* map = controller().currentMap();
        ASSERT_NE(map, nullptr) << name;
        std::vector<const TerrainArt*> terrain;
        CollectTerrain(map->transform(), terrain);
        ASSERT_FALSE(terrain.empty()) << name;
        for (const TerrainArt* art : terrain) EXPECT_EQ(art->factory(), c.factory) << name;
        EXPECT_EQ(GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory, c.factory) << name;
    }
}

}  // namespace
}  // namespace game::testing

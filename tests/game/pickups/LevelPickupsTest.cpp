#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/ball/BallPrefab.h"
#include "game/level/map/TiledLevel.h"
#include "game/scenes/GameComponents.h"

namespace game::testing {
namespace {

// The shipped first levels as the map reader turns them into level templates (nothing is built or
// painted): what they hold is read from the template tree.
class LevelPickupsTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterGameComponents(registry, engine::Resources::Default()); }
    struct Found {
        std::string kind;
        engine::Vector3 at;
        const engine::TemplateNode* node;
    };
    std::vector<Found> Pickups(int level) {
        TiledLevel map =
            LoadTiledLevel("Map/level_" + std::to_string(level), engine::Resources::Default(), registry);
        EXPECT_TRUE(map.ok()) << map.ErrorText();
        levels.push_back(map.level);
        std::vector<Found> out;
        if (!map.ok()) return out;
        for (const engine::TemplateNode& child : map.level->root().children)
            for (const engine::TemplateComponent& c : child.components)
                for (const char* kind : {"Coin", "ItemTVCoin", "ItemTVHeart", "ItemTVMagnet", "ItemTVSkin"})
                    if (c.type->name() == kind) out.push_back({kind, child.position, &child});
        return out;
    }
    static int CountOf(const std::vector<Found>& found, const std::string& kind) {
        int n = 0;
        for (const Found& f : found) n += f.kind == kind ? 1 : 0;
        return n;
    }

    engine::ComponentRegistry registry;
    std::vector<std::shared_ptr<const engine::Template>> levels;
};

// A few coins each, a coin TV in level 2, a heart TV in level 3, the magnet and a trail of coins for it
// in level 4 and a skin TV in level 5.
TEST_F(LevelPickupsTest, TheFirstLevelsCarryCoinsAndTVItems) {
    struct Expect {
        int level;
        const char* tv;
    };
    for (const Expect& e : {Expect{1, ""}, Expect{2, "ItemTVCoin"}, Expect{3, "ItemTVHeart"}, Expect{4, "ItemTVMagnet"},
                            Expect{5, "ItemTVSkin"}}) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        std::vector<Found> found = Pickups(e.level);
        EXPECT_GE(CountOf(found, "Coin"), 5);
        for (const char* tv : {"ItemTVCoin", "ItemTVHeart", "ItemTVMagnet", "ItemTVSkin"})
            EXPECT_EQ(CountOf(found, tv), std::string(e.tv) == tv ? 1 : 0) << tv;
        for (const Found& f : found) {
            if (f.kind != "Coin") continue;
            EXPECT_EQ(f.node->tag, "Coin");
            // The magnet's reach is on a layer only the ball meets.
            bool sensed = false;
            for (const engine::TemplateNode& part : f.node->children)
                if (part.name == "Sensor") sensed = part.layer == BallPrefab::BALL_ONLY_LAYER;
            EXPECT_TRUE(sensed);
        }
        if (std::string(e.tv) == "ItemTVMagnet") {
            // The trail hangs over the lift, out of the rolling ball's way but within the magnet's reach.
            int high = 0;
            for (const Found& f : found) high += f.kind == "Coin" && f.at.y > 5.5f ? 1 : 0;
            EXPECT_GE(high, 4);
        }
    }
}

}  // namespace
}  // namespace game::testing

#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/SpriteLibrary.h"
#include "game/scenes/MenuArt.h"
#include "game/ui/menu/RewardItemUI.h"

namespace game::testing {
namespace {

// The game paints the menus' art when a menu first looks for it, under the prefix "menu/": every
// picture a menu asks for must lie under it, or it would never be painted.
TEST(MenuArtDeferred, EveryMenuPictureIsPaintedWhenTheFirstIsLookedFor) {
    engine::SpriteLibrary sprites;
    sprites.Defer("menu/", [](engine::SpriteLibrary& library) { MenuArt::AddSprites(library, nullptr); });
    EXPECT_EQ(sprites.size(), 0u) << "nothing is painted before it is asked for";
    for (const char* name : {MenuArt::BACKGROUND, MenuArt::TITLE_CARD, MenuArt::BUTTON, MenuArt::RING,
                             MenuArt::SPOTLIGHT, MenuArt::STAR, RewardItemUI::TICKET}) {
        auto sprite = sprites.Find(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_GT(sprite->texture()->width(), 0) << name;
    }
    EXPECT_TRUE(std::string_view(MenuArt::BALL_PREFIX).starts_with("menu/"));
}

}  // namespace
}  // namespace game::testing

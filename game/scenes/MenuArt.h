#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/ball/look/BallSpineInstaller.h"

namespace engine {
class ComponentRegistry;
class SpriteLibrary;
}  // namespace engine

namespace game {

// The pictures of the splash, the menus and the loading screens, drawn by code: a pale sky with
// drifting dots behind them, round buttons, the title card, and every ball skin laughing.
struct MenuArt {
    static constexpr const char* BACKGROUND = "menu/loading_bg";
    static constexpr const char* TITLE_CARD = "menu/title_card";
    static constexpr const char* BUTTON = "menu/button";
    static constexpr const char* BALL_PREFIX = "menu/ball/";
    static constexpr const char* RING = "menu/ring";
    static constexpr const char* SPOTLIGHT = "menu/spotlight";
    // The rate-us stars: gold, drawn grey until chosen.
    static constexpr const char* STAR = "menu/star";

    // Once; later calls keep what is there. The balls need the ball's figure data (the project's).
    static void AddSprites(engine::SpriteLibrary& sprites, const BallSpineInstaller::BallSpineData* balls);
    // The ball picture of a figure data set ("ball_a_5").
    static std::string BallSprite(const std::string& dataName) { return BALL_PREFIX + dataName; }
};

// Shows an interface ball figure on its Image: the picture of the skin the figure now wears, so a
// skin set with BallSkeletonSkin shows at once.
class BallPicture : public engine::Component {
  public:
    void LateUpdate() override;
    void Start() override { LateUpdate(); }
};

void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace game

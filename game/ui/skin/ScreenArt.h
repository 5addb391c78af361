#pragma once

namespace engine {
class SpriteLibrary;
}

namespace game {

// The pictures of the daily reward, lucky wheel and skin screens, drawn by code in the HUD's flat,
// outlined look. White shapes are tinted by their images' colours.
struct ScreenArt {
    static constexpr const char* TILE = "screen/tile";
    static constexpr const char* GLOW = "screen/glow";
    static constexpr const char* CHECK = "screen/check";
    static constexpr const char* DISC = "screen/disc";
    static constexpr const char* WHEEL = "screen/wheel";
    static constexpr const char* POINTER = "screen/pointer";
    static constexpr const char* LOCK = "screen/lock";
    static constexpr const char* BADGE_NEW = "screen/badge_new";
    static constexpr int WHEEL_SECTORS = 8;

    // Once; later calls keep what is there.
    static void AddSprites(engine::SpriteLibrary& sprites);
};

}  // namespace game

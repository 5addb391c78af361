#pragma once

namespace engine {
class SpriteLibrary;
}

namespace game {

// Sprite names of the level screen's controls and HUD.
struct HudSprites {
    static constexpr const char* BUTTON_LEFT = "hud/btn_left";
    static constexpr const char* BUTTON_RIGHT = "hud/btn_right";
    static constexpr const char* BUTTON_JUMP = "hud/btn_jump";
    static constexpr const char* BUTTON_PAUSE = "hud/btn_pause";
    static constexpr const char* HEART = "hud/heart";
    static constexpr const char* BLOOD = "hud/blood";
    static constexpr const char* BLOOD_EMPTY = "hud/blood_empty";
    static constexpr const char* PANEL = "hud/panel";
    static constexpr const char* HINT = "hud/hint";
    // The tutorial's pictures of the control to use: a ring around an on-screen button, keys, pad buttons.
    static constexpr const char* HINT_RING = "hud/hint_ring";
    static constexpr const char* KEY_LEFT = "hud/key_left";
    static constexpr const char* KEY_RIGHT = "hud/key_right";
    static constexpr const char* KEY_SPACE = "hud/key_space";
    static constexpr const char* PAD_LEFT = "hud/pad_left";
    static constexpr const char* PAD_RIGHT = "hud/pad_right";
    static constexpr const char* PAD_A = "hud/pad_a";
};

// Draws the controls and HUD art by code into the library (once; later calls keep what is there).
void AddHudSprites(engine::SpriteLibrary& sprites);

}  // namespace game

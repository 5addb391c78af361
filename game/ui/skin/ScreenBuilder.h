#pragma once

#include <string>

#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Popup;

// Builds the widgets of the menu screens by code, in the look of the level HUD and the other popups:
// a darkened backdrop, a cream panel with a coloured header, rounded green buttons, white labels.
struct ScreenBuilder {
    static constexpr const char* BUTTON_SPRITE = "menu/button";
    static engine::Color Cream() { return engine::Hex(0xfdf6e3); }
    static engine::Color Ink() { return engine::Hex(0x2b3a55); }
    static engine::Color HeaderRed() { return engine::Hex(0xe76f51); }
    static engine::Color Gold() { return engine::Hex(0xffd166); }

    // A centred child rectangle; positions are from the parent's centre in canvas units.
    static engine::GameObject& Rect(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size);
    static engine::Image& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color, const std::string& sprite = "");
    static engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, const std::string& text, float fontSize,
                               engine::Color color);
    // A button with a label child "Label".
    static engine::Button& TextButton(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size,
                                      const std::string& label, float fontSize = 46);
    // The popup's backdrop, panel (with a header showing `title`) and round close button, set as the
    // popup's `background`, `popup` and `btnClose`. Returns the panel.
    static engine::GameObject& Frame(Popup& popup, const std::string& title, engine::Vector2 panelSize);
};

}  // namespace game

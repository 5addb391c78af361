/*
 * Creates UI objects in layers: Rect makes a centred child, Box and Label put an image or a text
 * on it, and TextButton combines them into a pressable widget. Frame assembles a popup's shell
 * from the same pieces and writes the results into the popup's own fields. The builder keeps no
 * state, and the objects it makes hang under the parent passed in.
 */
#include "game/ui/skin/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/popup/ButtonAnimation.h"
#include "game/ui/popup/Popup.h"

namespace game {

// Anchors and pivot are all at the middle, so `position` is an offset from the parent's centre and
// `size` is the literal size whatever the parent measures.
engine::GameObject& ScreenBuilder::Rect(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& o = parent.runtime().CreateObject(name, &parent.transform(), &parent.scene());
    o.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return o;
}

engine::Image& ScreenBuilder::Box(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                  const std::string& sprite) {
    auto& image = Rect(parent, name, position, size).AddComponent<engine::Image>();
    image.color = color;
    image.sprite = sprite;
    // Decoration must not catch presses, or a picture laid over a button would block it; Label
    // does the same.
    image.raycastTarget = false;
    return image;
}

engine::Text& ScreenBuilder::Label(engine::GameObject& parent, const std::string& name,
                                   engine::Vector2 position, engine::Vector2 size, const std::string& text,
                                   float fontSize, engine::Color color) {
    auto& label = Rect(parent, name, position, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

engine::Button& ScreenBuilder::TextButton(engine::GameObject& parent, const std::string& name,
                                          engine::Vector2 position, engine::Vector2 size,
                                          const std::string& label, float fontSize) {
    engine::GameObject& o = Rect(parent, name, position, size);
    o.AddComponent<engine::Image>().sprite = BUTTON_SPRITE;
    auto& button = o.AddComponent<engine::Button>();
    o.AddComponent<ButtonAnimation>();
    // The child's name matters: SkinUIController looks up "Label" to write the price into it.
    auto& text = Label(o, "Label", {0, 4}, size, label, fontSize, {1, 1, 1, 1});
    text.outlineWidth = 2;
    text.outlineColor = engine::Hex(0x1b4332);
    return button;
}

// Expects a popup whose frame has not been built yet, as each call adds a new backdrop and panel
// under its root.
engine::GameObject& ScreenBuilder::Frame(Popup& popup, const std::string& title, engine::Vector2 panelSize) {
    engine::GameObject& root = popup.gameObject();
    engine::GameObject& backdrop =
        root.runtime().CreateObject("Background", &root.transform(), &root.scene());
    // Anchors at opposite corners with zero offsets stretch the backdrop over the whole root at
    // any screen size.
    backdrop.AddComponent<engine::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The backdrop takes every press meant for the screen below.
    auto& shade = backdrop.AddComponent<engine::Image>();
    shade.color = popup.endColor;
    popup.background = &shade;
    engine::GameObject& panel = Rect(root, "Panel", {0, 0}, panelSize);
    panel.AddComponent<engine::Image>().color = Cream();
    // This is the panel's transform, not the root's, so the backdrop stays outside whatever the
    // popup does to it.
    popup.popup = &panel.transform();
    // Half the header's 140 height is taken off the top edge, so the two line up: a panel 1000
    // high puts it at 430, spanning 360 to 500.
    engine::Image& header = Box(panel, "Header", {0, panelSize.y / 2 - 70}, {panelSize.x, 140}, HeaderRed());
    // The title box leaves 100 units free at each side; the close button reaches 40 + 55 = 95 in
    // from the right edge, so they do not overlap.
    auto& caption =
        Label(header.gameObject(), "Title", {0, 0}, {panelSize.x - 200, 120}, title, 64, {1, 1, 1, 1});
    caption.outlineWidth = 3;
    caption.outlineColor = engine::Hex(0x9d3c22);
    engine::GameObject& close =
        Rect(panel, "BtnClose", {panelSize.x / 2 - 40, panelSize.y / 2 - 40}, {110, 110});
    auto& disc = close.AddComponent<engine::Image>();
    disc.sprite = ScreenArt::DISC;
    disc.color = engine::Hex(0xc0392b);
    popup.btnClose = &close.AddComponent<engine::Button>();
    close.AddComponent<ButtonAnimation>();
    Label(close, "X", {0, 2}, {110, 110}, "X", 60, {1, 1, 1, 1});
    return panel;
}

}  // namespace game

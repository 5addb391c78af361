/*
 * Registers the world-space text with its template fields and keeps it equal to the Text on the
 * same object. Awake finds that Text once and copies it, then LateUpdate compares again each
 * frame.
 */
#include "game/elements/LevelTextArt.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void LevelTextArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<LevelTextArt>("LevelTextArt")
        .Setter("fontSize", &LevelTextArt::SetFontSize)
        .Setter("color", &LevelTextArt::SetColor)
        .Setter("sortingOrder", &LevelTextArt::SetSortingOrder)
        .Custom("sortingLayer",
                [](LevelTextArt& art, const nlohmann::json& value, std::string& error) {
                    std::string name;
                    if (!engine::ReadValue(value, name, error)) return false;
                    art.RequestSortingLayer(std::move(name));
                    return true;
                })
        .Custom("outline", [](LevelTextArt& art, const nlohmann::json& value, std::string& error) {
            float width = 0;
            engine::Color color{0, 0, 0, 1};
            // The contains test must come before value["width"], because indexing a const JSON
            // object with a missing key is undefined. A message already set by ReadValue is kept.
            if (!value.is_object() || !value.contains("width") ||
                !engine::ReadValue(value["width"], width, error)) {
                if (error.empty()) error = "expected {\"width\": fraction, \"color\": colour}";
                return false;
            }
            // The colour is optional and stays opaque black when left out; a bad one fails before
            // SetOutline, so no half-read outline is applied.
            if (value.contains("color") && !engine::ReadValue(value["color"], color, error)) return false;
            art.SetOutline(width, color);
            return true;
        });
}

void LevelTextArt::Awake() {
    source_ = gameObject().GetComponent<engine::Text>();
    Follow();
}

void LevelTextArt::LateUpdate() {
    Follow();
}

// Without a source the current text stays; the comparison avoids calling SetText on frames where
// nothing changed.
void LevelTextArt::Follow() {
    if (source_ && source_->text != text()) SetText(source_->text);
}

}  // namespace game

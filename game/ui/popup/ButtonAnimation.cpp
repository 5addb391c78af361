/*
 * Enlarges a button while it is pressed by adding an offset to its scale, and takes the same
 * offset away on release or disable. The zoomed flag pairs each addition with one subtraction.
 */
#include "game/ui/popup/ButtonAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void ButtonAnimation::Register(engine::ComponentRegistry& registry) {
    registry.Register<ButtonAnimation>("ButtonAnimation").Field("zoomScale", &ButtonAnimation::zoomScale);
}

void ButtonAnimation::OnPointerDown(const engine::PointerEventData&) {
    // A second press before release must not add the offset twice.
    if (zoomed_ || !enabled()) return;
    engine::Transform& t = transform();
    t.SetLocalScale({t.localScale().x + zoomScale.x, t.localScale().y + zoomScale.y});
    zoomed_ = true;
}

void ButtonAnimation::OnPointerUp(const engine::PointerEventData&) {
    Restore();
}

void ButtonAnimation::OnDisable() {
    Restore();
}

void ButtonAnimation::Restore() {
    if (!zoomed_) return;
    engine::Transform& t = transform();
    // With the default offset a scale of 1 goes to 1.1 and back to 1.
    t.SetLocalScale({t.localScale().x - zoomScale.x, t.localScale().y - zoomScale.y});
    zoomed_ = false;
}

}  // namespace game

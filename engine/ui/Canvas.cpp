/*
 * Works out how large a canvas is in its own units and how those units map to virtual screen
 * pixels. The scale is derived again on each call, so a changed reference resolution or match
 * takes effect at once. Enabling and disabling enter the canvas in the UI system and take it out.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::screenSize() const {
    return system_ ? system_->screenSize() : UiSystem::DEFAULT_SCREEN_SIZE;
}

float Canvas::scaleFactor() const {
    Vector2 screen = screenSize();
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0))
        return 1.0f;
    // Blending in log space keeps the scale fair between a wide and a tall screen.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // A 960x1080 reference on a 1920x1080 screen gives w = 1 and h = 0, so a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(w, h, Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

Matrix2D Canvas::CanvasToScreen() const {
    float s = scaleFactor();
    Matrix2D m;
    m.a = s;
    // Canvas y points up and screen y down: at scale 0.5 and height 1080, canvas (100, 200) lands
    // on (50, 980).
    m.d = -s;
    m.ty = screenSize().y;
    return m;
}

void Canvas::OnEnable() {
    if (auto* ui = runtime().FindSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (system_) system_->RemoveCanvas(*this);
}

}  // namespace engine

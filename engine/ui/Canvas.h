#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class UiSystem;

// A screen-space root of widgets. Its rectangle fills the screen in canvas units: the 1920x1080
// virtual screen divided by a scale that matches the reference resolution by width, height or a
// blend of both. Canvases draw in ascending sortingOrder; equal orders draw in order of enabling.
// A canvas inside another canvas is an ordinary container of the outer one.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 matches width, 1 height

    bool isRootCanvas() const;
    Vector2 screenSize() const;
    float scaleFactor() const;
    Vector2 size() const;  // in canvas units
    Matrix2D CanvasToScreen() const;
    UiSystem* system() const { return system_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    UiSystem* system_ = nullptr;
    long long enableSerial_ = 0;
};

}  // namespace engine

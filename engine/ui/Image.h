#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

// A sprite by name, or with no sprite a plain coloured rectangle. A filled image shows only
// `fillAmount` of itself; the grey look draws the sprite without colour (a locked or spent item).
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool grey = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number reads as 0.
    void SetFillAmount(float amount);

    void Paint(UiDrawList& list, const UiPaintContext& where) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

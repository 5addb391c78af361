/*
 * Resizes the object's rectangle to what its first enabled layout element asks for; without a
 * rectangle or such an element nothing changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    ILayoutElement* element = nullptr;
    for (auto& c : gameObject().components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (e && c->enabled()) {
            element = e;
            break;
        }
    }
    if (!element) return;
    // Measured once, before either axis changes, so a flexible grid's preferred height still
    // follows the old width.
    Vector2 preferred = element->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, preferred.y);
}

}  // namespace engine

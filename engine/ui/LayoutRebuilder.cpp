#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::Rebuild(GameObject& object) {
    if (!object.activeSelf()) return;
    // Own size first (it depends on the children's count, not their layout), then the children's
    // places inside it, then theirs.
    for (auto* fitter : object.GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->SetLayout();
    for (auto* grid : object.GetComponents<GridLayoutGroup>())
        if (grid->enabled()) grid->SetLayout();
    for (const auto& child : object.children()) Rebuild(*child);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Rebuild(rect.gameObject());
}

}  // namespace engine

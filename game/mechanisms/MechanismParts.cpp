/*
 * Resolves an element's marker to its Transform in two passes, tag before name, so a tagged
 * descendant hides a direct child called the same.
 */
#include "game/mechanisms/MechanismParts.h"

#include "engine/core/GameObject.h"
#include "game/elements/FindChildByTagHelper.h"

namespace game {

engine::Transform* FindTargetMarker(engine::GameObject& element, std::string_view kind) {
    if (auto* tagged =
            FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(&element, kind, true))
        return tagged;
    if (engine::GameObject* named = element.FindChild(kind)) return &named->transform();
    return nullptr;
}

}  // namespace game

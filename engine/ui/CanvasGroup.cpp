/*
 * Folds the fades and gates of the enabled groups, from an object up through its ancestors, into
 * one state.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

GroupState ResolveGroups(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // The break waits until the whole object is done, so its other groups still count beside
        // one that ignores its parents.
        if (stop) break;
    }
    return state;
}

}  // namespace engine

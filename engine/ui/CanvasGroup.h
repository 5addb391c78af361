#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree: alphas multiply down the tree, and a group that does not block
// raycasts or is not interactable makes every widget below it so too.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of the enabled groups on an object and its ancestors.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState ResolveGroups(const GameObject& object);

}  // namespace engine

#pragma once

namespace engine {

class GameObject;
class RectTransform;

// Applies the size fitters and grid layouts of a subtree, parents before children, so that sizes
// and positions read right after a change are already right.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine

#pragma once

namespace engine {

class ComponentRegistry;
class Resources;

// Registers "Animator", "SkeletonAnimation" and "SkeletonGraphic" for templates:
//   {"type": "Animator", "controller": "Anim/Gate", "speed": 1, "updateMode": "unscaledTime"}
//   {"type": "SkeletonGraphic", "data": "Figures/ball", "skin": "a_3", "animation": "Stand_still",
//    "loop": true, "timeScale": 1, "unscaledTime": false}
// Resource paths are read from `resources` (cached there).
void RegisterAnimationComponents(ComponentRegistry& registry, Resources& resources);

}  // namespace engine

/*
 * Turns the post through an animator trigger whose hashed name is prepared in Awake, so Awake has
 * to run before Rotate.
 */
#include "game/level/CheckPointDataBiding.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game {

void CheckPointDataBiding::Register(engine::ComponentRegistry& registry) {
    registry.Register<CheckPointDataBiding>("CheckPointDataBiding")
        .Ref("animator", &CheckPointDataBiding::animator);
}

void CheckPointDataBiding::Awake() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    keyRotate = engine::Animator::StringToHash("Rotate");
}

void CheckPointDataBiding::Rotate() {
    // A post without an animator just does not turn; its checkpoint still counts.
    if (animator) animator->SetTrigger(keyRotate);
}

}  // namespace game

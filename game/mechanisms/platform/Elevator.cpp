/*
 * Keeps the chain of an elevator cage at the length its caller gives. Awake looks the chain sprite
 * up once, and SetSizeChain then resizes it; a call made before Awake, or with no chain found,
 * changes nothing.
 */
#include "game/mechanisms/platform/Elevator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MechanismArt.h"

namespace game {

void Elevator::Register(engine::ComponentRegistry& registry) {
    registry.Register<Elevator>("Elevator");
}

void Elevator::Awake() {
    chainSpriteRenderer = FindChildByTagHelper::FindComponentInChildWithTag<engine::SpriteRenderer>(
        &gameObject(), "Chain", true);
}

void Elevator::SetSizeChain(float distance) {
    if (!chainSpriteRenderer) return;
    // The chain hangs from the top of the shaft down to the cage.
    if (auto* art = dynamic_cast<MechanismArt*>(chainSpriteRenderer))
        art->Place({WIDTH_CHAIN, distance}, {0.5f, 0});
    else
        chainSpriteRenderer->SetSize({WIDTH_CHAIN, distance});
}

}  // namespace game

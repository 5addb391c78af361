/*
 * Takes the zone's layer and order from the tree's own sprite, then lets every stay callback apply
 * the zone again.
 */
#include "game/elements/TreeFrontOfBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TreeFrontOfBall::Register(engine::ComponentRegistry& registry) {
    registry.Register<TreeFrontOfBall>("TreeFrontOfBall");
}

void TreeFrontOfBall::Start() {
    // The copy comes before the base Start; without a sprite the zone keeps its own values.
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sorttingLayerName = sprite->sortingLayerName();
        orderLayer = sprite->sortingOrder();
    }
    ChangeSorttingLayer::Start();
}

void TreeFrontOfBall::OnTriggerStay2D(engine::Collider2D& other) {
    ApplyZone(other);
}

}  // namespace game

/*
 * Sets a fixed layer and order for the boat's zone and, while a ball stays in the trigger, keeps
 * giving it that layer with BALL_ORDER.
 */
#include "game/elements/Boat.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/elements/IChangeRenderLayer.h"

namespace game {

void Boat::Register(engine::ComponentRegistry& registry) {
    registry.Register<Boat>("Boat");
}

void Boat::Awake() {
    ChangeSorttingLayer::Awake();
    // Set in Awake because the base class's Start looks the layer's id up by this name.
    sorttingLayerName = LAYER_NAME;
    orderLayer = ORDER_LAYER;
}

void Boat::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(TAG_BALL)) return;
    // The ball's display draws through its IChangeRenderLayer.
    if (auto* ball = other.gameObject().GetComponent<IChangeRenderLayer>())
        ball->ChangerRender(sorttingLayer, BALL_ORDER);
}

}  // namespace game

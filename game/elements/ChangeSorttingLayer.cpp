/*
 * A trigger zone that puts whatever enters it on the zone's sorting layer and restores its drawing
 * on exit. Only objects with an IChangeRenderLayer are affected.
 */
#include "game/elements/ChangeSorttingLayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/elements/IChangeRenderLayer.h"
#include "game/elements/SortingLayerLookup.h"

namespace game {

void ChangeSorttingLayer::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChangeSorttingLayer>("ChangeSorttingLayer")
        .Field("sorttingLayerName", &ChangeSorttingLayer::sorttingLayerName)
        .Field("orderLayer", &ChangeSorttingLayer::orderLayer);
}

void ChangeSorttingLayer::Awake() {
    _transform = &transform();
}

void ChangeSorttingLayer::Start() {
    // Looked up in Start, so a derived class can still choose the name in its Awake, as Boat does.
    sorttingLayer = SortingLayerId(runtime(), sorttingLayerName);
}

bool ChangeSorttingLayer::ApplyZone(engine::Collider2D& other) const {
    auto* body = other.gameObject().GetComponent<IChangeRenderLayer>();
    if (!body) return false;
    // One order below the zone's own, so the body is drawn behind it: order 3 gives 2.
    body->ChangerRender(sorttingLayer, orderLayer - 1);
    return true;
}

void ChangeSorttingLayer::OnTriggerEnter2D(engine::Collider2D& other) {
    ApplyZone(other);
}

void ChangeSorttingLayer::OnTriggerExit2D(engine::Collider2D& other) {
    if (auto* body = other.gameObject().GetComponent<IChangeRenderLayer>()) body->ResetRender();
}

}  // namespace game

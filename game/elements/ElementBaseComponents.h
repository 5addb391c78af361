#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the shared element components known to templates and maps: DameController ("dame"),
// SensorController, ChildInParent, ChangerRenderLayer ("changeChildren", "delta"), the
// sorting-layer zones ChangeSorttingLayer ("sorttingLayerName", "orderLayer"), Boat and
// TreeFrontOfBall, SpineElement, Ellement and the shuttle platform AutoMoveToTarget ("speedMove",
// "targetMove"). Names already registered are kept.
void RegisterElementBaseComponents(engine::ComponentRegistry& registry);

}  // namespace game

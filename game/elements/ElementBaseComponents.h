#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the shared element components known to templates and maps: DameController ("dame"),
// SensorController, ChildInParent, ChangerRenderLayer ("changeChildren", "delta"), the
// sorting-layer zones ChangeSorttingLayer ("sorttingLayerName", "orderLayer"), Boat and
// TreeFrontOfBall, SpineElement, Ellement, the shuttle platform AutoMoveToTarget ("speedMove",
// "targetMove"), the painted pictures ElementArt ("kind", "size", "color", "sortingLayer",
// "sortingOrder") and LevelTextArt, with the UI components when missing.
// Names already registered are kept.
void RegisterElementBaseComponents(engine::ComponentRegistry& registry);

}  // namespace game

/*
 * Sets the layer name and order before the base Awake runs, so that ChangeSorttingLayer starts
 * from these values.
 */
#include "game/mechanisms/water/WaterSortingLayer.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void WaterSortingLayer::Register(engine::ComponentRegistry& registry) {
    registry.Register<WaterSortingLayer>("WaterSortingLayer");
}

void WaterSortingLayer::Awake() {
    sorttingLayerName = SORTTING_LAYER_NAME;
    orderLayer = ORDER_LAYER;
    ChangeSorttingLayer::Awake();
}

}  // namespace game

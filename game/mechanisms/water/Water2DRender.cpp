/*
 * Registers the component under the name "Water2DRender", so it can be looked up there.
 */
#include "game/mechanisms/water/Water2DRender.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void Water2DRender::Register(engine::ComponentRegistry& registry) {
    registry.Register<Water2DRender>("Water2DRender");
}

}  // namespace game

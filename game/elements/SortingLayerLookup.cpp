/*
 * Turns a sorting layer name into its id in the runtime's renderer, adding the name when it is
 * unknown.
 */
#include "game/elements/SortingLayerLookup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace game {

int SortingLayerId(engine::Runtime& runtime, std::string_view name) {
    auto* render = runtime.FindSystem<engine::RenderSystem>();
    if (!render) return engine::SortingLayers::DEFAULT_ID;
    int id = render->sortingLayers().IdOf(name);
    // A negative id means the name is unknown; 0 and above are valid ids.
    if (id >= 0) return id;
    engine::Log::Warning("unknown sorting layer '" + std::string(name) + "'; added in front of the others");
    return render->sortingLayers().Add(name);
}

}  // namespace game

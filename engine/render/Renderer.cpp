/*
 * Ties a renderer's life to the RenderSystem, resolves its sorting layer names and computes the
 * bounds of a placed rectangle. It registers when enabled and unregisters when disabled, when its
 * destruction is requested or in its destructor, whichever comes first; system_ is null after
 * that, so the later ones do nothing.
 */
#include "engine/render/Renderer.h"

#include <functional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    if (system_) system_->Unregister(*this);
}

std::string Renderer::sortingLayerName() const {
    // A renderer that is not registered, such as a disabled one, still finds the layers through
    // its runtime.
    RenderSystem* s = system_ ? system_ : runtime().FindSystem<RenderSystem>();
    return s ? s->sortingLayers().NameOf(sortingLayerID_) : SortingLayers::DEFAULT_NAME;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    RenderSystem* s = system_ ? system_ : runtime().FindSystem<RenderSystem>();
    if (!s) {
        // Said once per layer name: a runtime that draws nothing (a benchmark, a bot) would say it for
        // every sprite of every level it builds.
        static std::set<std::string, std::less<>> told;
        if (told.insert(std::string(name)).second)
            Log::Warning("sorting layer '" + std::string(name) +
                         "' set without a render system; using Default");
        sortingLayerID_ = SortingLayers::DEFAULT_ID;
        return;
    }
    int id = s->sortingLayers().IdOf(name);
    if (id < 0) {
        Log::Warning("unknown sorting layer '" + std::string(name) + "'; added in front of the others");
        // Once added, the name is known, so the next renderer using it gets the same id without a
        // warning.
        id = s->sortingLayers().Add(name);
    }
    sortingLayerID_ = id;
}

void Renderer::OnEnable() {
    if (auto* s = runtime().FindSystem<RenderSystem>()) s->Register(*this);
}

void Renderer::OnDisable() {
    if (system_) system_->Unregister(*this);
}

void Renderer::OnDestroyRequested() {
    if (system_) system_->Unregister(*this);
}

Bounds2D Renderer::PlacedRectBounds(Vector2 s, Vector2 pivot) const {
    Matrix2D m = transform().LocalToWorld();
    // Screen space has y down, so the local offsets are flipped: size (2, 4) with pivot (0.5, 0)
    // spans y 0 to 4 in the world, but 0 to -4 on screen.
    float up = space() == RenderSpace::Screen ? -1.0f : 1.0f;
    Vector2 corners[4] = {{-pivot.x * s.x, -pivot.y * s.y * up},
                          {(1 - pivot.x) * s.x, -pivot.y * s.y * up},
                          {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y * up},
                          {-pivot.x * s.x, (1 - pivot.y) * s.y * up}};
    // Starting from a real corner keeps the world origin out of the box. Taking in all four
    // corners makes it enclose a rotated rectangle.
    Vector2 first = m.Apply(corners[0]);
    Bounds2D b{first, first};
    for (auto& c : corners) b.Encapsulate(m.Apply(c));
    return b;
}

}  // namespace engine

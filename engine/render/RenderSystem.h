#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/ObjectHandle.h"
#include "engine/math/Bounds2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Renderer;
class DrawContext;
class Runtime;
class Component;

// Something drawn on the virtual screen after every renderer, such as the widget layer.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void DrawOverlay(DrawContext& screen) = 0;
};

// Draws the runtime's renderers in the loop's render step, after the cameras have moved:
// first it works out which renderers the main camera sees and tells their objects
// (OnBecameVisible / OnBecameInvisible), then every camera in depth order draws the world
// renderers on its object layers, sorted by sorting layer, then order, then depth (far first),
// then the screen-space renderers go on top. Without a back end it still keeps visibility.
class RenderSystem : public FrameSystem {
public:
    static constexpr Vector2 VIRTUAL_SCREEN{1920, 1080};

    explicit RenderSystem(Runtime& runtime, RenderBackend* backend = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    RenderBackend* backend() const { return backend_; }
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    SortingLayers& sortingLayers() { return layers_; }
    const SortingLayers& sortingLayers() const { return layers_; }
    FontLibrary& fonts() { return fonts_; }

    // Colour of the frame where no camera clears it.
    Color clearColor{0, 0, 0, 1};

    void Render(Runtime& runtime) override;
    // The visibility half of Render, for callers that step without drawing.
    void UpdateVisibility();

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    std::size_t lastQuadCount() const { return lastRendered_; }

    // Overlays draw in the order they were added; each must be removed before it goes away.
    void AddOverlay(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }
    void RemoveOverlay(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }

    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);

private:
    void Deliver(const std::vector<Handle<Component>>& renderers, bool visible);
    // `view` is the world pass's view: there a renderer that hides all but an opening cuts what it hides.
    void DrawSorted(std::vector<Renderer*>& list, DrawContext& context, const Bounds2D* view = nullptr);

    Runtime& runtime_;
    RenderBackend* backend_;
    SortingLayers layers_;
    FontLibrary fonts_;
    std::vector<Renderer*> renderers_;
    std::vector<ScreenOverlay*> overlays_;
    std::vector<Handle<Component>> leftWhileVisible_;
    std::uint64_t nextSerial_ = 1;
    std::size_t lastRendered_ = 0;
};

}  // namespace engine

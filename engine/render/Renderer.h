#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Bounds2D.h"

namespace engine {

class DrawContext;
class RenderSystem;

// World renderers are placed in world units and seen through cameras; screen renderers are
// placed in virtual screen pixels (1920x1080, origin top-left, y down) and drawn over everything.
enum class RenderSpace { World, Screen };

// Base of everything that draws: sorting layer and order, tint and alpha, visibility.
// While enabled and active it is drawn by the runtime's RenderSystem; subclasses that override
// OnEnable or OnDisable must call these versions.
class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    std::string sortingLayerName() const;
    // Unknown names are added as a new front-most layer, with a warning.
    void SetSortingLayerName(std::string_view name);
    // For components not yet attached (templates): the name is looked up when the renderer is enabled.
    void RequestSortingLayer(std::string name) { requestedLayer_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    RenderSpace space() const { return space_; }
    void SetSpace(RenderSpace space) { space_ = space; }

    // Whether the bounds were inside the main camera's view at the last render.
    bool isVisible() const { return visible_; }

    // Bounds in the renderer's space; empty renderers return a zero box at their position.
    virtual Bounds2D bounds() const = 0;
    virtual void Draw(DrawContext& context) = 0;
    // A renderer that hides, opaque, everything drawn before it in `view` except inside `opening`
    // (both in its space) says so, and what lies wholly outside the opening is neither drawn nor
    // painted: an intro's cover with a small opening leaves little of the level to draw.
    virtual bool HidesAllBut(const Bounds2D& view, Bounds2D& opening) const {
        (void)view;
        (void)opening;
        return false;
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;

protected:
    // World bounds of a size × size rectangle placed on this object around `pivot` (0..1 from the
    // bottom left), as sprites and figures are drawn.
    Bounds2D PlacedRectBounds(Vector2 size, Vector2 pivot) const;
    RenderSystem* system() const { return system_; }
    Color color_{1, 1, 1, 1};

private:
    friend class RenderSystem;

    RenderSystem* system_ = nullptr;
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    RenderSpace space_ = RenderSpace::World;
    bool visible_ = false;
    std::size_t index_ = 0;
    std::uint64_t serial_ = 0;
    std::string requestedLayer_;
};

}  // namespace engine

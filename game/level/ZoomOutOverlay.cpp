/*
 * Draws a dark ring around the object, from the opening's edge out to the cover radius, and tells
 * the renderer when that ring hides the rest of the view. The opening's radius comes from the
 * object's scale and is worked out afresh for each query and draw, so animating the scale is
 * enough to open the view. Drawing has two paths: the plain ring, or four filled bands plus a
 * clipped ring when the cover spans the whole target.
 */
#include "game/level/ZoomOutOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBackend.h"

namespace game {

void ZoomOutOverlay::Register(engine::ComponentRegistry& registry) {
    registry.Register<ZoomOutOverlay>("ZoomOutOverlay")
        .Field("holeRadius", &ZoomOutOverlay::holeRadius)
        .Field("coverRadius", &ZoomOutOverlay::coverRadius)
        .Custom("sortingLayer",
                [](ZoomOutOverlay& overlay, const nlohmann::json& value, std::string& error) {
                    // The type is tested first because reading a string from another JSON type
                    // would throw instead of reporting an error.
                    if (!value.is_string()) {
                        error = "expected a sorting layer name";
                        return false;
                    }
                    overlay.RequestSortingLayer(value.get<std::string>());
                    return true;
                })
        .Setter("sortingOrder", &ZoomOutOverlay::SetSortingOrder)
        .Setter("color", &ZoomOutOverlay::SetColor);
}

float ZoomOutOverlay::OpeningRadius() const {
    const engine::Vector2 scale = transform().lossyScale();
    // The larger axis counts and its sign is dropped, so the opening stays round under uneven or
    // mirrored scale: holeRadius 1 at scale (-3, 2) gives 3.
    return holeRadius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

engine::Bounds2D ZoomOutOverlay::bounds() const {
    const engine::Vector2 center = transform().position().XY();
    return engine::Bounds2D::FromCenter(center, {2 * coverRadius, 2 * coverRadius});
}

// `opening` is written only when the result is true; callers must not read it otherwise.
bool ZoomOutOverlay::HidesAllBut(const engine::Bounds2D& view, engine::Bounds2D& opening) const {
    const float inner = OpeningRadius();
    // Below full alpha the world shows through the cover, so nothing may be treated as hidden.
    if (color_.a < 1 || inner >= coverRadius || !enabled()) return false;
    const engine::Vector2 center = transform().position().XY();
    // A rectangle's farthest point from any centre is one of its corners, so four tests settle the
    // whole view. For a 32 by 18 view centred on the object the distance is about 18.4, well
    // within a radius of 60.
    for (engine::Vector2 corner : {view.min, view.max, engine::Vector2{view.min.x, view.max.y},
                                   engine::Vector2{view.max.x, view.min.y}})
        if (std::hypot(corner.x - center.x, corner.y - center.y) > coverRadius) return false;
    opening = engine::Bounds2D::FromCenter(center, {2 * inner, 2 * inner});
    return true;
}

void ZoomOutOverlay::Draw(engine::DrawContext& context) {
    const float inner = OpeningRadius();
    // Fully faded, or opened past its own edge: nothing left to cover.
    if (color_.a <= 0 || inner >= coverRadius) return;
    const engine::Vector2 center = transform().position().XY();
    const auto at = [&](float radius, float angle) {
        return engine::Vector2{center.x + radius * std::cos(angle),
                               center.y + context.Up(radius * std::sin(angle))};
    };
    const engine::Color colors[4] = {color_, color_, color_, color_};
    // Where the cover reaches past the whole target, what lies outside the opening's square is filled
    // as four bands and the ring is drawn inside the square only: the same pixels, without
    // rasterising long thin wedges over the whole screen.
    engine::RenderBackend& backend = context.backend();
    const float w = static_cast<float>(backend.width()), h = static_cast<float>(backend.height());
    // Screen-space drawing starts as false and so takes the plain ring path.
    bool reaches = !context.screenSpace();
    for (engine::Vector2 corner :
         {engine::Vector2{0, 0}, engine::Vector2{w, 0}, engine::Vector2{0, h}, engine::Vector2{w, h}}) {
        // The corners are turned into world positions because coverRadius is a world length.
        const engine::Vector2 world = context.FromTarget(corner);
        reaches = reaches && std::hypot(world.x - center.x, world.y - center.y) <= coverRadius;
    }
    float square[4] = {0, 0, 0, 0};
    if (reaches) {
        context.TargetRect(engine::Bounds2D::FromCenter(center, {2 * inner, 2 * inner}), square);
        const float x0 = square[0], y0 = square[1], x1 = square[0] + square[2], y1 = square[1] + square[3];
        // Each band is left, top, right, bottom. On an 800 by 600 target with a square at (300,
        // 200) sized 200 by 200, two bands span the full width for y 0 to 200 and 400 to 600, and
        // two fill x 0 to 300 and 500 to 800 between them. They do not overlap, since a half-faded
        // cover would look darker where it was drawn twice.
        const float bands[4][4] = {{0, 0, w, y0}, {0, y1, w, h}, {0, y0, x0, y1}, {x1, y0, w, y1}};
        for (const auto& b : bands) {
            // A band has no area when the square reaches or passes that edge of the target.
            if (b[2] <= b[0] || b[3] <= b[1]) continue;
            const engine::Vertex2D v[4] = {{{b[0], b[1]}, {0, 0}, color_},
                                           {{b[2], b[1]}, {1, 0}, color_},
                                           {{b[2], b[3]}, {1, 1}, color_},
                                           {{b[0], b[3]}, {0, 1}, color_}};
            backend.DrawQuad(nullptr, v, context.tag());
        }
        // An empty square leaves no room for the ring. Returning before the clip is set means
        // there is none to undo.
        if (square[2] <= 0 || square[3] <= 0) return;
        // The ring still runs out to coverRadius, so without this clip it would paint over the
        // bands again.
        backend.SetClip(square);
    }
    for (int i = 0; i < SEGMENTS; ++i) {
        // With 48 segments each spans 7.5 degrees; the end angle of one is computed just as the
        // start angle of the next.
        const float a0 = 2 * engine::PI * static_cast<float>(i) / SEGMENTS;
        const float a1 = 2 * engine::PI * static_cast<float>(i + 1) / SEGMENTS;
        // Neighbouring segments share their edges, so the ring has no seams.
        const engine::Vector2 corners[4] = {at(inner, a0), at(coverRadius, a0), at(coverRadius, a1),
                                            at(inner, a1)};
        context.Quad(nullptr, corners, colors);
    }
    // The clip belongs to the backend, not to this object, so leaving it set would cut off
    // whatever is drawn next.
    if (reaches) backend.SetClip(nullptr);
}

}  // namespace game

#include "game/level/ZoomOutOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace game {

void ZoomOutOverlay::Register(engine::ComponentRegistry& registry) {
    registry.Register<ZoomOutOverlay>("ZoomOutOverlay")
        .Field("holeRadius", &ZoomOutOverlay::holeRadius)
        .Field("coverRadius", &ZoomOutOverlay::coverRadius)
        .Custom("sortingLayer",
                [](ZoomOutOverlay& overlay, const nlohmann::json& value, std::string& error) {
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
    return holeRadius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

engine::Bounds2D ZoomOutOverlay::bounds() const {
    const engine::Vector2 center = transform().position().XY();
    return engine::Bounds2D::FromCenter(center, {2 * coverRadius, 2 * coverRadius});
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
    for (int i = 0; i < SEGMENTS; ++i) {
        const float a0 = 2 * engine::PI * static_cast<float>(i) / SEGMENTS;
        const float a1 = 2 * engine::PI * static_cast<float>(i + 1) / SEGMENTS;
        // Neighbouring segments share their edges, so the ring has no seams.
        const engine::Vector2 corners[4] = {at(inner, a0), at(coverRadius, a0), at(coverRadius, a1),
                                            at(inner, a1)};
        context.Quad(nullptr, corners, colors);
    }
}

}  // namespace game

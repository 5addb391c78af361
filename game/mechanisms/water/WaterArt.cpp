/*
 * Paints a water as coloured quads fitted to the box and surface that the Water2DSetting beside it
 * holds. Awake keeps only the setting; its parts are read again at each draw, so the picture
 * follows the buoyancy as it moves. Draw lays down a light band, the body, then columns that
 * follow a wave. Without a setting or box nothing is drawn and the bounds shrink to a point.
 */
#include "game/mechanisms/water/WaterArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/DrawContext.h"
#include "game/core/GameStatic.h"
#include "game/mechanisms/water/Water2DSetting.h"

namespace game {

namespace {

constexpr float TWO_PI = 6.2831853f;

// WorldPalette fills these by position, so the order of the fields matters.
struct Palette {
    engine::Color top, bottom, band, line;
};

Palette WorldPalette() {
    if (GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory)
        return {{0.33f, 0.62f, 0.72f, 0.62f},
                {0.12f, 0.27f, 0.38f, 0.78f},
                {0.62f, 0.86f, 0.92f, 0.55f},
                {0.90f, 0.98f, 1.0f, 0.95f}};
    return {{0.30f, 0.70f, 0.92f, 0.58f},
            {0.08f, 0.30f, 0.58f, 0.78f},
            {0.66f, 0.90f, 1.0f, 0.55f},
            {0.95f, 1.0f, 1.0f, 0.95f}};
}

}  // namespace

void WaterArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<WaterArt>("WaterArt").Setter("sortingOrder", &WaterArt::SetSortingOrder);
}

void WaterArt::Awake() {
    setting_ = gameObject().GetComponent<Water2DSetting>();
}

// The surface level is relative to the physics child, so that child's height is added; with a part
// missing, the water's own height stands in.
float WaterArt::SurfaceY() const {
    if (setting_ && setting_->buoyancyEffector && setting_->water2DPhysics)
        return setting_->water2DPhysics->transform().position().y +
               setting_->buoyancyEffector->surfaceLevel();
    return transform().position().y;
}

engine::Bounds2D WaterArt::bounds() const {
    if (setting_ && setting_->boxCollider) {
        const engine::Bounds b = setting_->boxCollider->bounds();
        // Headroom of 0.12 over the box: the two sines crest at 0.06 + 0.03 and the line adds half
        // of 0.05, 0.115 in all.
        return {b.min(), b.max() + engine::Vector2{0, WAVE_HEIGHT * 2}};
    }
    const engine::Vector3 at = transform().position();
    return {{at.x, at.y}, {at.x, at.y}};
}

void WaterArt::Draw(engine::DrawContext& context) {
    if (!setting_ || !setting_->boxCollider) return;
    const engine::Bounds b = setting_->boxCollider->bounds();
    const float x0 = b.min().x, x1 = b.max().x, bottom = b.min().y;
    // A surface below the box floor is held at the floor, so no height below turns negative.
    const float surface = std::max(SurfaceY(), bottom);
    const Palette p = WorldPalette();
    const float alpha = color().a;
    auto fade = [alpha](engine::Color c) { return engine::Color{c.r, c.g, c.b, c.a * alpha}; };
    const float t = static_cast<float>(runtime().time().time);
    // Columns narrow enough that the wave reads as a curve.
    const int columns = std::clamp(static_cast<int>((x1 - x0) / 0.2f), 1, 400);
    // Whole columns are stretched to fill the width exactly; beyond 80 units the cap of 400 makes
    // them wider than 0.2.
    const float w = (x1 - x0) / columns;
    // Two sines drift in opposite directions, the second shorter and half as high. Height depends
    // only on world x and time, so neighbouring columns meet at their shared edge.
    auto wave = [&](float x) {
        return surface + WAVE_HEIGHT * std::sin(TWO_PI * (x / WAVE_LENGTH - WAVE_SPEED * t * 0.5f)) +
               WAVE_HEIGHT * 0.5f * std::sin(TWO_PI * (x / (WAVE_LENGTH * 0.43f) + WAVE_SPEED * t * 0.8f));
    };
    // The body is one quad, so no seams show in it; only the thin strip under the moving surface is
    // drawn in columns.
    const float strip = std::min(0.15f, (surface - bottom) * 0.5f);
    // In shallow water both shrink with the depth, and the band stays the deeper: at depth 0.1 the
    // strip is 0.05 and the band 0.06.
    const float band = std::min(0.5f, (surface - bottom) * 0.6f);
    const float depth = std::max(surface - bottom, 1e-3f);
    // The colour where the light quad meets the body, used by both so that no step shows. At depth
    // 2 it lies 0.5 / 2 = a quarter of the way from top to bottom.
    const engine::Color mid = engine::Lerp(p.top, p.bottom, std::clamp(band / depth, 0.0f, 1.0f));
    {
        const engine::Vector2 light[4] = {{x0, surface - strip}, {x1, surface - strip}, {x1, surface - band},
                                          {x0, surface - band}};
        const engine::Color lightColors[4] = {fade(p.band), fade(p.band), fade(mid), fade(mid)};
        context.Quad(nullptr, light, lightColors);
        const engine::Vector2 body[4] = {{x0, surface - band}, {x1, surface - band}, {x1, bottom}, {x0, bottom}};
        const engine::Color bodyColors[4] = {fade(mid), fade(mid), fade(p.bottom), fade(p.bottom)};
        context.Quad(nullptr, body, bodyColors);
    }
    for (int i = 0; i < columns; ++i) {
        const float a = x0 + w * i, c = a + w;
        const float ya = wave(a), yc = wave(c);
        // The wave dips at most 0.09, so a full strip of 0.15 keeps the column's upper edge above
        // its flat lower one.
        const engine::Vector2 top[4] = {{a, ya}, {c, yc}, {c, surface - strip}, {a, surface - strip}};
        const engine::Color topColors[4] = {fade(p.band), fade(p.band), fade(p.band), fade(p.band)};
        context.Quad(nullptr, top, topColors);
        // The wave line.
        const float line = 0.05f;
        const engine::Vector2 crest[4] = {
            {a, ya + line / 2}, {c, yc + line / 2}, {c, yc - line / 2}, {a, ya - line / 2}};
        const engine::Color lineColors[4] = {fade(p.line), fade(p.line), fade(p.line), fade(p.line)};
        context.Quad(nullptr, crest, lineColors);
    }
}

}  // namespace game

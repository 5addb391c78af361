/*
 * Draws a polyline as one textured quad per segment. Points pass through WorldPoint, which applies
 * the object's transform when they are local, so bounds and Draw agree on where the line lies.
 * Width and colour are blended by point index along the line. Line renderers share one default
 * texture, made when first needed.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/render/ArtCanvas.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {

std::shared_ptr<Texture> BeamTexture() {
    // A weak pointer lets renderers share the texture while one of them holds it, and frees it
    // with the last.
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    // Across the band: transparent edge, soft glow, white core; along it: uniform.
    constexpr int W = 4, H = 32;
    PixelImage img(W, H);
    for (int y = 0; y < H; ++y) {
        float v = std::abs((y + 0.5f) / H * 2 - 1);  // 0 centre, 1 edge
        // Opaque over the inner two thirds, then fading: the first row has v 0.969 and alpha
        // 0.094.
        float alpha = Clamp01((1 - v) * 3.0f);
        float core = Clamp01((0.45f - v) * 4.0f);
        Color c{1, 1, 1, alpha};
        Color32 px = Color32::From(c);
        (void)core;
        for (int x = 0; x < W; ++x) img.Set(x, y, px);
    }
    auto t = Texture::Create(std::move(img), "line-band");
    cached = t;
    return t;
}

}  // namespace

LineRenderer::LineRenderer() : positions_(2), texture_(BeamTexture()) {}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0) return;
    // Setting a point past the end grows the line; points in between get default values.
    if (index >= positionCount()) positions_.resize(index + 1);
    positions_[index] = position;
}

Vector2 LineRenderer::WorldPoint(int index) const {
    Vector2 p = positions_[index].XY();
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds2D LineRenderer::bounds() const {
    if (positions_.empty()) {
        Vector2 p = transform().position().XY();
        return {p, p};
    }
    Vector2 first = WorldPoint(0);
    Bounds2D b{first, first};
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
    // A blended width never exceeds the larger end width, so half of that is margin enough.
    b.Expand(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void LineRenderer::Draw(DrawContext& context) {
    int n = positionCount();
    if (n < 2) return;
    auto tint = [&](float t) {
        Color c = Lerp(startColor, endColor, t);
        return Color{c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
    };
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 a = WorldPoint(i), b = WorldPoint(i + 1);
        Vector2 dir = (b - a).Normalized();
        // Two equal neighbouring points give no direction and so no normal to widen along.
        if (dir.x == 0 && dir.y == 0) continue;
        Vector2 normal{-dir.y, dir.x};
        // Spacing does not matter: with three points the middle one is at 0.5 wherever it lies.
        // Widths 0.2 to 0.1 make it 0.15 wide, 0.075 to each side.
        float ta = float(i) / (n - 1), tb = float(i + 1) / (n - 1);
        float wa = Lerp(startWidth, endWidth, ta) * 0.5f, wb = Lerp(startWidth, endWidth, tb) * 0.5f;
        Vector2 corners[4] = {a + normal * wa, b + normal * wb, b - normal * wb, a - normal * wa};
        Color ca = tint(ta), cb = tint(tb);
        Color colors[4] = {ca, cb, cb, ca};
        // The band texture runs across the line: v from one edge to the other.
        Vertex2D v[4] = {{context.ToTarget(corners[0]), {0, 0}, colors[0]},
                         {context.ToTarget(corners[1]), {1, 0}, colors[1]},
                         {context.ToTarget(corners[2]), {1, 1}, colors[2]},
                         {context.ToTarget(corners[3]), {0, 1}, colors[3]}};
        context.backend().DrawQuad(texture_.get(), v, context.tag());
    }
}

}  // namespace engine

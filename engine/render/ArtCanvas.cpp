#include "engine/render/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.Dot(ab);
    float t = len2 > 0 ? std::clamp(ap.Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

Vector2 MinOf(const std::vector<Vector2>& pts) {
    Vector2 m = pts.front();
    for (auto p : pts) m = {std::min(m.x, p.x), std::min(m.y, p.y)};
    return m;
}
Vector2 MaxOf(const std::vector<Vector2>& pts) {
    Vector2 m = pts.front();
    for (auto p : pts) m = {std::max(m.x, p.x), std::max(m.y, p.y)};
    return m;
}

}  // namespace

ArtCanvas::ArtCanvas(int width, int height, Color clear) : image_(width, height, Color32::From(clear)) {}

void ArtCanvas::Shape(const Distance& distance, Vector2 boundsMin, Vector2 boundsMax, const ShapeStyle& style) {
    int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x - 1.5f)));
    int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y - 1.5f)));
    int x1 = std::min(width() - 1, static_cast<int>(std::ceil(boundsMax.x + 1.5f)));
    int y1 = std::min(height() - 1, static_cast<int>(std::ceil(boundsMax.y + 1.5f)));
    float span = std::max(1.0f, boundsMax.y - boundsMin.y);
    for (int y = y0; y <= y1; ++y) {
        Color fill = style.fill;
        if (style.gradient)
            fill = Lerp(style.fill, style.fillBottom, Clamp01((y + 0.5f - boundsMin.y) / span));
        for (int x = x0; x <= x1; ++x) {
            float d = distance({x + 0.5f, y + 0.5f});
            float outer = Clamp01(0.5f - d);
            if (outer <= 0) continue;
            if (style.outlineWidth > 0 && style.outline.a > 0) {
                float inner = Clamp01(0.5f - (d + style.outlineWidth));
                Color o = style.outline;
                o.a *= outer;
                image_.Blend(x, y, o);
                Color f = fill;
                f.a *= inner;
                image_.Blend(x, y, f);
            } else {
                Color f = fill;
                f.a *= outer;
                image_.Blend(x, y, f);
            }
        }
    }
}

void ArtCanvas::Circle(Vector2 center, float radius, const ShapeStyle& style) {
    Shape([=](Vector2 p) { return (p - center).Length() - radius; }, center - Vector2{radius, radius},
          center + Vector2{radius, radius}, style);
}

void ArtCanvas::Ellipse(Vector2 center, Vector2 radii, const ShapeStyle& style) {
    float minR = std::min(radii.x, radii.y);
    // Scaled-circle distance: exact on the axes, close enough elsewhere for gentle ellipses.
    Shape(
        [=](Vector2 p) {
            Vector2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
            float len = q.Length();
            Vector2 grad{q.x / radii.x, q.y / radii.y};
            float g = grad.Length();
            return g > 1e-6f ? (len - 1) * len / g : -minR;
        },
        center - radii, center + radii, style);
}

void ArtCanvas::RoundedBox(Vector2 center, Vector2 size, float cornerRadius, const ShapeStyle& style) {
    Vector2 half = size * 0.5f;
    float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    Shape(
        [=](Vector2 p) {
            Vector2 q{std::abs(p.x - center.x) - (half.x - r), std::abs(p.y - center.y) - (half.y - r)};
            Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        center - half, center + half, style);
}

void ArtCanvas::Polygon(const std::vector<Vector2>& points, const ShapeStyle& style) {
    if (points.size() < 3) return;
    std::vector<Vector2> pts = points;
    Shape(
        [pts](Vector2 p) {
            float best = 1e30f;
            bool inside = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                Vector2 a = pts[j], b = pts[i];
                best = std::min(best, SegmentDistance(p, a, b));
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        MinOf(pts), MaxOf(pts), style);
}

void ArtCanvas::Line(Vector2 a, Vector2 b, float width, Color color) {
    float h = width * 0.5f;
    Shape([=](Vector2 p) { return SegmentDistance(p, a, b) - h; },
          Vector2{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
          Vector2{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}, ShapeStyle::Flat(color));
}

void ArtCanvas::Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float width, Color color) {
    float h = width * 0.5f;
    float from = fromDegrees * DEG2RAD, to = toDegrees * DEG2RAD;
    if (to < from) std::swap(from, to);
    Vector2 a = center + Vector2{std::cos(from), std::sin(from)} * radius;
    Vector2 b = center + Vector2{std::cos(to), std::sin(to)} * radius;
    Shape(
        [=](Vector2 p) {
            Vector2 d = p - center;
            float ang = std::atan2(d.y, d.x);
            while (ang < from) ang += 2 * PI;
            if (ang <= to) return std::abs(d.Length() - radius) - h;
            return std::min((p - a).Length(), (p - b).Length()) - h;
        },
        center - Vector2{radius + h, radius + h}, center + Vector2{radius + h, radius + h},
        ShapeStyle::Flat(color));
}

void ArtCanvas::VerticalGradient(Color top, Color bottom) {
    for (int y = 0; y < height(); ++y) {
        Color32 c = Color32::From(Lerp(top, bottom, height() > 1 ? y / float(height() - 1) : 0.0f));
        for (int x = 0; x < width(); ++x) image_.Set(x, y, c);
    }
}

}  // namespace engine

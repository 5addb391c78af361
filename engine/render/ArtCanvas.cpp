/*
 * Draws antialiased shapes into an image on the CPU. Each shape supplies a signed distance in
 * pixels, negative inside, and a box around itself; ShapeRow walks the rows of that box and turns
 * distance into coverage, which scales the alpha of the colour laid down. Calls paint over each
 * other in the order they are made. TakeImage comes last: it prepares the see-through pixels
 * around the shapes for filtering and moves the image out.
 */
#include "engine/render/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Projects p onto the line and clamps to the ends: from (0,0)-(10,0), the point (13,4) gets t =
// 1.3, clamped to 1, and a distance of 5. A segment of no length measures to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.Dot(ab);
    float t = len2 > 0 ? std::clamp(ap.Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Both this and MaxOf need at least one point; Polygon turns away short lists before calling them.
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

// Gives invisible pixels beside a shape the average colour of their coloured neighbours while
// their alpha stays 0. The picture looks the same, but scaling it no longer mixes the clear colour
// into the edges.
PixelImage ArtCanvas::TakeImage() {
    const int w = image_.width(), h = image_.height();
    Color32* px = image_.data();
    // Which pixels carry colour: drawn ones, then also those given colour in the first ring.
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < coloured.size(); ++i) coloured[i] = px[i].a != 0;
    // Two rings of see-through pixels around shapes: enough for filtering at up to half size.
    for (int ring = 0; ring < 2; ++ring) {
        // Collected first and written after the scan, so a pixel filled in this ring cannot feed
        // its neighbour in the same ring and smear colour along the row.
        std::vector<std::pair<std::size_t, Color32>> fills;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* above = y > 0 ? &coloured[static_cast<std::size_t>(y - 1) * w] : nullptr;
            const std::uint8_t* row = &coloured[static_cast<std::size_t>(y) * w];
            const std::uint8_t* below = y + 1 < h ? &coloured[static_cast<std::size_t>(y + 1) * w] : nullptr;
            for (int x = 0; x < w; ++x) {
                if (row[x]) continue;
                // At the image's sides this falls back to x itself, which is known to be
                // uncoloured and so changes nothing.
                const int left = std::max(0, x - 1), right = std::min(w - 1, x + 1);
                bool near = row[left] || row[right];
                for (int nx = left; nx <= right && !near; ++nx)
                    near = (above && above[nx]) || (below && below[nx]);
                if (!near) continue;
                // A pixel gets here only with a coloured neighbour, so n is at least 1 in the
                // divisions below.
                int r = 0, g = 0, b = 0, n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                    for (int nx = left; nx <= right; ++nx) {
                        const std::size_t i = static_cast<std::size_t>(ny) * w + nx;
                        if (!coloured[i]) continue;
                        r += px[i].r;
                        g += px[i].g;
                        b += px[i].b;
                        ++n;
                    }
                fills.push_back({static_cast<std::size_t>(y) * w + x,
                                 {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                  static_cast<std::uint8_t>(b / n), 0}});
            }
        }
        for (const auto& [index, colour] : fills) {
            px[index] = colour;
            // Lets the second ring take its colour from the first.
            coloured[index] = 1;
        }
    }
    // A member is not moved by a plain return, so without std::move the whole image would be
    // copied.
    return std::move(image_);
}

void ArtCanvas::Shape(const Distance& distance, Vector2 boundsMin, Vector2 boundsMax,
                      const ShapeStyle& style) {
    const int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x - 1.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y - 1.5f)));
    const int x1 = std::min(width() - 1, static_cast<int>(std::ceil(boundsMax.x + 1.5f)));
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(boundsMax.y + 1.5f)));
    for (int y = y0; y <= y1; ++y) ShapeRow(y, x0, x1, distance, boundsMin, boundsMax, style);
}

// As Shape, but lets ShapeRow jump over pixels by the distance it gets. The function passed must
// therefore never report more than the real distance to the edge, or pixels that need drawing
// would be skipped.
void ArtCanvas::ExactShape(const Distance& distance, Vector2 boundsMin, Vector2 boundsMax,
                           const ShapeStyle& style) {
    const int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x - 1.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y - 1.5f)));
    const int x1 = std::min(width() - 1, static_cast<int>(std::ceil(boundsMax.x + 1.5f)));
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(boundsMax.y + 1.5f)));
    for (int y = y0; y <= y1; ++y) ShapeRow(y, x0, x1, distance, boundsMin, boundsMax, style, true);
}

void ArtCanvas::ShapeRow(int y, int x0, int x1, const Distance& distance, Vector2 boundsMin,
                         Vector2 boundsMax, const ShapeStyle& style, bool exact) {
    // At least 1, so a flat shape does not divide by zero in the gradient.
    const float span = std::max(1.0f, boundsMax.y - boundsMin.y);
    Color fill = style.fill;
    // The gradient runs over the shape's own height: with bounds from 10 to 20, row 12 has its
    // centre at 12.5 and gets 0.25. Rows in the margin are clamped to the end colours.
    if (style.gradient) fill = Lerp(style.fill, style.fillBottom, Clamp01((y + 0.5f - boundsMin.y) / span));
    const bool outlined = style.outlineWidth > 0 && style.outline.a > 0;
    // The colour of a pixel wholly inside, worked out once for the row.
    const Color32 solid = Color32::From(outlined ? style.outline : fill);
    const Color32 solidFill = Color32::From(fill);
    // Pixels up to this one lie wholly inside, outline included.
    int insideUntil = x0 - 1;
    // At this depth or deeper both the outline's and the fill's coverage are full.
    const float rim = 0.5f + std::max(0.0f, style.outlineWidth);
    for (int x = x0; x <= x1; ++x) {
        // Deep enough to give full coverage below, for pixels that are not measured.
        float d = -rim - 1;
        if (x > insideUntil) {
            d = distance({x + 0.5f, y + 0.5f});
            if (exact && d >= 2) {
                // The next floor(d) - 1 pixels are still more than half a pixel outside.
                x += static_cast<int>(d - 1.0f);
                // The loop's own step comes on top: d = 5.3 adds 4 here, and the next pixel
                // measured is five further on.
                continue;
            }
            // With d = -8 and an outline of 2, rim is 2.5, so the next 5 pixels are painted
            // without measuring.
            if (exact && -d - rim >= 1) insideUntil = x + static_cast<int>(-d - rim);
        }
        // Coverage falls from 1 at half a pixel inside, through 0.5 on the edge, to 0 at half a
        // pixel outside.
        const float outer = Clamp01(0.5f - d);
        if (outer <= 0) continue;
        if (outlined) {
            // The fill is the same shape shrunk by the outline's width, laid over an outline
            // colour that covers the whole inside. The seam between them so blends with the
            // outline and not with the background, and a see-through fill shows the outline colour
            // beneath.
            const float inner = Clamp01(0.5f - (d + style.outlineWidth));
            Color o = style.outline;
            o.a *= outer;
            // Full alpha overwrites the pixel with the colour converted once for the row, which
            // saves blending.
            if (o.a == 1.0f)
                image_.Set(x, y, solid);
            else
                image_.Blend(x, y, o);
            Color f = fill;
            f.a *= inner;
            if (f.a == 1.0f)
                image_.Set(x, y, solidFill);
            else
                image_.Blend(x, y, f);
        } else {
            Color f = fill;
            f.a *= outer;
            if (f.a == 1.0f)
                image_.Set(x, y, solidFill);
            else
                image_.Blend(x, y, f);
        }
    }
}

void ArtCanvas::Circle(Vector2 center, float radius, const ShapeStyle& style) {
    ExactShape([=](Vector2 p) { return (p - center).Length() - radius; }, center - Vector2{radius, radius},
               center + Vector2{radius, radius}, style);
}

// Both radii must be above zero, as the distance divides by them. It goes through Shape because
// its distance is not exact enough to jump by.
void ArtCanvas::Ellipse(Vector2 center, Vector2 radii, const ShapeStyle& style) {
    float minR = std::min(radii.x, radii.y);
    // Scaled-circle distance: exact on the axes, close enough elsewhere for gentle ellipses.
    Shape(
        [=](Vector2 p) {
            Vector2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
            float len = q.Length();
            Vector2 grad{q.x / radii.x, q.y / radii.y};
            float g = grad.Length();
            // Dividing by the gradient turns the scaled distance back into pixels: with radii 10
            // and 5, a point 12 to the right has len 1.2 and g 0.12, giving 2. At the centre g is
            // 0, and the true depth there is the smaller radius.
            return g > 1e-6f ? (len - 1) * len / g : -minR;
        },
        center - radii, center + radii, style);
}

void ArtCanvas::RoundedBox(Vector2 center, Vector2 size, float cornerRadius, const ShapeStyle& style) {
    Vector2 half = size * 0.5f;
    // A radius over half the shorter side is cut to that half, giving round ends. The size must
    // not be negative, since clamp needs its upper limit at or above 0.
    float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    ExactShape(
        [=](Vector2 p) {
            // Folds the point into one quadrant, measured from the centre of that corner's arc.
            Vector2 q{std::abs(p.x - center.x) - (half.x - r), std::abs(p.y - center.y) - (half.y - r)};
            Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            // The first term counts beyond the arc centres, the second within them. For a 20x10
            // box with radius 2, a point 9 right of the centre has q = (1, -3), giving 1 + 0 - 2 =
            // -1, one pixel inside.
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        center - half, center + half, style);
}

void ArtCanvas::Polygon(const std::vector<Vector2>& points, const ShapeStyle& style) {
    if (points.size() < 3) return;
    const Vector2 lo = MinOf(points), hi = MaxOf(points);
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.5f)));
    const int x1 = std::min(width() - 1, static_cast<int>(std::ceil(hi.x + 1.5f)));
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(hi.y + 1.5f)));
    // Only a pixel this close to an edge has a coverage between none and full (the outline's width
    // included); farther away, inside or outside is all that counts. So each row measures its
    // distance to the edges that come that close to it, which gives the same pictures as measuring
    // to every edge for every pixel.
    const float reach = 1.5f + std::max(0.0f, style.outlineWidth);
    struct Edge {
        Vector2 a, b;
    };
    std::vector<Edge> edges;
    // j trails i and starts at the last point, so the first edge made is the one closing the
    // outline.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        edges.push_back({points[j], points[i]});
    // Points into edges, which must not grow from here on or the pointers would dangle.
    std::vector<const Edge*> near;
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        near.clear();
        crossings.clear();
        for (const Edge& e : edges) {
            if (std::min(e.a.y, e.b.y) - reach <= py && py <= std::max(e.a.y, e.b.y) + reach)
                near.push_back(&e);
            const Vector2 a = e.a, b = e.b;
            // An end exactly on the row counts for one side only, so a corner shared by two edges
            // is not counted twice. Level edges never pass the test, which keeps the division from
            // a zero height. The edge (0,0)-(10,20) at py = 5 crosses at 2.5.
            if ((a.y > py) != (b.y > py)) crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
        }
        // The upper_bound search below needs the crossings in order.
        std::sort(crossings.begin(), crossings.end());
        ShapeRow(
            y, x0, x1,
            [&](Vector2 p) {
                // Inside when an odd number of edges cross the row to the right of the pixel.
                const auto right =
                    crossings.end() - std::upper_bound(crossings.begin(), crossings.end(), p.x);
                // With crossings at 2 and 8, x = 5 has one to its right and is inside, while x = 1
                // has two and is outside. Where an outline overlaps itself twice, the overlap
                // becomes a hole.
                const bool inside = right % 2 == 1;
                float best = reach * 2;
                for (const Edge* e : near)
                    if (std::min(e->a.x, e->b.x) - reach <= p.x && p.x <= std::max(e->a.x, e->b.x) + reach)
                        best = std::min(best, SegmentDistance(p, e->a, e->b));
                return inside ? -best : best;
            },
            lo, hi, style, true);
    }
}

// Taking half the width off the distance to the segment gives round ends; equal end points draw a
// dot.
void ArtCanvas::Line(Vector2 a, Vector2 b, float width, Color color) {
    float h = width * 0.5f;
    ExactShape([=](Vector2 p) { return SegmentDistance(p, a, b) - h; },
               Vector2{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
               Vector2{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}, ShapeStyle::Flat(color));
}

void ArtCanvas::Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, float width,
                    Color color) {
    float h = width * 0.5f;
    float from = fromDegrees * DEG2RAD, to = toDegrees * DEG2RAD;
    // The sweep always runs upwards from the smaller angle, so the order of the two arguments does
    // not matter.
    if (to < from) std::swap(from, to);
    Vector2 a = center + Vector2{std::cos(from), std::sin(from)} * radius;
    Vector2 b = center + Vector2{std::cos(to), std::sin(to)} * radius;
    ExactShape(
        [=](Vector2 p) {
            Vector2 d = p - center;
            // atan2 stays within half a turn either way, so whole turns are added until the angle
            // reaches the start. On an arc from 300 to 400 degrees, a point at 20 degrees becomes
            // 380 and counts as within the sweep.
            float ang = std::atan2(d.y, d.x);
            while (ang < from) ang += 2 * PI;
            if (ang <= to) return std::abs(d.Length() - radius) - h;
            // Outside the sweep the nearer end point is measured instead, which rounds off both
            // ends.
            return std::min((p - a).Length(), (p - b).Length()) - h;
        },
        center - Vector2{radius + h, radius + h}, center + Vector2{radius + h, radius + h},
        ShapeStyle::Flat(color));
}

// Replaces every pixel, alpha included, so it belongs before the shapes it should lie behind.
void ArtCanvas::VerticalGradient(Color top, Color bottom) {
    for (int y = 0; y < height(); ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour: in 5 rows, row 2
        // gets 0.5. A single row takes the top colour and avoids dividing by zero.
        Color32 c = Color32::From(Lerp(top, bottom, height() > 1 ? y / float(height() - 1) : 0.0f));
        for (int x = 0; x < width(); ++x) image_.Set(x, y, c);
    }
}

}  // namespace engine

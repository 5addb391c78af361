/*
 * Finds the view centre nearest to a wanted one at which the whole view lies inside the outline.
 * Confine returns a centre that already Fits; otherwise Build lists the lines along which the view
 * would touch the outline, with their valid ends and crossings, and Nearest picks the closest
 * valid centre from them. A view that fits nowhere is searched with reduced extents. Confine
 * writes the mutable cache_ although it is const, so calls on one shape must not overlap.
 */
#include "engine/camera/ConfinerShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Vector2 ProjectOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.Dot(ab);
    // Clamping keeps the result on the segment: p (3, 4) on (0, 0)-(2, 0) gives t = 6 / 4, cut to
    // 1, so (2, 0). A segment of zero length yields a.
    float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

bool Intersect(Vector2 p, Vector2 p2, Vector2 q, Vector2 q2, Vector2& out) {
    Vector2 r = p2 - p, s = q2 - q;
    // Solves p + r*t = q + s*u with cross products. For (0, 0)-(2, 0) and (1, -1)-(1, 1), denom is
    // 4 and t and u are 0.5, so out is (1, 0). Parallel segments give no crossing, even when they
    // overlap.
    float denom = r.x * s.y - r.y * s.x;
    if (std::abs(denom) < 1e-9f) return false;
    Vector2 qp = q - p;
    float t = (qp.x * s.y - qp.y * s.x) / denom;
    float u = (qp.x * r.y - qp.y * r.x) / denom;
    if (t < -1e-6f || t > 1 + 1e-6f || u < -1e-6f || u > 1 + 1e-6f) return false;
    out = p + r * t;
    return true;
}

}  // namespace

void ConfinerShape::SetPolygon(std::vector<Vector2> points) {
    polygon_ = std::move(points);
    // The cache is keyed by view size alone, so without this reset the same size would keep using
    // the old outline.
    cache_ = Cache{};
}

bool ConfinerShape::Contains(Vector2 p) const {
    bool inside = false;
    for (std::size_t i = 0, j = polygon_.size() - 1; i < polygon_.size(); j = i++) {
        Vector2 a = polygon_[j], b = polygon_[i];
        // Even-odd rule: each edge crossed to the right of p flips the result. The uneven
        // comparison counts a shared vertex once and skips horizontal edges, so b.y - a.y is never
        // zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool ConfinerShape::EdgeEntersRect(Vector2 a, Vector2 b, Vector2 c, Vector2 h) const {
    // Liang-Barsky clip against the closed rectangle, then ask whether the clipped middle is strictly inside.
    float t0 = 0, t1 = 1;
    Vector2 d = b - a;
    float p[4] = {-d.x, d.x, -d.y, d.y};
    float q[4] = {a.x - (c.x - h.x), (c.x + h.x) - a.x, a.y - (c.y - h.y), (c.y + h.y) - a.y};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(p[i]) < 1e-12f) {
            if (q[i] < 0) return false;
        } else {
            float t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return false;
    Vector2 m = a + d * ((t0 + t1) * 0.5f);
    // The rectangle is convex, so if any part of the edge runs through its interior, the middle of
    // the clipped part does too. Strict comparisons let an edge slide along the border.
    return std::abs(m.x - c.x) < h.x && std::abs(m.y - c.y) < h.y;
}

bool ConfinerShape::Fits(Vector2 center, Vector2 half) const {
    if (empty()) return true;
    // Testing a slightly smaller view lets one that exactly touches the outline pass despite
    // rounding. The lower bound keeps a tiny view from turning inside out.
    Vector2 h{std::max(half.x - TOLERANCE, 1e-6f), std::max(half.y - TOLERANCE, 1e-6f)};
    const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (auto k : corners)
        if (!Contains(center + k)) return false;
    // Four corners inside are not enough for a concave outline: a spike can reach in between them.
    for (std::size_t i = 0, j = polygon_.size() - 1; i < polygon_.size(); j = i++)
        if (EdgeEntersRect(polygon_[j], polygon_[i], center, h)) return false;
    return true;
}

void ConfinerShape::Build(Cache& cache, Vector2 half) const {
    cache.segments.clear();
    cache.points.clear();
    cache.searchHalf = half;
    const Vector2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // A view that touches the outline has a corner on an edge, or an edge through a vertex.
    for (std::size_t i = 0, j = polygon_.size() - 1; i < polygon_.size(); j = i++)
        for (auto k : corners) cache.segments.push_back({polygon_[j] - k, polygon_[i] - k});
    // With the view's centre on one of these four segments, the vertex v lies on the view's
    // border.
    for (auto v : polygon_)
        for (int c = 0; c < 4; ++c) cache.segments.push_back({v + corners[c], v + corners[(c + 1) % 4]});
    auto consider = [&](Vector2 p) {
        if (Fits(p, half)) cache.points.push_back(p);
    };
    for (std::size_t i = 0; i < cache.segments.size(); ++i) {
        // Only the a ends need testing, because the segments form closed loops and each b is the a
        // of another segment.
        consider(cache.segments[i].a);
        for (std::size_t j = i + 1; j < cache.segments.size(); ++j) {
            Vector2 x;
            if (Intersect(cache.segments[i].a, cache.segments[i].b, cache.segments[j].a, cache.segments[j].b,
                          x))
                consider(x);
        }
    }
    cache.anyValid = !cache.points.empty();
}

bool ConfinerShape::Nearest(const Cache& cache, Vector2 wanted, Vector2& out) const {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (auto p : cache.points) {
        float d = (p - wanted).Length();
        if (d < best) best = d, out = p, found = true;
    }
    std::vector<std::pair<float, Vector2>> projections;
    projections.reserve(cache.segments.size());
    for (auto& s : cache.segments) {
        Vector2 p = ProjectOnSegment(wanted, s.a, s.b);
        float d = (p - wanted).Length();
        if (d < best) projections.push_back({d, p});
    }
    // Projections cover nearest places in the middle of a segment. In order of distance, the first
    // that fits is the answer, which saves running Fits on the rest.
    std::sort(projections.begin(), projections.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [d, p] : projections) {
        if (d >= best) break;
        if (Fits(p, cache.searchHalf)) {
            out = p;
            found = true;
            break;
        }
    }
    return found;
}

Vector2 ConfinerShape::Confine(Vector2 wanted, Vector2 half) const {
    if (empty()) return wanted;
    if (Fits(wanted, half)) return wanted;
    if (!(cache_.half == half)) {
        cache_.half = half;
        Build(cache_, half);
        if (!cache_.anyValid) {
            // Too large everywhere: shrink the view evenly until it fits somewhere, then let each
            // axis grow back as far as it can, so a view too wide but not too tall still moves up and down.
            auto fitsSomewhere = [&](Vector2 h, Cache& out) {
                Cache trial;
                Build(trial, h);
                if (!trial.anyValid) return false;
                out = std::move(trial);
                return true;
            };
            Cache best;
            float lo = 0, hi = 1;
            for (int i = 0; i < 14; ++i) {
                float mid = (lo + hi) * 0.5f;
                if (fitsSomewhere(half * mid, best))
                    lo = mid;
                else
                    hi = mid;
            }
            // After 14 halvings lo is within 1/16384 of the limit. In an upright outline 10 wide
            // and 20 tall, half extents (8, 4) shrink to about (5, 2.5); x then cannot grow, while
            // y returns to almost 4.
            Vector2 searched = half * lo;
            for (int axis = 0; axis < 2; ++axis) {
                float a = axis == 0 ? searched.x : searched.y, b = axis == 0 ? half.x : half.y;
                for (int i = 0; i < 14; ++i) {
                    float mid = (a + b) * 0.5f;
                    Vector2 h = axis == 0 ? Vector2{mid, searched.y} : Vector2{searched.x, mid};
                    if (fitsSomewhere(h, best))
                        a = mid;
                    else
                        b = mid;
                }
                (axis == 0 ? searched.x : searched.y) = a;
            }
            // If even the final extents have no valid point, best still receives their segments
            // and searchHalf for Nearest to use.
            if (!fitsSomewhere(searched, best)) Build(best, searched);
            // Keyed by the requested size, not the shrunk one, so this costly search is not
            // repeated on the next call.
            best.half = half;
            cache_ = std::move(best);
        }
    }
    if (cache_.searchHalf == half) {
        Vector2 out;
        if (Nearest(cache_, wanted, out)) return out;
        return wanted;
    }
    // Shrunk search: the shrunk view fits at the answer even though the real one cannot.
    if (Fits(wanted, cache_.searchHalf)) return wanted;
    Vector2 out;
    if (Nearest(cache_, wanted, out)) return out;
    return wanted;
}

}  // namespace engine

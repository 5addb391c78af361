#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float WELD = 0.0025f;  // half of Box2D's linear slop: closer corners are one corner

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
    std::vector<Vector2> out;
    for (Vector2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!out.empty() && (p - out.back()).Length() < WELD) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).Length() < WELD) out.pop_back();
    // Drops corners on a straight line, which ear clipping would turn into slivers.
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vector2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            float len = (c - a).Length();
            if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(1.0f, len * len)) {
                out.erase(out.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return out;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& v) {
    std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = v[poly[(i + n - 1) % n]], b = v[poly[i]], c = v[poly[(i + 1) % n]];
        if (Cross(a, b, c) < -1e-7f) return false;
    }
    return true;
}

// Joins two pieces over their shared edge when the result stays convex and small enough.
bool TryMerge(std::vector<int>& a, const std::vector<int>& b, const std::vector<Vector2>& v,
              int maxVertices) {
    if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int u = a[i], w = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != w || b[(j + 1) % b.size()] != u) continue;
            std::vector<int> merged;
            for (std::size_t k = 0; k < a.size(); ++k)
                merged.push_back(a[(i + 1 + k) % a.size()]);  // w ... u
            for (std::size_t k = 2; k < b.size(); ++k)
                merged.push_back(b[(j + k) % b.size()]);  // after u, before w
            if (!IsConvex(merged, v)) return false;
            a = std::move(merged);
            return true;
        }
    }
    return false;
}
}  // namespace

float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& polygon, int maxVertices) {
    maxVertices = std::max(3, maxVertices);
    std::vector<Vector2> v = Clean(polygon);
    if (v.size() < 3 || std::fabs(SignedArea(v)) < 1e-6f) return {};
    if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());

    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> pieces;
    if (IsConvex(ring, v) && static_cast<int>(v.size()) <= maxVertices) {
        pieces.push_back(ring);
    } else {
        while (ring.size() > 3) {
            std::size_t n = ring.size(), ear = n;
            for (std::size_t i = 0; i < n && ear == n; ++i) {
                Vector2 a = v[ring[(i + n - 1) % n]], b = v[ring[i]], c = v[ring[(i + 1) % n]];
                if (Cross(a, b, c) <= 1e-9f) continue;
                bool empty = true;
                for (std::size_t k = 0; k < n && empty; ++k) {
                    if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                    Vector2 p = v[ring[k]];
                    if (p == a || p == b || p == c) continue;
                    if (InTriangle(p, a, b, c)) empty = false;
                }
                if (empty) ear = i;
            }
            // A self-touching outline may have no clean ear; clipping the most convex corner keeps going.
            if (ear == n) {
                float best = -1e30f;
                for (std::size_t i = 0; i < n; ++i) {
                    float c = Cross(v[ring[(i + n - 1) % n]], v[ring[i]], v[ring[(i + 1) % n]]);
                    if (c > best) best = c, ear = i;
                }
            }
            std::vector<int> tri{ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]};
            if (Cross(v[tri[0]], v[tri[1]], v[tri[2]]) > 1e-9f) pieces.push_back(tri);
            ring.erase(ring.begin() + static_cast<long>(ear));
        }
        if (Cross(v[ring[0]], v[ring[1]], v[ring[2]]) > 1e-9f) pieces.push_back(ring);

        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j)
                    if (TryMerge(pieces[i], pieces[j], v, maxVertices)) {
                        pieces.erase(pieces.begin() + static_cast<long>(j));
                        merged = true;
                    }
        }
    }

    std::vector<std::vector<Vector2>> out;
    for (auto& piece : pieces) {
        std::vector<Vector2> pts;
        for (int i : piece) pts.push_back(v[i]);
        if (SignedArea(pts) > 1e-7f) out.push_back(std::move(pts));
    }
    return out;
}

}  // namespace engine

#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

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
    // Drops corners on a straight line, which ear clipping would turn into slivers. One pass with a
    // stack, repeated while the wrap-around still finds one: linear for any outline.
    auto straight = [](Vector2 a, Vector2 b, Vector2 c) {
        float len = (c - a).Length();
        return std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(1.0f, len * len);
    };
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        std::vector<Vector2> kept;
        kept.reserve(out.size());
        for (Vector2 p : out) {
            while (kept.size() >= 2 && straight(kept[kept.size() - 2], kept.back(), p)) {
                kept.pop_back();
                changed = true;
            }
            kept.push_back(p);
        }
        while (kept.size() >= 3 && straight(kept[kept.size() - 2], kept.back(), kept.front())) {
            kept.pop_back();
            changed = true;
        }
        while (kept.size() >= 3 && straight(kept.back(), kept.front(), kept[1])) {
            kept.erase(kept.begin());
            changed = true;
        }
        out = std::move(kept);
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
// Ear clipping over a linked ring. Only reflex corners can lie inside an ear, so each test looks at
// those alone, and the search for the next ear starts where the last one was cut: about n * r steps
// for n corners of which r are reflex, instead of n^3.
std::vector<std::vector<int>> ClipEars(const std::vector<Vector2>& v) {
    const int n = static_cast<int>(v.size());
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    std::vector<char> removed(n, 0);
    auto reflex = [&](int i) { return Cross(v[prev[i]], v[i], v[next[i]]) <= 1e-9f; };
    std::vector<int> reflexes;
    for (int i = 0; i < n; ++i)
        if (reflex(i)) reflexes.push_back(i);
    auto isEar = [&](int i) {
        if (reflex(i)) return false;
        Vector2 a = v[prev[i]], b = v[i], c = v[next[i]];
        for (int k : reflexes) {
            if (removed[k] || k == i || k == prev[i] || k == next[i]) continue;
            Vector2 p = v[k];
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) return false;
        }
        return true;
    };
    std::vector<std::vector<int>> pieces;
    int left = n, at = 0;
    while (left > 3) {
        int ear = -1;
        for (int i = at, steps = 0; steps < left; i = next[i], ++steps)
            if (isEar(i)) {
                ear = i;
                break;
            }
        // A self-touching outline may have no clean ear; clipping the most convex corner keeps going.
        if (ear < 0) {
            float best = -1e30f;
            for (int i = at, steps = 0; steps < left; i = next[i], ++steps) {
                float c = Cross(v[prev[i]], v[i], v[next[i]]);
                if (c > best) best = c, ear = i;
            }
        }
        const int a = prev[ear], c = next[ear];
        if (Cross(v[a], v[ear], v[c]) > 1e-9f) pieces.push_back({a, ear, c});
        removed[ear] = 1;
        next[a] = c;
        prev[c] = a;
        --left;
        at = a;
        // Cutting an ear can make its neighbours convex; the reflex list only ever shrinks.
        if (!reflex(a) || !reflex(c))
            std::erase_if(reflexes, [&](int k) { return removed[k] || !reflex(k); });
    }
    const int a = at, b = next[at], c = next[b];
    if (Cross(v[a], v[b], v[c]) > 1e-9f) pieces.push_back({a, b, c});
    return pieces;
}

// Hertel-Mehlhorn: joins pieces over shared edges while the result stays convex and small enough.
// Each edge knows its piece, so a merge costs a few steps however many pieces there are.
void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vector2>& v, int maxVertices) {
    auto key = [](int from, int to) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
    };
    std::unordered_map<std::uint64_t, std::size_t> owner;
    auto own = [&](std::size_t p) {
        const auto& piece = pieces[p];
        for (std::size_t i = 0; i < piece.size(); ++i) owner[key(piece[i], piece[(i + 1) % piece.size()])] = p;
    };
    for (std::size_t p = 0; p < pieces.size(); ++p) own(p);
    std::vector<char> gone(pieces.size(), 0);
    std::vector<std::size_t> work(pieces.size());
    for (std::size_t p = 0; p < pieces.size(); ++p) work[p] = pieces.size() - 1 - p;
    while (!work.empty()) {
        const std::size_t p = work.back();
        work.pop_back();
        if (gone[p]) continue;
        bool merged = false;
        const std::vector<int> edges = pieces[p];
        for (std::size_t i = 0; i < edges.size() && !merged; ++i) {
            auto found = owner.find(key(edges[(i + 1) % edges.size()], edges[i]));
            if (found == owner.end() || found->second == p || gone[found->second]) continue;
            const std::size_t q = found->second;
            if (!TryMerge(pieces[p], pieces[q], v, maxVertices)) continue;
            gone[q] = 1;
            owner.erase(key(edges[i], edges[(i + 1) % edges.size()]));
            owner.erase(found);
            own(p);
            merged = true;
        }
        if (merged) work.push_back(p);
    }
    std::vector<std::vector<int>> kept;
    for (std::size_t p = 0; p < pieces.size(); ++p)
        if (!gone[p]) kept.push_back(std::move(pieces[p]));
    pieces = std::move(kept);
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

    const std::size_t count = v.size();
    std::vector<std::vector<int>> pieces;
    std::vector<int> ring(count);
    for (std::size_t i = 0; i < count; ++i) ring[i] = static_cast<int>(i);
    if (IsConvex(ring, v) && static_cast<int>(count) <= maxVertices) {
        pieces.push_back(ring);
    } else {
        pieces = ClipEars(v);
        MergePieces(pieces, v, maxVertices);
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

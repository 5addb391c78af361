#include "game/level/map/TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ArtCanvas.h"
#include "game/core/GameStatic.h"
#include "game/level/MapFactory.h"

namespace game {

namespace {

using engine::Hex;

// Large levels would make huge textures; past this size the art gets coarser instead.
constexpr float MAX_TEXTURE_SIDE = 4096;
constexpr float GRASS_WIDTH = 0.28f;

bool Inside(const std::vector<engine::Vector2>& outline, engine::Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        engine::Vector2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The art of recently built outlines. A level is built again at every revive, and painting its
// terrain again would stall that frame.
struct ArtCache {
    static constexpr std::size_t CAPACITY = 128;
    struct Entry {
        std::string key;
        std::shared_ptr<engine::Sprite> sprite;
        engine::Vector2 size;
    };
    std::list<Entry> entries;

    static ArtCache& Instance() {
        static ArtCache cache;
        return cache;
    }
    const Entry* Find(const std::string& key) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->key == key) {
                entries.splice(entries.begin(), entries, it);
                return &entries.front();
            }
        return nullptr;
    }
    void Add(Entry entry) {
        entries.push_front(std::move(entry));
        if (entries.size() > CAPACITY) entries.pop_back();
    }
};

std::string KeyOf(const std::vector<engine::Vector2>& points, bool closed) {
    std::string key(closed ? "c" : "o");
    key.reserve(points.size() * 2 * sizeof(float) + 1);
    for (auto p : points) {
        key.append(reinterpret_cast<const char*>(&p.x), sizeof p.x);
        key.append(reinterpret_cast<const char*>(&p.y), sizeof p.y);
    }
    return key;
}

// The body of a ledge under its line (in canvas pixels, y down): soil as thick as `depth` in the
// middle, thinning towards rounded ends, with a darker underside, so it reads as something solid
// to stand on rather than a line in the air.
void PaintLedge(engine::ArtCanvas& c, const std::vector<engine::Vector2>& line, float depth) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += (line[i] - line[i - 1]).Length();
    if (length <= 0) return;
    const float cap = std::min(depth * 0.9f, length * 0.25f);
    // The underside: the line pushed down, by less near the ends, resampled so the curve is smooth.
    std::vector<engine::Vector2> under;
    const int steps = std::max(8, static_cast<int>(length / (depth * 0.25f)));
    std::size_t segment = 1;
    float walked = 0;
    for (int k = 0; k <= steps; ++k) {
        const float at = length * static_cast<float>(k) / static_cast<float>(steps);
        while (segment + 1 < line.size() && walked + (line[segment] - line[segment - 1]).Length() < at) {
            walked += (line[segment] - line[segment - 1]).Length();
            ++segment;
        }
        const engine::Vector2 a = line[segment - 1], b = line[segment];
        const float part = (b - a).Length();
        const engine::Vector2 p = part > 0 ? a + (b - a) * ((at - walked) / part) : a;
        const float fromEnd = std::min(at, length - at);
        const float t = std::clamp(fromEnd / cap, 0.0f, 1.0f);
        const float drop =
            depth * (0.35f + 0.65f * std::sqrt(t)) * (0.94f + 0.06f * std::sin(at / depth * 1.7f));
        under.push_back({p.x, p.y + drop});
    }
    std::vector<engine::Vector2> body(line.begin(), line.end());
    body.insert(body.end(), under.rbegin(), under.rend());
    c.Polygon(body, engine::ShapeStyle::Outlined(Hex(0x6e4a2f), Hex(0x4a3020), 3));
    // A darker band along the underside: the shadowed face of the slab.
    std::vector<engine::Vector2> shade;
    for (auto p : under) shade.push_back({p.x, p.y - depth * 0.28f});
    std::vector<engine::Vector2> band(shade.begin(), shade.end());
    band.insert(band.end(), under.rbegin(), under.rend());
    c.Polygon(band, engine::ShapeStyle::Flat(Hex(0x553824)));
    for (std::size_t i = 2; i + 2 < under.size(); i += 3)
        c.Ellipse({under[i].x, under[i].y - depth * 0.5f}, {depth * 0.09f, depth * 0.055f},
                  engine::ShapeStyle::Flat(Hex(i % 2 ? 0x5f3f27 : 0x8f6644)));
}

// The level's world: the map's own choice, else the map type set for the level number.
bool InFactory(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* map = t->gameObject().GetComponent<MapFactory>())
            if (map->world) return *map->world == GameStatic::TYPEMAP::Factory;
    return GameStatic::CURRENT_TYPE_MAP.value_or(GameStatic::TYPEMAP::Grass) == GameStatic::TYPEMAP::Factory;
}

// Riveted steel plates inside a solid outline: seams on a fixed grid, a rivet at each plate's corners
// where the corner lies inside, so the same outline always looks the same.
void PaintPlates(engine::ArtCanvas& c, const std::vector<engine::Vector2>& outline, float ppu, int w, int h) {
    const float plateW = 1.6f * ppu, plateH = 0.9f * ppu, rivet = 0.06f * ppu;
    for (float y = plateH; y < static_cast<float>(h); y += plateH)
        for (float x = 0; x < static_cast<float>(w); x += plateW) {
            const float odd = std::fmod(y / plateH, 2.0f) < 1.0f ? 0.5f : 0.0f;
            const engine::Vector2 a{x + odd * plateW, y}, b{x + odd * plateW + plateW, y};
            if (Inside(outline, a) && Inside(outline, b)) c.Line(a, b, 0.05f * ppu, Hex(0x3d464f));
            const engine::Vector2 top{a.x, y - plateH};
            if (Inside(outline, a) && Inside(outline, top) && Inside(outline, {a.x, top.y - 0.3f * ppu}))
                c.Line(top, a, 0.05f * ppu, Hex(0x3d464f));
            for (float dx : {0.18f, -0.18f}) {
                const engine::Vector2 r{a.x + dx * ppu + (dx < 0 ? plateW : 0), y - 0.16f * ppu};
                if (Inside(outline, r) && Inside(outline, {r.x, r.y - 0.3f * ppu}))
                    c.Circle(r, rivet, engine::ShapeStyle::Outlined(Hex(0x9aa6b1), Hex(0x454e57), 1));
            }
        }
}

// A warning edge along a face that looks up: an orange band with dark slanted stripes.
void PaintHazardEdge(engine::ArtCanvas& c, engine::Vector2 a, engine::Vector2 b, float band) {
    c.Line(a, b, band, Hex(0xf08a24));
    const engine::Vector2 d = b - a;
    const float length = d.Length();
    if (length <= 0) return;
    const engine::Vector2 along = d * (1.0f / length);
    const engine::Vector2 across{-along.y, along.x};
    for (float t = band * 0.5f; t + band * 0.5f < length; t += band * 1.4f) {
        const engine::Vector2 p = a + along * t;
        c.Line(p + across * (band * 0.32f) - along * (band * 0.22f),
               p - across * (band * 0.32f) + along * (band * 0.22f), band * 0.36f, Hex(0x2d2a26));
    }
    c.Line(a, b, band * 0.12f, Hex(0xffc46b));
}

// A steel-blue girder under a ledge's line: a web with cross braces between two flanges.
void PaintGirder(engine::ArtCanvas& c, const std::vector<engine::Vector2>& line, float depth) {
    std::vector<engine::Vector2> under;
    for (auto p : line) under.push_back({p.x, p.y + depth});
    std::vector<engine::Vector2> body(line.begin(), line.end());
    body.insert(body.end(), under.rbegin(), under.rend());
    c.Polygon(body, engine::ShapeStyle::Outlined(Hex(0x46688a), Hex(0x2b4258), 3));
    for (std::size_t i = 1; i < line.size(); ++i) {
        const engine::Vector2 a = line[i - 1], b = line[i];
        const float length = (b - a).Length();
        const int braces = std::max(1, static_cast<int>(length / depth));
        for (int k = 0; k < braces; ++k) {
            const float t0 = static_cast<float>(k) / static_cast<float>(braces);
            const float t1 = static_cast<float>(k + 1) / static_cast<float>(braces);
            const engine::Vector2 top = a + (b - a) * (k % 2 ? t1 : t0);
            const engine::Vector2 bottom = a + (b - a) * (k % 2 ? t0 : t1);
            c.Line({top.x, top.y + depth * 0.18f}, {bottom.x, bottom.y + depth * 0.82f}, depth * 0.1f,
                   Hex(0x6f93b5));
        }
        c.Line({a.x, a.y + depth * 0.9f}, {b.x, b.y + depth * 0.9f}, depth * 0.16f, Hex(0x2f4a63));
    }
}

}  // namespace

void TerrainArt::Awake() {
    if (points_.size() < 2) return;
    factory_ = InFactory(gameObject());
    const std::string key = (factory_ ? "f" : "g") + KeyOf(points_, closed_);
    if (const ArtCache::Entry* cached = ArtCache::Instance().Find(key)) {
        SetSprite(cached->sprite);
        SetSize(cached->size);
        return;
    }
    engine::Vector2 lo = points_[0], hi = points_[0];
    for (auto p : points_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float margin = GRASS_WIDTH;
    // An open line stands for a ledge: it is drawn as a slab hanging under the line.
    if (!closed_) lo.y -= LEDGE_THICKNESS;
    lo = {lo.x - margin, lo.y - margin};
    hi = {hi.x + margin, hi.y + margin};
    float ppu = std::min(PIXELS_PER_UNIT, MAX_TEXTURE_SIDE / std::max(hi.x - lo.x, hi.y - lo.y));
    int w = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) * ppu)));
    int h = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) * ppu)));
    // Painted when first drawn: at the start only the ground around the ball shows, and the rest of the
    // level is painted as it comes into view.
    auto paint = [points = points_, closed = closed_, factory = factory_, lo, hi, ppu, w, h] {
        auto toCanvas = [&](engine::Vector2 p) {
            return engine::Vector2{(p.x - lo.x) * ppu, (hi.y - p.y) * ppu};
        };

        engine::ArtCanvas c(w, h);
        std::vector<engine::Vector2> outline;
        for (auto p : points) outline.push_back(toCanvas(p));
        if (factory && closed && points.size() >= 3) {
            c.Polygon(outline, engine::ShapeStyle::Outlined(Hex(0x5d6873), Hex(0x363e46), 3));
            PaintPlates(c, outline, ppu, w, h);
        } else if (closed && points.size() >= 3) {
            c.Polygon(outline, engine::ShapeStyle::Outlined(Hex(0x7a5436), Hex(0x5e3f27), 3));
            // Pebbles on a fixed pattern, so the same map always looks the same.
            for (int i = 0; i < w * h / 9000; ++i) {
                engine::Vector2 p{std::fmod(i * 137.0f, float(w)), std::fmod(i * 211.0f + 40, float(h))};
                if (!Inside(outline, p) || !Inside(outline, {p.x, p.y - GRASS_WIDTH * ppu})) continue;
                c.Ellipse(p, {0.09f * ppu, 0.055f * ppu},
                          engine::ShapeStyle::Flat(Hex(i % 3 ? 0x664429 : 0x8f6644)));
            }
        }
        if (!closed && factory) PaintGirder(c, outline, LEDGE_THICKNESS * 0.7f * ppu);
        if (!closed && !factory) PaintLedge(c, outline, LEDGE_THICKNESS * ppu);
        float area = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
            area += a.x * b.y - b.x * a.y;
        }
        const std::size_t edges = closed ? points.size() : points.size() - 1;
        for (std::size_t i = 0; i < edges; ++i) {
            engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
            engine::Vector2 d{b.x - a.x, b.y - a.y};
            float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length <= 0) continue;
            // Grass grows on faces that look up, whichever way round the outline was drawn.
            float outwardUp = (area > 0 ? -d.x : d.x) / length;
            if (closed && outwardUp < 0.3f) continue;
            if (factory) {
                PaintHazardEdge(c, toCanvas(a), toCanvas(b), GRASS_WIDTH * ppu);
                continue;
            }
            c.Line(toCanvas(a), toCanvas(b), GRASS_WIDTH * ppu, Hex(0x4f9d34));
            c.Line(toCanvas(a), toCanvas(b), GRASS_WIDTH * 0.6f * ppu, Hex(0x84d14b));
        }
        return c.TakeImage();
    };
    auto sprite = engine::Sprite::CreatePainted(w, h, std::move(paint), "terrain", ppu,
                                                {-lo.x / (hi.x - lo.x), -lo.y / (hi.y - lo.y)});
    sprite->texture()->SetReleasable(true);
    const engine::Vector2 size{hi.x - lo.x, hi.y - lo.y};
    ArtCache::Instance().Add({key, sprite, size});
    SetSprite(std::move(sprite));
    SetSize(size);
}

}  // namespace game

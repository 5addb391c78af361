#include "game/level/map/TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>

#include "engine/render/ArtCanvas.h"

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

}  // namespace

void TerrainArt::Awake() {
    if (points_.size() < 2) return;
    const std::string key = KeyOf(points_, closed_);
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
    auto toCanvas = [&](engine::Vector2 p) {
        return engine::Vector2{(p.x - lo.x) * ppu, (hi.y - p.y) * ppu};
    };

    engine::ArtCanvas c(w, h);
    std::vector<engine::Vector2> outline;
    for (auto p : points_) outline.push_back(toCanvas(p));
    if (closed_ && points_.size() >= 3) {
        c.Polygon(outline, engine::ShapeStyle::Outlined(Hex(0x7a5436), Hex(0x5e3f27), 3));
        // Pebbles on a fixed pattern, so the same map always looks the same.
        for (int i = 0; i < w * h / 9000; ++i) {
            engine::Vector2 p{std::fmod(i * 137.0f, float(w)), std::fmod(i * 211.0f + 40, float(h))};
            if (!Inside(outline, p) || !Inside(outline, {p.x, p.y - GRASS_WIDTH * ppu})) continue;
            c.Ellipse(p, {0.09f * ppu, 0.055f * ppu},
                      engine::ShapeStyle::Flat(Hex(i % 3 ? 0x664429 : 0x8f6644)));
        }
    }
    if (!closed_) PaintLedge(c, outline, LEDGE_THICKNESS * ppu);
    float area = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        engine::Vector2 a = points_[i], b = points_[(i + 1) % points_.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const std::size_t edges = closed_ ? points_.size() : points_.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        engine::Vector2 a = points_[i], b = points_[(i + 1) % points_.size()];
        engine::Vector2 d{b.x - a.x, b.y - a.y};
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length <= 0) continue;
        // Grass grows on faces that look up, whichever way round the outline was drawn.
        float outwardUp = (area > 0 ? -d.x : d.x) / length;
        if (closed_ && outwardUp < 0.3f) continue;
        c.Line(toCanvas(a), toCanvas(b), GRASS_WIDTH * ppu, Hex(0x4f9d34));
        c.Line(toCanvas(a), toCanvas(b), GRASS_WIDTH * 0.6f * ppu, Hex(0x84d14b));
    }
    auto sprite = engine::Sprite::Create(c.TakeImage(), "terrain", ppu, {-lo.x / (hi.x - lo.x), -lo.y / (hi.y - lo.y)});
    sprite->texture()->SetReleasable(true);
    const engine::Vector2 size{hi.x - lo.x, hi.y - lo.y};
    ArtCache::Instance().Add({key, sprite, size});
    SetSprite(std::move(sprite));
    SetSize(size);
}

}  // namespace game

/*
 * Paints weapon pictures from polygons, lines and circles at run time and hands them out as shared
 * sprites. Kinds ties a kind name to a painter function and a vector for the sprite. Awake checks
 * the kind and sets the size; Start finds the painter, runs it through a Pen on a fresh canvas and
 * caches the result. The kind and size must be in place by then, as nothing here repaints when
 * they change later.
 */
#include "game/boss/look/BossWeaponArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Sprite.h"
#include "game/core/GameStatic.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

constexpr float PPU = BossWeaponArt::PIXELS_PER_UNIT;

// Splits red, green and blue bytes into channels from 0 to 1 with full alpha: 0xf08a24 holds 240,
// 138 and 36, so about 0.94, 0.54 and 0.14.
Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// World units on the picture, origin at its bottom-left, y up.
struct Pen {
    ArtCanvas& canvas;
    float w, h;
    // Flips y, because canvas rows count down from the top: on a picture 1 unit high, y = 0 lands
    // on row 100 and y = 1 on row 0.
    Vector2 P(float x, float y) const { return {x * PPU, (h - y) * PPU}; }
    void Poly(std::initializer_list<Vector2> points, const ShapeStyle& style) const {
        std::vector<Vector2> pixels;
        for (Vector2 p : points) pixels.push_back(P(p.x, p.y));
        canvas.Polygon(pixels, style);
    }
    void Line(Vector2 a, Vector2 b, float width, Color c) const {
        canvas.Line(P(a.x, a.y), P(b.x, b.y), width * PPU, c);
    }
    void Circle(float x, float y, float r, const ShapeStyle& style) const {
        canvas.Circle(P(x, y), r * PPU, style);
    }
};

struct Palette {
    Color shaft, shaftLow, tip, tipLow, line, base, baseLow, accent;
};

Palette PaletteFor(bool factory) {
    if (factory)
        return {Hex(0x7d8a99), Hex(0x515b66), Hex(0x5d6874), Hex(0x323940),
                Hex(0x16191d), Hex(0x4b6f96), Hex(0x33495f), Hex(0xf08a24)};
    return {Hex(0x8a5a2b), Hex(0x5e3b1c), Hex(0xf1e3b5), Hex(0xc7b27a),
            Hex(0x3a2614), Hex(0x5f8f35), Hex(0x3f6a22), Hex(0xa8d45a)};
}

ShapeStyle Filled(Color top, Color low, Color line, float width) {
    ShapeStyle s{top, true, low, line, width};
    return s;
}

void Spear(const Pen& p, const Palette& c, bool factory) {
    // The head takes 32% of the height but at most 2.2 widths, so a long spear gets more shaft and
    // not a stretched point: 0.3 by 3 units gives min(0.96, 0.66) = 0.66.
    const float cx = p.w / 2, head = std::min(p.h * 0.32f, p.w * 2.2f);
    const float half = p.w * 0.18f;
    p.Poly({{cx - half, 0.02f}, {cx + half, 0.02f}, {cx + half, p.h - head}, {cx - half, p.h - head}},
           Filled(c.shaft, c.shaftLow, c.line, 2));
    p.Poly({{cx - p.w * 0.46f, p.h - head}, {cx + p.w * 0.46f, p.h - head}, {cx, p.h - 0.01f}},
           Filled(c.tip, c.tipLow, c.line, 2));
    // Bindings where the head meets the shaft, a band of warning orange on steel.
    p.Line({cx - half, p.h - head - 0.05f}, {cx + half, p.h - head - 0.05f}, 0.05f,
           factory ? c.accent : c.accent);
    p.Line({cx - half * 0.3f, 0.08f}, {cx - half * 0.3f, p.h - head - 0.1f}, 0.015f, Color{1, 1, 1, 0.25f});
}

void Spikes(const Pen& p, const Palette& c, bool factory) {
    const float base = p.h * 0.28f;
    // About one spike per quarter unit but at least two; the step then fills the width less 0.02
    // at each side. Width 1 gives 4 spikes 0.24 wide, width 0.3 gives 2 spikes 0.13 wide.
    const int n = std::max(2, static_cast<int>(std::round(p.w / 0.25f)));
    const float step = (p.w - 0.04f) / n;
    for (int i = 0; i < n; ++i) {
        const float a = 0.02f + step * i, b = a + step;
        // The spikes' feet reach 0.02 below the footing's top edge, and the footing is painted
        // after them so that it covers the join.
        p.Poly({{a, base - 0.02f}, {b, base - 0.02f}, {(a + b) / 2, p.h - 0.01f}},
               Filled(c.tip, c.tipLow, c.line, 1.6f));
    }
    p.Poly({{0.01f, 0.01f}, {p.w - 0.01f, 0.01f}, {p.w - 0.01f, base}, {0.01f, base}},
           Filled(c.base, c.baseLow, c.line, 2));
    // The dots stop 0.05 short of the right edge, so their number follows the width: at width 1
    // they sit at 0.12, 0.42 and 0.72 in the factory, and at 0.15, 0.5 and 0.85 on grass.
    if (factory)
        for (float x = 0.12f; x < p.w - 0.05f; x += 0.3f)
            p.Circle(x, base * 0.5f, 0.035f, ShapeStyle::Flat(c.accent));
    else
        for (float x = 0.15f; x < p.w - 0.05f; x += 0.35f)
            p.Circle(x, base * 0.55f, 0.04f, ShapeStyle::Flat(c.accent));
}

void Warning(const Pen& p, const Palette&, bool) {
    // White here: WarningPulse tints it red as it throbs.
    const float cx = p.w / 2;
    p.Poly({{0.03f, 0.04f}, {p.w - 0.03f, 0.04f}, {cx, p.h - 0.03f}},
           Filled(Color{1, 0.95f, 0.9f, 1}, Color{1, 0.7f, 0.65f, 1}, Hex(0x7a1010), 4));
    p.Poly({{cx - 0.04f, p.h * 0.38f},
            {cx + 0.04f, p.h * 0.38f},
            {cx + 0.025f, p.h * 0.72f},
            {cx - 0.025f, p.h * 0.72f}},
           ShapeStyle::Flat(Hex(0x7a1010)));
    p.Circle(cx, p.h * 0.24f, 0.045f, ShapeStyle::Flat(Hex(0x7a1010)));
}

using Paint = std::function<void(const Pen&, const Palette&, bool)>;

const std::map<std::string, std::pair<Vector2, Paint>>& Kinds() {
    static const std::map<std::string, std::pair<Vector2, Paint>> kinds = {
        {"spear", {{0.5f, 0.5f}, Spear}},
        {"spikes", {{0.5f, 1}, Spikes}},
        {"warning", {{0.5f, 0.5f}, Warning}},
    };
    return kinds;
}

}  // namespace

bool BossWeaponArt::HasKind(const std::string& kind) {
    return Kinds().count(kind) > 0;
}

void BossWeaponArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<BossWeaponArt>("BossWeaponArt")
        .Field("kind", &BossWeaponArt::kind)
        .Custom("size",
                [](BossWeaponArt& art, const nlohmann::json& value, std::string& error) {
                    Vector2 size;
                    if (!engine::ReadValue(value, size, error)) return false;
                    // Testing for "not above 0" also turns away NaN, which fails both comparisons.
                    // The upper bound holds the canvas to 2000 by 2000 pixels at 100 per unit.
                    if (!(size.x > 0 && size.y > 0) || size.x > 20 || size.y > 20) {
                        error = "expected a size above 0 and at most 20 units on each side";
                        return false;
                    }
                    art.artSize = size;
                    return true;
                })
        .Custom("sortingLayer",
                [](BossWeaponArt& art, const nlohmann::json& value, std::string& error) {
                    std::string name;
                    if (!engine::ReadValue(value, name, error)) return false;
                    art.RequestSortingLayer(std::move(name));
                    return true;
                })
        .Setter("sortingOrder", &BossWeaponArt::SetSortingOrder);
}

void BossWeaponArt::Awake() {
    // An unknown kind is reported here once; Start then returns quietly without setting a sprite.
    if (!HasKind(kind)) {
        engine::Log::Warning("BossWeaponArt on '" + gameObject().name() + "': no picture of kind '" + kind +
                             "'");
        return;
    }
    SetSize(artSize);
}

void BossWeaponArt::Start() {
    auto found = Kinds().find(kind);
    if (found == Kinds().end()) return;
    const bool factory =
        GameStatic::CURRENT_TYPE_MAP.value_or(GameStatic::TYPEMAP::Grass) == GameStatic::TYPEMAP::Factory;
    char key[128];
    // Sizes enter the key with three decimals, so sizes equal to that precision share a picture. A
    // factory spear of 0.3 by 2 units gets "spear 0.300 2.000 1".
    std::snprintf(key, sizeof key, "%s %.3f %.3f %d", kind.c_str(), artSize.x, artSize.y, factory ? 1 : 0);
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // A new key inserts a null pointer, and the reference lets the sprite painted below fill that
    // same slot for later weapons.
    auto& sprite = cache[key];
    if (!sprite) {
        const int w = std::max(1, static_cast<int>(std::lround(artSize.x * PPU)));
        const int h = std::max(1, static_cast<int>(std::lround(artSize.y * PPU)));
        ArtCanvas canvas(w, h);
        found->second.second(Pen{canvas, artSize.x, artSize.y}, PaletteFor(factory), factory);
        sprite = engine::Sprite::Create(canvas.TakeImage(), std::string("boss weapon ") + key, PPU,
                                        found->second.first);
    }
    SetSprite(sprite);
}

}  // namespace game

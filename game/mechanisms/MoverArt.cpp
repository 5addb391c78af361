/*
 * Paints the pictures of moving elements in code and shares them between the components that show
 * them. Awake or Place sets the pivot and size, then Paint looks the kind up in the table from
 * Kinds and asks SpriteFor for a sprite. SpriteFor runs the kind's paint function only when its
 * cache has no picture for that name, paint size and pivot. The paint functions work in fractions
 * of the canvas, so one function serves different sizes, though outline widths are mostly fixed
 * pixels.
 */
#include "game/mechanisms/MoverArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCanvas.h"

namespace game {

namespace {

using engine::ArtCanvas;
using engine::Color;
using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

constexpr float PPU = MoverArt::PIXELS_PER_UNIT;
constexpr float PI = 3.14159265f;

const Color STEEL_TOP = Hex(0xdbe3ea), STEEL_BOTTOM = Hex(0x8e9aa7), STEEL_LINE = Hex(0x333a43);
const Color STEEL_BLUE = Hex(0x5b7c99), STEEL_BLUE_LOW = Hex(0x3d566d);
const Color WARN_ORANGE = Hex(0xf39321), WARN_DARK = Hex(0x33373d);
const Color WOOD = Hex(0xc98a4b), WOOD_LIGHT = Hex(0xe3a963), WOOD_DARK = Hex(0x8f5b2c),
            WOOD_LINE = Hex(0x5a3a1e);
const Color LEAF = Hex(0x6cbf45), LEAF_LIGHT = Hex(0x9bdc63), LEAF_LINE = Hex(0x3c7d26);
const Color CAP = Hex(0xe8493a), CAP_LIGHT = Hex(0xff7b61), CAP_LINE = Hex(0x8a2219), STEM = Hex(0xf4e4c4);

ShapeStyle Filled(Color top, Color bottom, Color outline, float width = 2.5f) {
    return {top, true, bottom, outline, width};
}

// Paints in pixels, y down, on a canvas `w` × `h` pixels.
using Paint = std::function<void(ArtCanvas&, float w, float h)>;

// The pivot counts from the bottom-left with y up, while `paint` draws with y down. A pivot of
// {0.5, 1} therefore hangs the picture from the edge painted at y = 0, and {0.5, 0} stands it on
// the edge painted at y = h.
struct Kind {
    Vector2 pivot;
    bool tiled;
    Paint paint;
};

void Mace(ArtCanvas& c, float w, float h) {
    const Vector2 o{w / 2, h / 2};
    const float r = std::min(w, h) * 0.30f;
    // Ten spikes stand 36 degrees apart. Their tips reach 1.62 * 0.30 = 0.486 of the shorter side,
    // just inside the half available: on a 100 pixel canvas r is 30 and a tip lies 48.6 from the
    // centre. A larger factor would clip them.
    for (int i = 0; i < 10; ++i) {
        const float a = i * 2 * PI / 10, b = a + 0.28f, d = a - 0.28f;
        c.Polygon({{o.x + std::cos(d) * r * 0.9f, o.y + std::sin(d) * r * 0.9f},
                   {o.x + std::cos(a) * r * 1.62f, o.y + std::sin(a) * r * 1.62f},
                   {o.x + std::cos(b) * r * 0.9f, o.y + std::sin(b) * r * 0.9f}},
                  Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
    }
    // Drawn after the spikes, whose bases sit at 0.9 of the radius, so that the ball covers the
    // joins.
    c.Circle(o, r, Filled(Hex(0x6f7a86), Hex(0x3e444c), STEEL_LINE, 3));
    c.Circle({o.x - r * 0.35f, o.y - r * 0.35f}, r * 0.25f, ShapeStyle::Flat(Color{1, 1, 1, 0.35f}));
    c.Circle({o.x, o.y - r}, r * 0.22f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
}

void Weight(ArtCanvas& c, float w, float h, int shape) {
    const ShapeStyle body = Filled(STEEL_BLUE, STEEL_BLUE_LOW, STEEL_LINE, 3);
    // A ring at the top for the hinge.
    c.Circle({w / 2, h * 0.08f}, std::min(w, h) * 0.07f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
    if (shape == 0) {
        std::vector<Vector2> arc;
        arc.push_back({w * 0.05f, h * 0.15f});
        arc.push_back({w * 0.95f, h * 0.15f});
        // Continues from the right corner: angle 0 gives x = 0.95w, and since y grows downwards
        // the positive sine sweeps through the bottom at 0.95h to the left corner. Running the
        // other way would make the outline cross itself.
        for (int i = 0; i <= 16; ++i) {
            const float a = PI * i / 16;
            arc.push_back({w / 2 + std::cos(a) * w * 0.45f, h * 0.15f + std::sin(a) * h * 0.8f});
        }
        c.Polygon(arc, body);
    } else if (shape == 1) {
        c.RoundedBox({w / 2, h * 0.25f}, {w * 0.92f, h * 0.2f}, 6, body);
        c.RoundedBox({w / 2, h * 0.6f}, {w * 0.3f, h * 0.7f}, 6, body);
    } else {
        c.Polygon({{w * 0.05f, h * 0.15f}, {w * 0.95f, h * 0.15f}, {w / 2, h * 0.97f}}, body);
    }
    // A warning band across the top.
    c.RoundedBox({w / 2, h * 0.2f}, {w * 0.6f, h * 0.07f}, 2, ShapeStyle::Flat(WARN_ORANGE));
    // Each stripe spans the band's exact height, 0.2h plus and minus 0.035h. The last one ends at
    // 0.75w, inside the band's right edge at 0.8w.
    for (int i = 0; i < 4; ++i)
        c.Line({w * (0.24f + 0.15f * i), h * 0.235f}, {w * (0.3f + 0.15f * i), h * 0.165f}, 4, WARN_DARK);
}

void Branch(ArtCanvas& c, float w, float h) {
    // The corner radius is half the box height, which turns both ends into half circles.
    c.RoundedBox({w / 2, h * 0.55f}, {w * 0.96f, h * 0.28f}, h * 0.14f,
                 Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE));
    c.Line({w * 0.1f, h * 0.52f}, {w * 0.8f, h * 0.5f}, 2, WOOD_LINE);
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.12f + 0.19f * i);
        c.Ellipse({x, h * 0.3f}, {w * 0.11f, h * 0.26f}, Filled(LEAF_LIGHT, LEAF, LEAF_LINE));
    }
}

void Vines(ArtCanvas& c, float w, float h) {
    // The stem is 2% taller than the tile, so it touches both the top and bottom edges and
    // repeated tiles join up. The leaves stay clear of those edges, otherwise they would be cut at
    // each seam.
    c.RoundedBox({w / 2, h / 2}, {w * 0.36f, h * 1.02f}, w * 0.18f,
                 Filled(Hex(0x7aa844), Hex(0x4d7d2a), LEAF_LINE, 2));
    c.Ellipse({w * 0.3f, h * 0.3f}, {w * 0.26f, h * 0.14f}, Filled(LEAF_LIGHT, LEAF, LEAF_LINE, 1.5f));
    c.Ellipse({w * 0.7f, h * 0.75f}, {w * 0.26f, h * 0.14f}, Filled(LEAF_LIGHT, LEAF, LEAF_LINE, 1.5f));
}

void Cart(ArtCanvas& c, float w, float h) {
    c.Line({w / 2, 0}, {w / 2, h * 0.3f}, 6, STEEL_LINE);
    c.Circle({w / 2, h * 0.06f}, h * 0.06f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
    c.Polygon({{w * 0.04f, h * 0.3f}, {w * 0.96f, h * 0.3f}, {w * 0.86f, h * 0.96f}, {w * 0.14f, h * 0.96f}},
              Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 3));
    for (int i = 1; i < 3; ++i)
        c.Line({w * 0.1f, h * (0.3f + 0.22f * i)}, {w * 0.9f, h * (0.3f + 0.22f * i)}, 2, WOOD_LINE);
    c.RoundedBox({w / 2, h * 0.32f}, {w * 0.96f, h * 0.06f}, 3, ShapeStyle::Flat(WARN_ORANGE));
}

void Mushroom(ArtCanvas& c, float w, float h) {
    // The stem starts at 0.46h and the cap ends at 0.5h, so the cap has to be painted second to
    // hide the stem's top.
    c.RoundedBox({w / 2, h * 0.72f}, {w * 0.3f, h * 0.52f}, w * 0.08f,
                 Filled(STEM, Hex(0xd9c4a0), WOOD_LINE));
    std::vector<Vector2> cap;
    for (int i = 0; i <= 20; ++i) {
        const float a = PI * i / 20;
        // Subtracting the sine bends the arc upwards in y-down pixels: from 0.02w on the left over
        // the crown at 0.04h to 0.98w on the right. Closing the polygon gives the flat underside.
        cap.push_back({w / 2 - std::cos(a) * w * 0.48f, h * 0.5f - std::sin(a) * h * 0.46f});
    }
    c.Polygon(cap, Filled(CAP_LIGHT, CAP, CAP_LINE, 3));
    c.Circle({w * 0.32f, h * 0.28f}, w * 0.07f, ShapeStyle::Flat(Color{1, 1, 1, 0.9f}));
    c.Circle({w * 0.62f, h * 0.2f}, w * 0.05f, ShapeStyle::Flat(Color{1, 1, 1, 0.9f}));
    c.Circle({w * 0.72f, h * 0.38f}, w * 0.06f, ShapeStyle::Flat(Color{1, 1, 1, 0.9f}));
}

void Boat(ArtCanvas& c, float w, float h) {
    c.Polygon({{0, h * 0.25f}, {w, h * 0.25f}, {w * 0.82f, h}, {w * 0.18f, h}},
              Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 3));
    c.RoundedBox({w / 2, h * 0.28f}, {w, h * 0.1f}, 4, Filled(WOOD_DARK, WOOD_LINE, WOOD_LINE, 2));
    for (int i = 1; i < 3; ++i)
        c.Line({w * 0.1f, h * (0.25f + 0.25f * i)}, {w * 0.9f, h * (0.25f + 0.25f * i)}, 2, WOOD_LINE);
}

const Color ROPE = Hex(0xd8b77a), ROPE_LINE = Hex(0x7a5a2c);

// The rope bridge: a post with a rope knot, the boards of its pieces and the slats on their ropes.
void BridgePost(ArtCanvas& c, float w, float h) {
    c.RoundedBox({w / 2, h * 0.55f}, {w * 0.7f, h * 0.9f}, w * 0.15f, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 3));
    c.Ellipse({w / 2, h * 0.12f}, {w * 0.42f, h * 0.08f}, Filled(WOOD_LIGHT, WOOD, WOOD_LINE, 2));
    c.RoundedBox({w / 2, h * 0.3f}, {w * 0.8f, h * 0.08f}, 3, Filled(ROPE, ROPE_LINE, ROPE_LINE, 1.5f));
}

void Board(ArtCanvas& c, float w, float h) {
    c.RoundedBox({w / 2, h / 2}, {w * 0.98f, h * 0.9f}, h * 0.2f, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 2.5f));
    c.Line({w * 0.08f, h * 0.45f}, {w * 0.7f, h * 0.5f}, 1.5f, WOOD_LINE);
    for (float x : {w * 0.12f, w * 0.88f}) c.Circle({x, h / 2}, h * 0.1f, ShapeStyle::Flat(WOOD_LINE));
}

void Slat(ArtCanvas& c, float w, float h) {
    c.RoundedBox({w / 2, h * 0.6f}, {w * 0.86f, h * 0.7f}, h * 0.15f, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 2));
    // The rope runs the full width while the wood stops 7% short of each side, so slats laid edge
    // to edge show gaps under an unbroken rope. The dark line goes first and shows as a rim around
    // the lighter one. The minimums keep both visible on thin slats: at 10 pixels high, 1.6
    // becomes 2 and 0.8 becomes 1.
    c.Line({0, h * 0.2f}, {w, h * 0.2f}, std::max(2.0f, h * 0.16f), ROPE_LINE);
    c.Line({0, h * 0.2f}, {w, h * 0.2f}, std::max(1.0f, h * 0.08f), ROPE);
}

// Built on first use and then kept, so references to its entries stay valid. A new picture needs
// only an entry here: HasKind, Awake and Paint all look it up in this table.
const std::map<std::string, Kind, std::less<>>& Kinds() {
    static const std::map<std::string, Kind, std::less<>> kinds = {
        {"mace", {{0.5f, 0.5f}, false, Mace}},
        {"semicircle", {{0.5f, 1}, false, [](ArtCanvas& c, float w, float h) { Weight(c, w, h, 0); }}},
        {"tee", {{0.5f, 1}, false, [](ArtCanvas& c, float w, float h) { Weight(c, w, h, 1); }}},
        {"triangle", {{0.5f, 1}, false, [](ArtCanvas& c, float w, float h) { Weight(c, w, h, 2); }}},
        {"branch", {{0.5f, 0.5f}, false, Branch}},
        {"vines", {{0.5f, 0}, true, Vines}},
        {"cart", {{0.5f, 1}, false, Cart}},
        {"mushroom", {{0.5f, 0}, false, Mushroom}},
        {"boat", {{0.5f, 0.5f}, false, Boat}},
        {"bridgepost", {{0.5f, 1}, false, BridgePost}},
        {"board", {{0.5f, 0.5f}, false, Board}},
        {"slat", {{0.5f, 0.5f}, false, Slat}},
    };
    return kinds;
}

std::shared_ptr<engine::Sprite> SpriteFor(const std::string& name, const Kind& k, Vector2 size,
                                          Vector2 pivot) {
    // Repeated kinds are painted at one tile, as wide as they are shown and as tall as wide.
    const Vector2 paint = k.tiled ? Vector2{size.x, size.x} : size;
    // Three decimals are a tenth of a pixel at 100 pixels per unit, so sizes that differ by less
    // can share a picture. For a tiled kind the height plays no part: vines of 0.4 by 3 and 0.4 by
    // 5 both use the 0.4 by 0.4 tile.
    char key[160];
    std::snprintf(key, sizeof key, "%s %.3f %.3f %.3f %.3f", name.c_str(), paint.x, paint.y, pivot.x,
                  pivot.y);
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // A miss inserts an empty pointer, and the reference lets the assignment below fill that same
    // cache slot. Entries are not removed, so a painted sprite outlives the components using it.
    auto& sprite = cache[key];
    if (!sprite) {
        // Rounds to the nearest pixel and keeps at least one: 0.337 units give 34 pixels, and
        // 0.004 would otherwise give an empty canvas.
        const int w = std::max(1, static_cast<int>(std::lround(paint.x * PPU)));
        const int h = std::max(1, static_cast<int>(std::lround(paint.y * PPU)));
        ArtCanvas canvas(w, h);
        k.paint(canvas, static_cast<float>(w), static_cast<float>(h));
        sprite = engine::Sprite::Create(canvas.TakeImage(), std::string("mover ") + key, PPU, pivot);
    }
    return sprite;
}

}  // namespace

bool MoverArt::HasKind(const std::string& kind) {
    return Kinds().find(kind) != Kinds().end();
}

void MoverArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<MoverArt>("MoverArt")
        .Field("kind", &MoverArt::kind)
        .Custom("size",
                [](MoverArt& art, const nlohmann::json& value, std::string& error) {
                    Vector2 size;
                    if (!engine::ReadValue(value, size, error)) return false;
                    // The negated test also refuses NaN. The upper limit bounds the painting cost,
                    // as 40 units already mean 4000 pixels on a side. `artSize` is touched only
                    // once the value has passed.
                    if (!(size.x > 0 && size.y > 0) || size.x > 40 || size.y > 40) {
                        error = "expected a size above 0 and at most 40 units on each side";
                        return false;
                    }
                    art.artSize = size;
                    return true;
                })
        .Setter("sortingOrder", &MoverArt::SetSortingOrder);
}

// Applies the kind's own pivot and `artSize`, replacing what an earlier Place had set; a Place
// meant to last has to come afterwards. An unknown kind is reported here and gets no picture.
void MoverArt::Awake() {
    auto found = Kinds().find(kind);
    if (found == Kinds().end()) {
        engine::Log::Warning("MoverArt on '" + gameObject().name() + "': no picture of kind '" + kind + "'");
        return;
    }
    pivot_ = found->second.pivot;
    SetSize(artSize);
    Paint();
}

// Overrides the kind's pivot. A new size or pivot can mean a newly painted sprite, so calling this
// with steadily changing values keeps adding to the cache.
void MoverArt::Place(Vector2 size, Vector2 pivot) {
    pivot_ = pivot;
    SetSize(size);
    Paint();
}

void MoverArt::Paint() {
    auto found = Kinds().find(kind);
    // Silent, since Awake gives the warning about an unknown kind.
    if (found == Kinds().end()) return;
    SetSprite(SpriteFor(kind, found->second, size(), pivot_));
    // Tiled kinds repeat their square tile over the full size: 0.4 by 3 units show seven and a
    // half tiles.
    drawMode = found->second.tiled ? engine::SpriteDrawMode::Tiled : engine::SpriteDrawMode::Simple;
}

}  // namespace game

/*
 * Paints the TV sets in code and shares the finished sprites. Start picks the world, builds a key
 * from kind and world, and paints only when the cache has no sprite for it. Painting goes back to
 * front: Body draws the set and its glass, Content the gift, Glint the reflection over both.
 * Canvas lets these functions work in world units with y up and converts to the pixel canvas below
 * it.
 */
#include "game/pickups/TVArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCanvas.h"
#include "game/core/GameStatic.h"
#include "game/economy/EconomyArt.h"

namespace game {

namespace {

using engine::Color;
using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

constexpr float PPU = TVArt::PIXELS_PER_UNIT;

// Colours that differ between the two worlds; those used by both, such as the glass, are literals
// in Body.
struct Palette {
    Color bodyTop, bodyBottom, bodyLine, bezel, knob, knobLine, trim, antenna;
};

const Palette WOOD{Hex(0xe0a35e), Hex(0xb7763a), Hex(0x5a3a1e), Hex(0x3b2616),
                   Hex(0xffd45a), Hex(0x8a5a12), Hex(0x8e5a2b), Hex(0x4b535c)};
const Palette STEEL{Hex(0x7fa3cc), Hex(0x41648f), Hex(0x1f3049), Hex(0x1d2633),
                    Hex(0xff9a2e), Hex(0x8a3d06), Hex(0xff8a1f), Hex(0x9aa5b1)};

// Draws in world units from the picture's bottom-left corner, y up.
class Canvas {
  public:
    // The picture is 240 by 280 pixels: 1.5 and 1.75 units at 160 pixels each, rounded so that a
    // float error cannot cut off a pixel.
    Canvas()
        : canvas_(static_cast<int>(std::lround(TVArt::WIDTH * PPU)),
                  static_cast<int>(std::lround(TVArt::HEIGHT * PPU))) {}

    // Flips y, because pixel rows count downwards: (0, 0) becomes pixel (0, 280) and the antenna
    // foot (0.75, 1.18) becomes (120, 91.2).
    Vector2 P(float x, float y) const { return {x * PPU, (TVArt::HEIGHT - y) * PPU}; }
    void Box(float x0, float y0, float x1, float y1, float radius, const ShapeStyle& style) {
        canvas_.RoundedBox(P((x0 + x1) / 2, (y0 + y1) / 2), {(x1 - x0) * PPU, (y1 - y0) * PPU}, radius * PPU,
                           style);
    }
    void Circle(float x, float y, float r, const ShapeStyle& style) {
        canvas_.Circle(P(x, y), r * PPU, style);
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) {
        canvas_.Line(P(a.x, a.y), P(b.x, b.y), width * PPU, color);
    }
    void Poly(const std::vector<Vector2>& points, const ShapeStyle& style) {
        std::vector<Vector2> px;
        for (auto p : points) px.push_back(P(p.x, p.y));
        canvas_.Polygon(px, style);
    }
    // `distance` takes and returns world units and is negative inside the shape. The box given by
    // x0 to y1 bounds the area to paint, so it has to enclose the shape and its outline.
    void Shape(const std::function<float(Vector2)>& distance, float x0, float y0, float x1, float y1,
               const ShapeStyle& style) {
        canvas_.Shape(
            [&](Vector2 px) {
                // The point is converted back to world units, and the result scaled to pixels,
                // which is what the canvas works in.
                return distance({px.x / PPU, TVArt::HEIGHT - px.y / PPU}) * PPU;
            },
            P(x0, y1), P(x1, y0), style);
    }
    engine::ArtCanvas& raw() { return canvas_; }
    engine::PixelImage Take() { return canvas_.TakeImage(); }

  private:
    engine::ArtCanvas canvas_;
};

// Signed distance from p to a rounded box around c: negative inside, zero on the edge, positive
// outside. At the centre of a box with half size (0.64, 0.045) and radius 0.02, dx is -0.62 and dy
// -0.025, so the result is -0.025 - 0.02 = -0.045, the depth below the nearest edge.
float BoxDistance(Vector2 p, Vector2 c, Vector2 half, float radius) {
    float dx = std::fabs(p.x - c.x) - half.x + radius, dy = std::fabs(p.y - c.y) - half.y + radius;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
}

// Screen glass, in world units.
constexpr float GX0 = 0.22f, GY0 = 0.27f, GX1 = 1.0f, GY1 = 1.03f;

void Body(Canvas& c, const Palette& p, bool factory) {
    // Antennae first, so the set hides their feet.
    const Vector2 foot{0.75f, 1.18f};
    for (Vector2 tip : {Vector2{0.42f, 1.68f}, Vector2{1.1f, 1.71f}}) {
        // The wide dark line goes first; the narrower one over it leaves an outline of (0.05 -
        // 0.028) / 2 = 0.011 units on either side.
        c.Line(foot, tip, 0.05f, Hex(0x2b2f36));
        c.Line(foot, tip, 0.028f, p.antenna);
        c.Circle(tip.x, tip.y, 0.05f, {factory ? p.trim : Hex(0xd94a3a), false, {}, Hex(0x2b2f36), 2});
    }
    c.Shape(
        [&](Vector2 q) {
            // The larger of two distances is the overlap of two shapes: here a circle of radius
            // 0.15 and the half plane above y = 1.17, which gives a dome.
            return std::max(std::hypot(q.x - foot.x, q.y - foot.y) - 0.15f, foot.y - 0.01f - q.y);
        },
        0.55f, 1.1f, 0.95f, 1.36f, {p.bodyTop, false, {}, p.bodyLine, 3});
    // Stubby feet.
    for (float x : {0.32f, 1.18f})
        c.Poly({{x - 0.1f, 0.14f}, {x + 0.1f, 0.14f}, {x + 0.07f, 0.005f}, {x - 0.07f, 0.005f}},
               {Hex(0x3d3f45), false, {}, Hex(0x1f2126), 2});
    // Drawn after the dome and the feet because it hides their joins: the dome is cut at 1.17,
    // below the top edge at 1.22, and the feet reach up to 0.14, above the bottom edge at 0.1.
    c.Box(0.05f, 0.1f, 1.45f, 1.22f, 0.16f, {p.bodyTop, true, p.bodyBottom, p.bodyLine, 4});
    if (factory) {
        // A warning band of orange and black stripes along the foot of the set, and rivets.
        auto band = [](Vector2 q) { return BoxDistance(q, {0.75f, 0.165f}, {0.64f, 0.045f}, 0.02f); };
        c.Shape(band, 0.1f, 0.11f, 1.4f, 0.22f, {p.trim, false, {}, p.bodyLine, 2});
        c.Shape(
            [&](Vector2 q) {
                const float period = 0.12f;
                float s = (q.x + q.y) / period;
                // Half of each period is negative and so painted dark. With q.x + q.y = 0.18, s is
                // 1.5 and the result about -0.021, the middle of a dark stripe; with 0.24, s is 2
                // and the result +0.021, the middle of a gap. The factor 0.7071 turns a step in x
                // + y into distance across the diagonal.
                float across = (std::fabs(s - std::floor(s) - 0.5f) - 0.25f) * period * 0.7071f;
                // Adding 0.012 shrinks the band, so the stripes stop short of its edge and a rim
                // of the trim colour remains.
                return std::max(band(q) + 0.012f, across);
            },
            0.1f, 0.11f, 1.4f, 0.22f, ShapeStyle::Flat(Hex(0x26282c)));
        for (float x : {0.14f, 1.36f})
            for (float y : {0.3f, 1.12f})
                c.Circle(x, y, 0.022f, {Hex(0xc9d3de), false, {}, p.bodyLine, 1.5f});
        c.Line({0.2f, 1.17f}, {1.3f, 1.17f}, 0.02f, Hex(0xb7cbe3, 0.7f));
    } else {
        // Wood grain.
        for (float y : {0.34f, 0.58f, 0.86f})
            c.Line({1.07f, y}, {1.38f, y + 0.02f}, 0.012f, Hex(0x8a5a2b, 0.5f));
        c.Line({0.16f, 1.16f}, {1.34f, 1.16f}, 0.02f, Hex(0xf2c488, 0.8f));
    }
    // The bezel and the glass.
    c.Box(0.16f, 0.21f, 1.06f, 1.09f, 0.14f, ShapeStyle::Flat(p.bezel));
    // The glass lies 0.06 units inside the bezel on each side.
    c.Box(GX0, GY0, GX1, GY1, 0.1f, ShapeStyle::Gradient(Hex(0xd8f6ff), Hex(0x74c2da)));
    // A soft glow in the middle of the picture tube.
    c.Circle((GX0 + GX1) / 2, (GY0 + GY1) / 2, 0.3f, ShapeStyle::Flat({1, 1, 1, 0.25f}));
    // Knobs and the speaker on the side panel.
    for (float y : {0.92f, 0.7f}) {
        c.Circle(1.24f, y, 0.085f, {p.knob, false, {}, p.knobLine, 3});
        c.Line({1.24f, y}, {1.24f + 0.05f, y + 0.05f}, 0.022f, p.knobLine);
    }
    for (int i = 0; i < 4; ++i) {
        float y = 0.3f + 0.065f * static_cast<float>(i);
        c.Line({1.14f, y}, {1.34f, y}, 0.022f, factory ? Hex(0x1d2633) : Hex(0x5a3a1e));
    }
}

void Glint(Canvas& c) {
    c.Shape(
        [&](Vector2 q) {
            float glass =
                BoxDistance(q, {(GX0 + GX1) / 2, (GY0 + GY1) / 2}, {(GX1 - GX0) / 2, (GY1 - GY0) / 2}, 0.1f);
            // (0.6, 0.8) has length 1, so this is a true distance to a slanted line, less half the
            // glint's width of 0.07. The line falls from (0.22, 0.83) at the left edge to (0.82,
            // 0.38).
            float band = std::fabs((q.x - GX0) * 0.6f + (q.y - GY1) * 0.8f + 0.16f) - 0.035f;
            // Keeps the glint 0.02 units inside the rounded edge of the glass.
            return std::max(glass + 0.02f, band);
        },
        GX0, GY0, GX1, GY1, ShapeStyle::Flat({1, 1, 1, 0.45f}));
}

// Paints over the finished glass. A kind not listed here leaves the screen empty.
void Content(Canvas& c, const std::string& kind) {
    // The screen's middle is at 0.61 and the picture's at 0.75; the difference is SCREEN_X, -0.14.
    const float cx = (GX0 + GX1) / 2;
    engine::ArtCanvas& raw = c.raw();
    if (kind == "coin") {
        EconomyArt::PaintCoin(raw, c.P(cx, 0.83f), 0.15f * PPU, 0.3f, 0.6f);
    } else if (kind == "heart") {
        EconomyArt::PaintHeart(raw, c.P(cx, 0.82f), 0.17f * PPU);
    } else if (kind == "magnet") {
        // The magnet with a few coins drawn towards it.
        EconomyArt::PaintMagnet(raw, c.P(cx, 0.6f), 0.27f * PPU);
        for (float side : {-1.0f, 1.0f}) {
            raw.Arc(c.P(cx, 0.92f), 0.12f * PPU, side > 0 ? 210 : 300, side > 0 ? 240 : 330, 0.02f * PPU,
                    Hex(0x2d6f86));
        }
        EconomyArt::PaintCoin(raw, c.P(cx, 0.93f), 0.06f * PPU, -1, 0);
    } else if (kind == "skin") {
        // A spotlight on the ball the set offers.
        c.Circle(cx, 0.6f, 0.3f, ShapeStyle::Flat({1, 0.98f, 0.85f, 0.55f}));
    }
}

std::size_t painted = 0;

}  // namespace

std::size_t TVArt::PaintedCount() {
    return painted;
}

void TVArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<TVArt>("TVArt")
        .Custom("kind",
                [](TVArt& art, const nlohmann::json& value, std::string& error) {
                    std::string kind;
                    if (!engine::ReadValue(value, kind, error)) return false;
                    static const std::set<std::string> KINDS = {"coin", "heart", "magnet", "skin"};
                    // A kind added to Content has to be added to this set as well, or the reader
                    // refuses it. On refusal art.kind keeps its former value.
                    if (!KINDS.count(kind)) {
                        error = "expected coin, heart, magnet or skin";
                        return false;
                    }
                    art.kind = kind;
                    return true;
                })
        .Setter("sortingOrder", &TVArt::SetSortingOrder);
}

void TVArt::Start() {
    // The world is known once the level controller has set it, before any object's first frame.
    factory_ = GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory;
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // A reference into the map: a new key such as "coin grass" starts as an empty pointer, and the
    // assignment below fills the cache itself. The kind is read here, so it must be set before
    // Start.
    auto& sprite = cache[kind + (factory_ ? " factory" : " grass")];
    if (!sprite) {
        Canvas c;
        Body(c, factory_ ? STEEL : WOOD, factory_);
        Content(c, kind);
        Glint(c);
        // The pivot is the middle of the bottom edge, so the object's position is where the set
        // stands.
        sprite = engine::Sprite::Create(c.Take(), "tv " + kind, PPU, {0.5f, 0});
        ++painted;
    }
    SetSprite(sprite);
    SetSize({WIDTH, HEIGHT});
}

}  // namespace game

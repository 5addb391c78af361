/*
 * Paints level props from simple shapes into textures at run time and shows them as sprites.
 * Register reads and range-checks the template fields; Awake then looks up the kind, forms a cache
 * key and runs a painter function only when no matching picture exists yet. Painters work in units
 * from the bottom-left corner with y upwards, and later shapes cover earlier ones, so the order of
 * drawing calls matters. The cache and the painted count are shared by all instances. The fields
 * have to be set before Awake, since the picture is chosen only there.
 */
#include "game/elements/ElementArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCanvas.h"
#include "game/core/GameStatic.h"
#include "game/elements/UnitPainter.h"

namespace game {

namespace {

using engine::Hex;

using engine::Color;
using engine::ShapeStyle;
using engine::Vector2;

constexpr float PPU = ElementArt::PIXELS_PER_UNIT;
constexpr float PI = 3.14159265f;
constexpr float OUTLINE = 2.5f;  // pixels

// Scales the three colour channels and keeps alpha. A factor above 1 brightens, and the result is
// not clamped here.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// Mixes towards white, t being the share of white. The white takes the colour's own alpha, so
// transparency does not change.
Color Tint(Color c, float t) {
    return Lerp(c, Color{1, 1, 1, c.a}, t);
}

// The outline width is in pixels while shape coordinates are in units, so outlines keep their
// thickness whatever the size of the picture.
ShapeStyle Filled(Color top, Color bottom, Color outline, float width = OUTLINE) {
    return {top, true, bottom, outline, width};
}

const Color WOOD = Hex(0xc98a4b), WOOD_LIGHT = Hex(0xe3a963), WOOD_DARK = Hex(0xa36a35),
            WOOD_SEAM = Hex(0x7e5028), WOOD_LINE = Hex(0x5a3a1e);
const Color GRASS = Hex(0x5fb83a), GRASS_LIGHT = Hex(0x9be35f), GRASS_LINE = Hex(0x3c7d26);
const Color STEEL_TOP = Hex(0xdfe6ec), STEEL_BOTTOM = Hex(0x8d98a4), STEEL_LINE = Hex(0x39414b);
const Color IRON = Hex(0x4a4f57), IRON_LINE = Hex(0x2b2f36);
const Color GOLD = Hex(0xffc83d), GOLD_LINE = Hex(0x9a6a12);
// Factory steel: plates, girders and their warning paint.
const Color PLATE = Hex(0xb9c4cf), PLATE_LOW = Hex(0x7f8c99), GIRDER = Hex(0x5b7fa6),
            GIRDER_LOW = Hex(0x3f5f82);
const Color WARN_ORANGE = Hex(0xf39321), WARN_DARK = Hex(0x33373d), RIVET = Hex(0xd3dbe2);

// Signed distance to a box: negative inside, zero on the edge, positive outside. With half sizes
// of 1, a point 4 right and 5 up from the centre has dx 3 and dy 4, so it is 5 away; the centre
// itself gives -1.
float BoxDistance(Vector2 p, Vector2 center, Vector2 half) {
    float dx = std::fabs(p.x - center.x) - half.x, dy = std::fabs(p.y - center.y) - half.y;
    float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f);
}

// The family's own figures on top of the shared painter.
class Painter : public UnitPainter {
  public:
    explicit Painter(Vector2 size) : UnitPainter(size, PPU) {}

    void Rivet(float x, float y, float r = 0.025f) {
        Circle(x, y, r, Filled(Tint(RIVET, 0.4f), Shade(RIVET, 0.7f), STEEL_LINE, 1.5f));
    }
    // Diagonal orange and dark stripes filling a box.
    void Hazard(float x0, float y0, float x1, float y1, float period = 0.2f) {
        // The whole box is laid in orange first; the dark stripes then go over it.
        Box(x0, y0, x1, y1, 0.01f, ShapeStyle::Flat(WARN_ORANGE));
        const Vector2 c{(x0 + x1) / 2, (y0 + y1) / 2}, half{(x1 - x0) / 2, (y1 - y0) / 2};
        Shape(
            [&](Vector2 q) {
                // u counts stripe periods along the diagonal x + y. At period 0.2 a point with x +
                // y = 0.1 has u 0.5 and d -0.05, so it is dark; at x + y = 0, d is +0.05 and the
                // orange shows. Each colour takes half a period.
                const float u = (q.x + q.y) / period;
                const float d = (std::fabs(u - std::floor(u) - 0.5f) - 0.25f) * period;
                // The larger of two distances is their intersection, which keeps the stripes
                // inside the box.
                return std::max(BoxDistance(q, c, half), d);
            },
            x0, y0, x1, y1, ShapeStyle::Flat(WARN_DARK));
    }
    // A blade or two of grass standing on y.
    void Tuft(float x, float y, float size) {
        // Three overlapping blades from dark to light, spanning x - size to x + size; the middle
        // one is the tallest at twice the size.
        Poly({{x - size, y}, {x - size * 0.55f, y + size * 1.5f}, {x - size * 0.1f, y}},
             ShapeStyle::Flat(GRASS_LINE));
        Poly({{x - size * 0.4f, y}, {x + size * 0.15f, y + size * 2.0f}, {x + size * 0.5f, y}},
             ShapeStyle::Flat(GRASS));
        Poly({{x + size * 0.2f, y}, {x + size * 0.8f, y + size * 1.3f}, {x + size, y}},
             ShapeStyle::Flat(GRASS_LIGHT));
    }
};

// A round-topped arch: straight sides from y0 up to where a half circle of the arch's width closes it at top.
float ArchDistance(Vector2 p, float x0, float x1, float y0, float top) {
    // The shoulder is where the straight sides end. An arch 2 wide from 0 to 3 has radius 1 and
    // its shoulder at 2. Taking at least y0 keeps the box height from going negative when the arch
    // is lower than its radius.
    float r = (x1 - x0) / 2, cx = (x0 + x1) / 2, shoulder = std::max(y0, top - r);
    float box = BoxDistance(p, {cx, (y0 + shoulder) / 2}, {r, (shoulder - y0) / 2});
    float round = std::hypot(p.x - cx, p.y - shoulder) - r;
    // The smaller distance joins the box and the disc into one outline.
    return std::min(box, round);
}

// A row of steel blades behind a base bar, the number of blades following the width.
void Spikes(Painter& p) {
    const float base = std::min(0.12f, p.h * 0.3f);
    // One blade per quarter unit, then stretched to fill the width exactly: 1.1 wide gives 4
    // blades with a step of 0.275. At least one is kept, because a width of 0.05 would round to 0
    // and the step would divide by it.
    const int count = std::max(1, int(std::lround(p.w / 0.25f)));
    const float step = p.w / count;
    for (int i = 0; i < count; ++i) {
        float x0 = i * step, mid = x0 + step / 2;
        p.Poly({{x0 + 0.015f, base * 0.5f}, {x0 + step - 0.015f, base * 0.5f}, {mid, p.h - 0.01f}},
               Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE));
        // The lit face: a bright line just inside the left edge.
        p.Line({x0 + step * 0.3f, base + 0.03f}, {mid - 0.012f, p.h - 0.07f}, 0.022f, Hex(0xf7fafc));
    }
    // The bar comes after the blades to cover their feet, which start at half its height.
    p.Box(0.005f, 0.005f, p.w - 0.005f, base, 0.03f, Filled(Hex(0x5d636c), IRON, IRON_LINE));
    for (int i = 0; i < count; ++i)
        p.Circle((i + 0.5f) * step, base * 0.5f, 0.018f, ShapeStyle::Flat(Hex(0x9aa3ad)));
}

// A wooden box: outer frame, darker recessed panel with two seams, then crossed braces and a nail
// in each corner.
void Crate(Painter& p) {
    // The frame follows the shorter side, so it is 0.14 on a 1 by 1 crate and stays even all round
    // on a long one.
    const float frame = std::min(p.w, p.h) * 0.14f;
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.04f, Filled(WOOD_LIGHT, WOOD, WOOD_LINE, 3));
    const float x0 = frame, y0 = frame, x1 = p.w - frame, y1 = p.h - frame;
    p.Box(x0, y0, x1, y1, 0.015f, Filled(WOOD_DARK, Shade(WOOD_DARK, 0.85f), Hex(0x6b4523), 2));
    for (int i = 1; i < 3; ++i) {
        float y = y0 + (y1 - y0) * i / 3;
        p.Line({x0 + 0.01f, y}, {x1 - 0.01f, y}, 0.014f, WOOD_SEAM);
    }
    // Each brace is three strokes: a dark one, a narrower wooden one that leaves the dark showing
    // as an outline, and a thin highlight shifted up and to the left.
    auto brace = [&](Vector2 a, Vector2 b) {
        p.Line(a, b, frame * 0.95f, WOOD_LINE);
        p.Line(a, b, frame * 0.68f, WOOD);
        p.Line(a + Vector2{-0.01f, 0.012f}, b + Vector2{-0.01f, 0.012f}, frame * 0.2f, WOOD_LIGHT);
    };
    brace({x0 + 0.02f, y0 + 0.02f}, {x1 - 0.02f, y1 - 0.02f});
    // Painted second, so this brace lies over the other where they cross.
    brace({x0 + 0.02f, y1 - 0.02f}, {x1 - 0.02f, y0 + 0.02f});
    p.Line({0.06f, p.h - 0.045f}, {p.w - 0.06f, p.h - 0.045f}, 0.018f, Tint(WOOD_LIGHT, 0.35f));
    for (float x : {frame / 2, p.w - frame / 2})
        for (float y : {frame / 2, p.h - frame / 2}) p.Circle(x, y, 0.022f, ShapeStyle::Flat(WOOD_LINE));
}

void Platform(Painter& p) {
    // The grass takes 0.16 units, or 40% of the height on platforms thinner than 0.4, so some wood
    // remains visible.
    const float rim = std::min(0.16f, p.h * 0.4f);
    // The planks end above the lower edge of the grass strip, so no gap can open between them: at
    // height 1 the wood reaches 0.904 and the strip starts at 0.84.
    const float bodyTop = p.h - rim * 0.6f;
    p.Box(0.01f, 0.01f, p.w - 0.01f, bodyTop, 0.06f, Filled(WOOD, WOOD_DARK, WOOD_LINE));
    const int planks = std::max(1, int(std::lround(p.w / 0.5f)));
    for (int i = 1; i < planks; ++i) {
        float x = p.w * i / planks;
        p.Line({x, 0.05f}, {x, bodyTop - 0.03f}, 0.02f, WOOD_SEAM);
    }
    for (int i = 0; i < planks; ++i) {
        float x = p.w * (i + 0.5f) / planks;
        p.Line({x - 0.12f, bodyTop * 0.45f}, {x + 0.08f, bodyTop * 0.45f}, 0.014f, Tint(WOOD, 0.25f));
        p.Circle(x - 0.18f, 0.08f, 0.018f, ShapeStyle::Flat(WOOD_LINE));
    }
    // The grass lip hangs over the planks in little scallops.
    const float y0 = p.h - rim, r = rim * 0.38f;
    // A platform 2 wide with a full rim has r 0.0608 and gets 12 scallops. The radius shrinks with
    // the height, so the count grows quickly for thin platforms; the size limit in Register keeps
    // it bounded.
    const int bumps = std::max(2, int(p.w / (r * 2.6f)));
    // One outline made from the strip and the discs centred on its lower edge. Joining them by
    // distance, not as separate shapes, avoids outlines between neighbouring scallops.
    auto grass = [&](Vector2 q) {
        float d = BoxDistance(q, {p.w / 2, y0 + rim / 2}, {p.w / 2 - 0.01f, rim / 2 - 0.01f});
        for (int i = 0; i < bumps; ++i) {
            float x = 0.05f + (p.w - 0.1f) * (i + 0.5f) / bumps;
            d = std::min(d, std::hypot(q.x - x, q.y - y0) - r);
        }
        return d;
    };
    p.Shape(grass, 0, 0, p.w, p.h, Filled(GRASS, Shade(GRASS, 0.85f), GRASS_LINE));
    p.Line({0.07f, p.h - 0.045f}, {p.w - 0.07f, p.h - 0.045f}, 0.028f, GRASS_LIGHT);
}

// Only the pole stretches with the height; the foot and the gold ball keep their size and their
// distance from the two ends. Both are painted after the pole to cover its tips.
void Post(Painter& p) {
    const float cx = p.w / 2;
    p.Box(cx - 0.045f, 0.08f, cx + 0.045f, p.h - 0.12f, 0.03f,
          Filled(Hex(0xf4f1ea), Hex(0xc9c3b6), Hex(0x4b535c)));
    p.Line({cx - 0.015f, 0.16f}, {cx - 0.015f, p.h - 0.2f}, 0.016f, Hex(0xffffff));
    p.Poly({{cx - 0.17f, 0.005f}, {cx + 0.17f, 0.005f}, {cx + 0.11f, 0.15f}, {cx - 0.11f, 0.15f}},
           Filled(Hex(0xb4bcc5), Hex(0x8a939d), Hex(0x4b535c)));
    p.Circle(cx, p.h - 0.09f, 0.08f, Filled(Hex(0xffe07a), GOLD, GOLD_LINE));
    p.Circle(cx - 0.025f, p.h - 0.065f, 0.022f, ShapeStyle::Flat(Hex(0xfff4c4)));
    p.Tuft(cx - 0.13f, 0.0f, 0.05f);
}

void Flag(Painter& p, Color color) {
    // A swallow-tailed pennant with a gentle wave, fixed at its left edge.
    std::vector<Vector2> shape;
    const int n = 12;
    // The wave is 0 at t 0, so the fixed edge stays put, and about -0.033 at the free end. Both
    // long edges and the decorations add the same offset, so the whole flag bends together.
    auto wave = [&](float t) { return 0.035f * std::sin(t * PI * 1.6f); };
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n;
        shape.push_back({0.02f + t * (p.w - 0.04f), p.h - 0.02f - t * 0.04f + wave(t)});
    }
    // The outline runs along the top from left to right, in to this notch at 74% of the width, and
    // back along the bottom. The order matters: the notch has to sit between the two free corners
    // to form the swallow tail.
    shape.push_back({p.w * 0.74f, p.h / 2 + wave(0.74f)});
    for (int i = n; i >= 0; --i) {
        float t = float(i) / n;
        shape.push_back({0.02f + t * (p.w - 0.04f), 0.02f + t * 0.04f + wave(t)});
    }
    p.Poly(shape, Filled(Tint(color, 0.2f), Shade(color, 0.85f), Shade(color, 0.45f)));
    p.Line({0.06f, p.h - 0.07f}, {p.w * 0.62f, p.h - 0.09f + wave(0.62f)}, 0.022f, Tint(color, 0.5f));
    p.Circle(p.w * 0.34f, p.h / 2 + wave(0.34f), std::min(p.w, p.h) * 0.16f,
             {Hex(0xffffff), false, {}, Shade(color, 0.45f), 2});
    p.Box(0.0f, 0.01f, 0.05f, p.h - 0.01f, 0.02f, ShapeStyle::Flat(Shade(color, 0.45f)));
}

// An arch of blocks around a glowing opening, with a gold keystone, leaves over the top and grass
// at both feet.
void Gate(Painter& p) {
    const float post = std::min(0.24f, p.w * 0.17f);
    const float innerTop = p.h - post * 0.9f;
    p.Shape([&](Vector2 q) { return ArchDistance(q, 0.01f, p.w - 0.01f, 0.01f, p.h - 0.01f); }, 0, 0, p.w,
            p.h, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 3));
    // Seams between the arch's blocks, radiating from the centre of the round top.
    const float r = p.w / 2 - 0.01f, cy = p.h - 0.01f - r;
    // Seven seams, 30 degrees apart, from the right shoulder over the top to the left one. They
    // start slightly inside the arch's inner edge; the opening is painted later and covers those
    // ends.
    for (int i = 0; i <= 6; ++i) {
        float a = PI * i / 6;
        Vector2 dir{std::cos(a), std::sin(a)};
        p.Line({p.w / 2 + dir.x * (r - post), cy + dir.y * (r - post)},
               {p.w / 2 + dir.x * (r - 0.02f), cy + dir.y * (r - 0.02f)}, 0.016f, WOOD_SEAM);
    }
    // Level seams on both legs, 0.38 apart, stopping at the shoulder where the radiating ones take
    // over.
    for (float y = 0.35f; y < cy; y += 0.38f)
        for (float x : {0.02f, p.w - post + 0.01f}) p.Line({x, y}, {x + post - 0.03f, y}, 0.016f, WOOD_SEAM);
    // The opening glows: the way out of the level.
    p.Shape([&](Vector2 q) { return ArchDistance(q, post, p.w - post, 0.0f, innerTop); }, post - 0.02f, 0,
            p.w - post + 0.02f, innerTop + 0.02f, Filled(Hex(0xfff6c8), Hex(0xffc65a), WOOD_LINE));
    p.Box(p.w / 2 - 0.08f, p.h - post * 0.95f, p.w / 2 + 0.08f, p.h - 0.005f, 0.03f,
          Filled(Hex(0xffe07a), GOLD, GOLD_LINE));
    // The dark arc is wider and 2 degrees longer at each end than the green one laid on it, so it
    // remains visible as an outline.
    p.Arc(p.w / 2, cy, r - 0.005f, 196, 344, 0.05f, GRASS_LINE);
    p.Arc(p.w / 2, cy, r - 0.005f, 198, 342, 0.03f, GRASS);
    for (int i = 0; i < 7; ++i) {
        // Spreads seven leaves evenly between 21.6 and 158.4 degrees, which keeps them on the
        // upper part of the arch.
        float a = PI * (0.12f + 0.76f * i / 6);
        float x = p.w / 2 + std::cos(a) * r, y = cy + std::sin(a) * r;
        p.Ellipse(x, y, {0.045f, 0.03f}, Filled(GRASS_LIGHT, GRASS, GRASS_LINE, 1.5f));
    }
    p.Tuft(post * 0.5f, 0, 0.06f);
    p.Tuft(p.w - post * 0.5f, 0, 0.06f);
}

// A round-topped plank door with two iron bands and a gold knob on the right.
void Door(Painter& p) {
    auto shape = [&](Vector2 q) { return ArchDistance(q, 0.01f, p.w - 0.01f, 0.0f, p.h - 0.01f); };
    p.Shape(shape, 0, 0, p.w, p.h, Filled(Hex(0xb8763c), Hex(0x95592a), WOOD_LINE, 3));
    const int planks = 3;
    for (int i = 1; i < planks; ++i) {
        float x = p.w * i / planks;
        // Height of the round top above x, so each seam ends 0.04 below the curve. On a door 1.2
        // wide and 2 high, the seam at 0.4 finds the top at about 1.966. The max keeps a negative
        // value out of the square root.
        float top = p.h - p.w / 2 + std::sqrt(std::max(0.0f, p.w * p.w / 4 - (x - p.w / 2) * (x - p.w / 2)));
        p.Line({x, 0.03f}, {x, top - 0.04f}, 0.02f, WOOD_SEAM);
    }
    for (float y : {p.h * 0.18f, p.h * 0.62f}) {
        p.Box(0.02f, y - 0.045f, p.w - 0.02f, y + 0.045f, 0.01f,
              Filled(Hex(0x6c737c), IRON, IRON_LINE, 1.5f));
        for (float x : {0.09f, p.w - 0.09f}) p.Circle(x, y, 0.018f, ShapeStyle::Flat(Hex(0xb4bcc5)));
    }
    p.Circle(p.w * 0.8f, p.h * 0.4f, 0.05f, Filled(Hex(0xffe07a), GOLD, GOLD_LINE, 2));
}

// The post stands at 30% of the width, the same share as this kind's pivot in Kinds, so the
// object's position is at the foot of the post.
void Start(Painter& p) {
    const float cx = p.w * 0.3f;
    // The board is always 0.52 high and hangs from the top; extra height only lengthens the post.
    const float boardBottom = p.h - 0.55f, boardTop = p.h - 0.03f, mid = (boardBottom + boardTop) / 2;
    // The post runs 0.1 up behind the board, which is painted next and hides the joint.
    p.Box(cx - 0.055f, 0.0f, cx + 0.055f, boardBottom + 0.1f, 0.02f, Filled(WOOD, WOOD_DARK, WOOD_LINE));
    // A board that points the way.
    p.Poly({{0.02f, boardBottom},
            {p.w - 0.24f, boardBottom},
            {p.w - 0.02f, mid},
            {p.w - 0.24f, boardTop},
            {0.02f, boardTop}},
           Filled(Hex(0xeab675), WOOD, WOOD_LINE, 3));
    p.Line({0.08f, boardTop - 0.06f}, {p.w - 0.3f, boardTop - 0.06f}, 0.02f, Tint(WOOD_LIGHT, 0.4f));
    for (float y : {boardBottom + 0.07f, boardTop - 0.07f})
        p.Circle(0.08f, y, 0.02f, ShapeStyle::Flat(WOOD_LINE));
    p.Tuft(cx - 0.1f, 0, 0.05f);
    p.Tuft(cx + 0.12f, 0, 0.045f);
}

// A round leafy bush on the ground, big enough to hide the ball behind it.
void Bush(Painter& p) {
    struct Puff {
        float x, y, r;  // centre as shares of the width and height, radius as a share of the height
    };
    const float w = p.w, h = p.h;
    // Radii scale with the height alone while centres also follow the width, so the puffs stay
    // round on a wide bush and just move apart.
    const Puff puffs[] = {{0.2f, 0.32f, 0.3f}, {0.42f, 0.5f, 0.45f}, {0.64f, 0.45f, 0.42f}, {0.84f, 0.3f, 0.28f}};
    auto leaves = [&](Vector2 q) {
        float d = 1e9f;
        for (const Puff& f : puffs) d = std::min(d, std::hypot(q.x - f.x * w, q.y - f.y * h) - f.r * h);
        // -q.y is positive below the ground line, so taking the larger value cuts the puffs off at
        // y 0.
        return std::max(d, -q.y);  // flat on the ground
    };
    p.Shape(leaves, 0, 0, w, h, Filled(Shade(GRASS, 1.05f), Shade(GRASS, 0.75f), GRASS_LINE));
    for (const Puff& f : puffs)
        p.Ellipse(f.x * w - f.r * h * 0.3f, f.y * h + f.r * h * 0.4f, Vector2{f.r * h * 0.35f, f.r * h * 0.2f},
                  ShapeStyle::Flat(Tint(GRASS_LIGHT, 0.55f)));
    for (float x : {0.18f, 0.5f, 0.86f}) p.Tuft(x * w, 0, 0.06f);
}

// Scenery of the grass world. Each stands on y 0, a little sunk, so the terrain's grass lip hides
// its foot when it is drawn behind the terrain.
const Color LEAF = Hex(0x4aa84f), LEAF_DARK = Hex(0x2f7d3a), LEAF_LIGHT = Hex(0x7ccf63);
const Color BARK = Hex(0x8a5a35), BARK_LINE = Hex(0x5e3b20);
const Color STONE = Hex(0xa7adb3), STONE_DARK = Hex(0x7a8189), STONE_LINE = Hex(0x4c535b);

// A round leafy tree: a trunk under a crown of overlapping puffs.
void Tree(Painter& p) {
    // Here the crown's radii follow the width, so a taller tree spreads its puffs upwards without
    // making them larger.
    const float w = p.w, h = p.h, cx = w / 2;
    const float trunk = w * 0.12f, crownBottom = h * 0.38f;
    p.Box(cx - trunk / 2, 0, cx + trunk / 2, crownBottom + h * 0.12f, trunk * 0.3f,
          Filled(Shade(BARK, 1.1f), Shade(BARK, 0.85f), BARK_LINE));
    p.Line({cx, crownBottom * 0.7f}, {cx + w * 0.12f, crownBottom + h * 0.05f}, trunk * 0.45f,
           Shade(BARK, 0.9f));
    struct Puff {
        float x, y, r;  // shares of the width (x, r) and height (y)
    };
    const Puff puffs[] = {{0.5f, 0.74f, 0.3f},  {0.27f, 0.58f, 0.24f}, {0.73f, 0.58f, 0.24f},
                          {0.38f, 0.85f, 0.2f}, {0.63f, 0.84f, 0.21f}, {0.5f, 0.53f, 0.22f}};
    auto crown = [&](Vector2 q) {
        float d = 1e9f;
        for (const Puff& f : puffs) d = std::min(d, std::hypot(q.x - f.x * w, q.y - f.y * h) - f.r * w);
        return d;
    };
    // Painted after the trunk and the branch, so the leaves hide their upper ends.
    p.Shape(crown, 0, crownBottom * 0.8f, w, h,
            Filled(Shade(LEAF, 1.08f), LEAF_DARK, Shade(LEAF_DARK, 0.8f), 3));
    for (const Puff& f : puffs)
        p.Ellipse(f.x * w - f.r * w * 0.3f, f.y * h + f.r * w * 0.35f,
                  Vector2{f.r * w * 0.4f, f.r * w * 0.25f}, ShapeStyle::Flat(Tint(LEAF_LIGHT, 0.25f)));
    p.Tuft(cx - trunk, 0.04f, 0.07f);
    p.Tuft(cx + trunk, 0.04f, 0.06f);
}

// A fir: three stacked tiers of needles on a short trunk.
void Pine(Painter& p) {
    const float w = p.w, h = p.h, cx = w / 2, trunk = w * 0.14f;
    p.Box(cx - trunk / 2, 0, cx + trunk / 2, h * 0.3f, trunk * 0.25f,
          Filled(BARK, Shade(BARK, 0.8f), BARK_LINE));
    // Each row holds the bottom and top of a tier as shares of the height, then its half width as
    // a share of the width.
    const float tiers[][3] = {{0.16f, 0.55f, 0.5f}, {0.38f, 0.78f, 0.4f}, {0.6f, 0.99f, 0.3f}};
    for (const auto& t : tiers) {
        const float y0 = h * t[0], y1 = h * t[1], half = w * t[2];
        // Tiers go from the bottom up, and each starts below the tip of the one before, such as
        // 0.38 under 0.55, so it covers that tip and no trunk shows between them.
        p.Poly({{cx - half, y0}, {cx + half, y0}, {cx, y1}},
               Filled(Shade(LEAF, 0.95f), Shade(LEAF_DARK, 0.9f), Shade(LEAF_DARK, 0.75f), 3));
        // A lit sliver on the left side, from 18% to 75% of the tier's height.
        p.Poly({{cx - half * 0.55f, y0 + (y1 - y0) * 0.18f},
                {cx - half * 0.1f, y0 + (y1 - y0) * 0.18f},
                {cx - half * 0.05f, y0 + (y1 - y0) * 0.75f}},
               ShapeStyle::Flat(Tint(LEAF_LIGHT, 0.15f)));
    }
}

// A flower on a stem, its petals in the paint colour.
void Flower(Painter& p, Color petal) {
    const float w = p.w, h = p.h, cx = w / 2, head = h * 0.72f, r = w * 0.2f;
    p.Line({cx, 0.02f}, {cx, head}, w * 0.08f, LEAF_DARK);
    p.Ellipse(cx + w * 0.14f, h * 0.32f, {w * 0.16f, w * 0.07f}, ShapeStyle::Flat(LEAF));
    for (int i = 0; i < 5; ++i) {
        // Petals are 72 degrees apart, and the added quarter turn points the first one straight
        // up.
        const float a = 2 * PI * static_cast<float>(i) / 5 + PI / 2;
        // At 0.85 of the ring's radius neighbouring petals overlap, and the small hole they leave
        // in the middle is covered by the centre disc painted last.
        p.Circle(cx + std::cos(a) * r, head + std::sin(a) * r, r * 0.85f,
                 Filled(Tint(petal, 0.25f), petal, Shade(petal, 0.6f), 1.5f));
    }
    p.Circle(cx, head, r * 0.7f, Filled(Hex(0xffe27a), Hex(0xf5b82e), Hex(0xb07a12), 1.5f));
}

// A grey boulder with a lit top and a patch of moss.
void Rock(Painter& p) {
    const float w = p.w, h = p.h;
    auto stone = [&](Vector2 q) {
        // An ellipse as a ratio: -1 at its centre, 0 on its edge. This one spans 0 to 0.9 of the
        // width and reaches the full height; the smaller one fills the right side up to 0.65 of
        // the height.
        const float big = std::hypot((q.x - w * 0.45f) / (w * 0.45f), (q.y - h * 0.15f) / (h * 0.85f)) - 1;
        const float small = std::hypot((q.x - w * 0.75f) / (w * 0.25f), (q.y - h * 0.1f) / (h * 0.55f)) - 1;
        // Half the shorter side turns the ratio into a rough distance in units, which the outline
        // needs. Only its sign is exact, so the outline's thickness varies a little around the
        // stone. The max with -q.y flattens the foot.
        return std::max(std::min(big, small) * std::min(w, h) * 0.5f, -q.y);
    };
    p.Shape(stone, 0, 0, w, h, Filled(STONE, STONE_DARK, STONE_LINE, 3));
    p.Ellipse(w * 0.35f, h * 0.7f, {w * 0.16f, h * 0.08f}, ShapeStyle::Flat(Tint(STONE, 0.45f)));
    p.Line({w * 0.52f, h * 0.55f}, {w * 0.6f, h * 0.3f}, 0.02f, STONE_LINE);
    p.Ellipse(w * 0.2f, h * 0.18f, {w * 0.14f, h * 0.1f}, ShapeStyle::Flat(Shade(LEAF, 0.9f)));
    p.Tuft(w * 0.1f, 0, 0.06f);
    p.Tuft(w * 0.88f, 0, 0.05f);
}

// A wooden fence: posts with pointed tops and two rails, as long as the picture is wide.
void Fence(Painter& p) {
    const float w = p.w, h = p.h, post = 0.14f;
    for (float y : {h * 0.35f, h * 0.7f})
        p.Box(0.02f, y - 0.06f, w - 0.02f, y + 0.06f, 0.03f, Filled(WOOD_LIGHT, WOOD, WOOD_LINE));
    // About one post every 0.7 units plus the closing one: 2.1 wide gives 4. The minimum of 2 also
    // keeps posts - 1, the divisor below, above zero.
    const int posts = std::max(2, static_cast<int>(std::lround(w / 0.7f)) + 1);
    for (int i = 0; i < posts; ++i) {
        // Places the first and last post 0.02 inside the picture's edges and spaces the others
        // evenly between them.
        const float x =
            post / 2 + 0.02f + (w - post - 0.04f) * static_cast<float>(i) / static_cast<float>(posts - 1);
        p.Poly({{x - post / 2, 0},
                {x + post / 2, 0},
                {x + post / 2, h - 0.12f},
                {x, h - 0.01f},
                {x - post / 2, h - 0.12f}},
               Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE));
        p.Circle(x, h * 0.35f, 0.018f, ShapeStyle::Flat(WOOD_LINE));
        p.Circle(x, h * 0.7f, 0.018f, ShapeStyle::Flat(WOOD_LINE));
    }
    for (float x = 0.2f; x < w; x += 0.55f) p.Tuft(x, 0, 0.05f);
}

// The factory's own crate: a riveted steel box with cross braces and a warning band along its top.
void SteelCrate(Painter& p) {
    // The same frame rule as the wooden crate, so both versions have matching proportions.
    const float frame = std::min(p.w, p.h) * 0.14f;
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.03f, Filled(PLATE, PLATE_LOW, STEEL_LINE, 3));
    const float x0 = frame, y0 = frame, x1 = p.w - frame, y1 = p.h - frame;
    p.Box(x0, y0, x1, y1, 0.01f, Filled(Shade(PLATE_LOW, 0.9f), Shade(PLATE_LOW, 0.75f), STEEL_LINE, 2));
    for (auto [a, b] : {std::pair<Vector2, Vector2>{{x0, y0}, {x1, y1}}, {{x0, y1}, {x1, y0}}}) {
        p.Line(a, b, frame * 0.9f, STEEL_LINE);
        p.Line(a, b, frame * 0.62f, GIRDER);
    }
    p.Hazard(0.05f, p.h - frame * 0.85f, p.w - 0.05f, p.h - 0.05f);
    // The rivets shrink with the frame on small crates: a 0.3 box has a frame of 0.042 and rivets
    // of about 0.015.
    for (float x : {frame / 2, p.w - frame / 2})
        for (float y : {frame / 2, p.h - frame / 2}) p.Rivet(x, y, std::min(0.025f, frame * 0.35f));
}

// The factory's still and carried platforms: a steel-blue girder with a plate deck and a warning edge.
void SteelPlatform(Painter& p) {
    // The deck is 0.12 thick, or 32% of the height on platforms lower than 0.375; at 0.25 that is
    // 0.08.
    const float deck = std::min(0.12f, p.h * 0.32f);
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - deck, 0.04f, Filled(GIRDER, GIRDER_LOW, STEEL_LINE));
    // Lightening holes along the web of the girder.
    const int holes = std::max(1, int(std::lround(p.w / 0.45f)));
    // Holes are about 0.45 apart and evenly spread: 2 wide gives 4 of them, 0.5 apart.
    for (int i = 0; i < holes; ++i) {
        const float x = p.w * (i + 0.5f) / holes;
        p.Circle(x, (p.h - deck) * 0.5f, std::min(0.07f, (p.h - deck) * 0.28f),
                 Filled(Shade(GIRDER_LOW, 0.7f), Shade(GIRDER_LOW, 0.55f), STEEL_LINE, 1.5f));
    }
    // Overlaps the girder by 0.01 and is painted over it, so no seam shows between them.
    p.Box(0.0f, p.h - deck - 0.01f, p.w, p.h - 0.005f, 0.02f, Filled(STEEL_TOP, PLATE_LOW, STEEL_LINE, 2));
    p.Hazard(0.04f, p.h - deck * 0.72f, p.w - 0.04f, p.h - deck * 0.28f, 0.16f);
    for (float x = 0.1f; x < p.w - 0.05f; x += 0.4f) p.Rivet(x, (p.h - deck) * 0.18f, 0.02f);
}

// The factory's checkpoint pole: a steel pipe on a striped foot, a lamp on top.
void SteelPost(Painter& p) {
    const float cx = p.w / 2;
    p.Box(cx - 0.05f, 0.12f, cx + 0.05f, p.h - 0.12f, 0.02f, Filled(GIRDER, GIRDER_LOW, STEEL_LINE));
    p.Line({cx - 0.018f, 0.18f}, {cx - 0.018f, p.h - 0.2f}, 0.016f, Tint(GIRDER, 0.45f));
    // Collars every 0.45 units, ending 0.3 below the top to stay clear of the lamp. A post 2 high
    // gets them at 0.5, 0.95 and 1.4.
    for (float y = 0.5f; y < p.h - 0.3f; y += 0.45f)
        p.Box(cx - 0.065f, y, cx + 0.065f, y + 0.05f, 0.01f, Filled(PLATE, PLATE_LOW, STEEL_LINE, 1.5f));
    p.Box(cx - 0.17f, 0.005f, cx + 0.17f, 0.14f, 0.02f, Filled(PLATE, PLATE_LOW, STEEL_LINE));
    p.Hazard(cx - 0.15f, 0.03f, cx + 0.15f, 0.115f, 0.1f);
    p.Circle(cx, p.h - 0.09f, 0.08f, Filled(Hex(0xffe07a), GOLD, GOLD_LINE));
    p.Circle(cx - 0.025f, p.h - 0.065f, 0.022f, ShapeStyle::Flat(Hex(0xfff4c4)));
}

// How one kind is placed and drawn. The painter is a plain function pointer, so the table's
// lambdas cannot capture; they just drop the colour for pictures that do not use it.
struct Kind {
    Vector2 pivot;  // where the object's position sits on the picture, 0..1 from the bottom-left
    // Has to be true for a painter that reads the colour: CacheKey adds the paint only then, and
    // otherwise two colours would share the first one's picture.
    bool coloured;  // whether the picture uses the paint colour
    void (*paint)(Painter&, Color);
};

// The table is built on the first call and lives on, so the iterators and references Awake takes
// from it stay valid.
const std::map<std::string, Kind, std::less<>>& Kinds() {
    static const std::map<std::string, Kind, std::less<>> kinds = {
        {"spikes", {{0.5f, 0}, false, [](Painter& p, Color) { Spikes(p); }}},
        {"crate", {{0.5f, 0.5f}, false, [](Painter& p, Color) { Crate(p); }}},
        {"platform", {{0.5f, 0.5f}, false, [](Painter& p, Color) { Platform(p); }}},
        {"post", {{0.5f, 0}, false, [](Painter& p, Color) { Post(p); }}},
        {"flag", {{0, 0.5f}, true, Flag}},
        {"gate", {{0.5f, 0}, false, [](Painter& p, Color) { Gate(p); }}},
        {"door", {{0, 0}, false, [](Painter& p, Color) { Door(p); }}},
        {"start", {{0.3f, 0}, false, [](Painter& p, Color) { Start(p); }}},
        {"bush", {{0.5f, 0}, false, [](Painter& p, Color) { Bush(p); }}},
        {"tree", {{0.5f, 0.02f}, false, [](Painter& p, Color) { Tree(p); }}},
        {"pine", {{0.5f, 0.02f}, false, [](Painter& p, Color) { Pine(p); }}},
        {"flower", {{0.5f, 0.05f}, true, Flower}},
        {"rock", {{0.5f, 0.1f}, false, [](Painter& p, Color) { Rock(p); }}},
        {"fence", {{0.5f, 0.05f}, false, [](Painter& p, Color) { Fence(p); }}},
    };
    return kinds;
}

// Kinds drawn otherwise in the factory world, with the same pivots as their grass pictures.
const std::map<std::string, void (*)(Painter&), std::less<>>& FactoryPictures() {
    // A kind listed here also needs its entry in Kinds, because Awake looks there first and takes
    // the pivot from it.
    static const std::map<std::string, void (*)(Painter&), std::less<>> pictures = {
        {"crate", SteelCrate},
        {"platform", SteelPlatform},
        {"post", SteelPost},
    };
    return pictures;
}

// While no map type is set, the world counts as grass.
bool FactoryWorld() {
    return GameStatic::CURRENT_TYPE_MAP.value_or(GameStatic::TYPEMAP::Grass) == GameStatic::TYPEMAP::Factory;
}

// Counts pictures painted, not elements shown; one served from the cache does not add to it.
std::size_t painted = 0;

// Builds the text that decides which elements share a picture, such as "crate 1.500 2.000". Sizes
// that agree to three decimals share one. The kind has already been found in the table, so it is
// short enough for the buffer.
std::string CacheKey(const std::string& kind, Vector2 size, const Kind& k, Color paint) {
    char key[160];
    std::snprintf(key, sizeof key, "%s %.3f %.3f", kind.c_str(), size.x, size.y);
    std::string out = key;
    if (k.coloured) {
        // The buffer can be reused because its first text is already copied into out.
        std::snprintf(key, sizeof key, " %.3f %.3f %.3f %.3f", paint.r, paint.g, paint.b, paint.a);
        out += key;
    }
    return out;
}

}  // namespace

std::size_t ElementArt::PaintedCount() {
    return painted;
}

// The custom readers return false with a message to refuse a value, and write the field only after
// the checks have passed, so a refused value leaves the previous one in place.
void ElementArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<ElementArt>("ElementArt")
        .Field("kind", &ElementArt::kind)
        .Custom("size",
                [](ElementArt& art, const nlohmann::json& value, std::string& error) {
                    engine::Vector2 size;
                    if (!engine::ReadValue(value, size, error)) return false;
                    // Below a twentieth of a unit the painter's details (bumps, planks) would
                    // number in the millions.
                    if (!(size.x >= 0.05f && size.y >= 0.05f) || size.x > 40 || size.y > 40) {
                        // The lower limits are tested in negated form, so a NaN, which fails every
                        // comparison, is refused as well.
                        error = "expected a size from 0.05 to 40 units on each side";
                        return false;
                    }
                    art.artSize = size;
                    return true;
                })
        .Field("color", &ElementArt::paint)
        .Custom("scale",
                [](ElementArt& art, const nlohmann::json& value, std::string& error) {
                    float scale = 1;
                    if (!engine::ReadValue(value, scale, error)) return false;
                    if (!(scale >= 0.25f && scale <= 4)) {
                        // NaN ends up here too, since it fails the range test.
                        error = "expected a scale from 0.25 to 4";
                        return false;
                    }
                    art.scale = scale;
                    return true;
                })
        .Custom("sortingLayer",
                [](ElementArt& art, const nlohmann::json& value, std::string& error) {
                    std::string name;
                    if (!engine::ReadValue(value, name, error)) return false;
                    art.RequestSortingLayer(std::move(name));
                    return true;
                })
        .Setter("sortingOrder", &ElementArt::SetSortingOrder);
}

// Picks or paints the picture for this element. An unknown kind leaves the element without a
// sprite or size from here.
void ElementArt::Awake() {
    auto found = Kinds().find(kind);
    if (found == Kinds().end()) {
        // The set is shared by all elements, so each unknown kind is logged once however many
        // objects use it.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(kind).second)
            engine::Log::Warning("ElementArt on '" + gameObject().name() + "': no picture of kind '" + kind +
                                 "'");
        return;
    }
    const Kind& k = found->second;
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // Outside the factory world this is the end iterator of the same map, so the comparison below
    // is valid in both cases and the grass picture is used.
    const auto steel = FactoryWorld() ? FactoryPictures().find(kind) : FactoryPictures().end();
    const bool factory = steel != FactoryPictures().end();
    // The prefix keeps the two looks of one kind apart, since the cache outlives a change of
    // world. Scale is left out because it does not affect the painting.
    std::string key = (factory ? "factory " : "") + CacheKey(kind, artSize, k, paint);
    // A new key inserts an empty pointer, and the reference lets the code below fill that entry in
    // place.
    auto& sprite = cache[key];
    if (!sprite) {
        Painter painter(artSize);
        if (factory)
            steel->second(painter);
        else
            k.paint(painter, paint);
        // The pivot comes from the Kinds entry for factory pictures too, so an object stands in
        // the same spot in both worlds.
        sprite = engine::Sprite::Create(painter.Take(), "element " + key, PIXELS_PER_UNIT, k.pivot);
        sprite->texture()->SetReleasable(true);
        ++painted;
    }
    SetSprite(sprite);
    // Scale changes the drawn size, not the texture: a 2 by 1 picture at 1.5 is shown as 3 by 1.5
    // with the same pixels.
    SetSize(artSize * scale);
}

}  // namespace game

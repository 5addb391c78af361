/*
 * Paints the pictures of level machinery in code and hands them out as sprites. A kind name picks
 * a row of one table, which gives the hanging point, the tile size and the painting function.
 * Those functions lay shapes on a Painter in world units, later shapes covering earlier ones.
 * Finished sprites stay in a shared cache, so equal pictures are painted once. A component takes
 * its size in Awake, or earlier from Place, and paints in Start; FitRail and FitTrack use Place to
 * stretch a rail or track along a path.
 */
#include "game/mechanisms/MechanismArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ArtCanvas.h"
#include "game/elements/UnitPainter.h"
#include "game/core/GameStatic.h"

namespace game {

namespace {

using engine::Color;
using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

constexpr float PPU = MechanismArt::PIXELS_PER_UNIT;
constexpr float PI = 3.14159265f;
constexpr float OUTLINE = 2.5f;  // pixels

// Machine steel and its warning paint.
const Color STEEL_TOP = Hex(0xdbe3ea), STEEL_BOTTOM = Hex(0x8e9aa7), STEEL_LINE = Hex(0x333a43);
const Color DARK_STEEL = Hex(0x59616b), DARK_STEEL_LOW = Hex(0x3e444c), RIVET = Hex(0xb9c3cd);
const Color WARN_ORANGE = Hex(0xf39321), WARN_DARK = Hex(0x33373d);
const Color BLADE = Hex(0xeef3f7), BLADE_LOW = Hex(0xaab5c0);
// Grass-world wood and stone.
const Color WOOD = Hex(0xc98a4b), WOOD_LIGHT = Hex(0xe3a963), WOOD_DARK = Hex(0xa36a35),
            WOOD_LINE = Hex(0x5a3a1e);
const Color STONE = Hex(0xb3b6b0), STONE_LOW = Hex(0x878b86), STONE_LINE = Hex(0x4f534f);
const Color MOSS = Hex(0x6cbf45), MOSS_LINE = Hex(0x3c7d26);
const Color KNOB = Hex(0xe8493a), KNOB_LINE = Hex(0x8a2219);
const Color SIGN = Hex(0xffd23f), SIGN_LINE = Hex(0x7a5a06);

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// White takes the alpha of `c`, so tinting a translucent colour does not make it more opaque.
Color Tint(Color c, float t) {
    return engine::Lerp(c, Color{1, 1, 1, c.a}, t);
}
ShapeStyle Filled(Color top, Color bottom, Color outline, float width = OUTLINE) {
    return {top, true, bottom, outline, width};
}

// Signed distance from a point to a box given by its centre and half sizes: positive outside, zero
// on the edge, negative inside. For half sizes of 1, a point 3 to the right of the centre gives 2
// and the centre itself gives -1.
float BoxDistance(Vector2 p, Vector2 center, Vector2 half) {
    float dx = std::fabs(p.x - center.x) - half.x, dy = std::fabs(p.y - center.y) - half.y;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

// The family's own figures on top of the shared painter.
class Painter : public UnitPainter {
  public:
    explicit Painter(Vector2 size) : UnitPainter(size, PPU) {}

    // Outlines alone: a ring, and the edge of a rounded box, `width` units wide.
    void Ring(float x, float y, float radius, float width, Color color) {
        // Taking the absolute distance to the circle and subtracting half the width leaves a band
        // that is negative inside: radius 1 and width 0.2 cover 0.9 to 1.1. The bounds grow by the
        // full width, so the outer half of the band is not cut off.
        Shape([&](Vector2 q) { return std::fabs(std::hypot(q.x - x, q.y - y) - radius) - width / 2; },
              x - radius - width, y - radius - width, x + radius + width, y + radius + width,
              ShapeStyle::Flat(color));
    }
    void Frame(float x0, float y0, float x1, float y1, float radius, float width, Color color) {
        // The half sizes are shrunk by the radius, and the radius is taken off the distance again
        // below, which rounds the corners without moving the sides. A 1 by 1 box with radius 0.2
        // has half sizes 0.3, and its edge still lies 0.5 from the centre.
        const Vector2 c{(x0 + x1) / 2, (y0 + y1) / 2}, half{(x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius};
        Shape([&](Vector2 q) { return std::fabs(BoxDistance(q, c, half) - radius) - width / 2; }, x0 - width,
              y0 - width, x1 + width, y1 + width, ShapeStyle::Flat(color));
    }
    void Rivet(float x, float y, float r = 0.03f) {
        Circle(x, y, r, Filled(Tint(RIVET, 0.4f), Shade(RIVET, 0.7f), STEEL_LINE, 1.5f));
    }
    // Diagonal orange and dark stripes filling a box.
    void Hazard(float x0, float y0, float x1, float y1, float period = 0.24f) {
        Box(x0, y0, x1, y1, 0.01f, ShapeStyle::Flat(WARN_ORANGE));
        const Vector2 c{(x0 + x1) / 2, (y0 + y1) / 2}, half{(x1 - x0) / 2, (y1 - y0) / 2};
        // Stripes follow lines of equal x + y, and u simplifies to (x + y) / (2 * period), so
        // `period` is the width of one stripe measured along a horizontal edge. With 0.24, points
        // whose x + y lies between 0.12 and 0.36 are dark, and the pattern repeats every 0.48.
        auto band = [&](Vector2 q) {
            float u = (q.x + q.y) / std::sqrt(2.0f) / (period / std::sqrt(2.0f) * 2);
            float f = u - std::floor(u);
            float d = (std::fabs(f - 0.5f) - 0.25f) * period;
            // The larger of two distances is negative just where both are, which clips the stripes
            // to the box.
            return std::max(BoxDistance(q, c, half), d);
        };
        Shape(band, x0, y0, x1, y1, ShapeStyle::Flat(WARN_DARK));
    }
    // A row of spear tips standing on y0 (pointing up) or hanging from y0 (pointing down).
    void Tips(float x0, float x1, float y0, float length, int count, bool up, Color top, Color bottom,
              Color line) {
        // `count` must be above zero. Each tip fills the middle 80% of its step: four tips over 1
        // unit have steps of 0.25, and the first base runs from 0.025 to 0.225.
        const float step = (x1 - x0) / count;
        for (int i = 0; i < count; ++i) {
            float a = x0 + i * step, mid = a + step / 2, tip = up ? y0 + length : y0 - length;
            Poly({{a + step * 0.1f, y0}, {a + step * 0.9f, y0}, {mid, tip}}, Filled(top, bottom, line, 1.8f));
            // A pale glint left of the middle; its ends are pulled in from the base and the point
            // so that it stays on the tip.
            Line({mid - step * 0.12f, up ? y0 + 0.03f : y0 - 0.03f},
                 {mid - 0.01f, up ? tip - 0.05f : tip + 0.05f}, 0.015f, Tint(top, 0.6f));
        }
    }
};

struct Look {
    bool factory = false;
    Color body, bodyLow, line, accent;  // the world's main material and its trim
};

// The grass look carries the moss colour as its accent and the factory look the warning orange.
// The figures that ignore Look use the steel constants directly.
Look LookFor(bool factory) {
    if (factory) return {true, STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, WARN_ORANGE};
    return {false, WOOD_LIGHT, WOOD_DARK, WOOD_LINE, MOSS};
}

void Saw(Painter& p) {
    const float cx = p.w / 2, cy = p.h / 2, R = std::min(p.w, p.h) / 2 - 0.01f;
    // The number of teeth grows with the blade, with a floor of 10 for small ones: a 1 unit saw
    // has R 0.49 and gets 19 teeth.
    const int teeth = std::max(10, int(R * 40));
    std::vector<Vector2> blade;
    // Three points make one tooth: the root, the tip at 70% of the step, and a slightly deeper
    // root where the next tooth starts. The late tip makes the teeth lean one way, and the small
    // step between the roots notches the blade.
    for (int i = 0; i < teeth; ++i) {
        float a0 = 2 * PI * i / teeth, a1 = 2 * PI * (i + 0.7f) / teeth, a2 = 2 * PI * (i + 1) / teeth;
        float inner = R * 0.83f;
        blade.push_back({cx + inner * std::cos(a0), cy + inner * std::sin(a0)});
        blade.push_back({cx + R * std::cos(a1), cy + R * std::sin(a1)});
        blade.push_back({cx + inner * 0.98f * std::cos(a2), cy + inner * 0.98f * std::sin(a2)});
    }
    p.Poly(blade, Filled(BLADE, BLADE_LOW, STEEL_LINE));
    p.Circle(cx, cy, R * 0.72f, Filled(Hex(0xc9d2db), Hex(0x9aa6b2), STEEL_LINE, 2));
    // A warning ring: orange and dark sectors.
    const float ring = R * 0.5f;
    p.Circle(cx, cy, ring, ShapeStyle::Flat(WARN_ORANGE));
    p.Shape(
        [&](Vector2 q) {
            // Measures the angle in eighths of a turn. The middle half of each eighth is dark,
            // which gives eight dark sectors of 22.5 degrees with orange between them. Using floor
            // keeps the fraction in 0..1 for the negative angles atan2 returns.
            const float a = std::atan2(q.y - cy, q.x - cx) / (2 * PI / 8);
            const float f = a - std::floor(a);
            const float r = std::hypot(q.x - cx, q.y - cy);
            // Multiplying by the radius turns the angle into a length, comparable with r - ring.
            // The floor of 0.02 keeps that factor from vanishing at the centre.
            return std::max(r - ring, (std::fabs(f - 0.5f) - 0.25f) * (2 * PI / 8) * std::max(r, 0.02f));
        },
        cx - ring, cy - ring, cx + ring, cy + ring, ShapeStyle::Flat(WARN_DARK));
    p.Ring(cx, cy, ring, 0.02f, STEEL_LINE);
    p.Circle(cx, cy, R * 0.22f, Filled(Tint(DARK_STEEL, 0.3f), DARK_STEEL_LOW, STEEL_LINE, 2));
    // Three rivets a third of a turn apart, at 0.61 R, which lies between the warning ring at 0.5
    // R and the edge of the steel disc at 0.72 R.
    for (int i = 0; i < 3; ++i) {
        float a = 2 * PI * i / 3 + 0.5f;
        p.Rivet(cx + R * 0.61f * std::cos(a), cy + R * 0.61f * std::sin(a), R * 0.06f);
    }
    p.Line({cx - R * 0.55f, cy + R * 0.25f}, {cx - R * 0.25f, cy + R * 0.55f}, R * 0.05f,
           Hex(0xffffff, 0.6f));
}

// A riveted steel plate with a warning band across its middle.
void Plate(Painter& p, bool band) {
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.05f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 3));
    if (band) {
        // The band takes 28% of the height up to 0.16 units: a plate 0.5 tall gets 0.14, and one 1
        // tall gets 0.16.
        const float b = std::min(p.h * 0.28f, 0.16f);
        p.Hazard(0.06f, p.h / 2 - b / 2, p.w - 0.06f, p.h / 2 + b / 2);
        p.Frame(0.06f, p.h / 2 - b / 2, p.w - 0.06f, p.h / 2 + b / 2, 0.01f, 0.015f, STEEL_LINE);
    }
    // On small plates the rivets move towards the corners and shrink with their inset, so they
    // stay on the steel. A short side of 0.3 gives an inset of 0.06 and a radius of 0.027.
    const float m = std::min(0.08f, std::min(p.w, p.h) * 0.2f);
    for (float x : {m, p.w - m})
        for (float y : {m, p.h - m}) p.Rivet(x, y, std::min(0.03f, m * 0.45f));
}

void Rail(Painter& p) {
    // The box reaches the full height with no margin, because this tile repeats upwards and a gap
    // at either end would show as a seam.
    p.Box(0.02f, 0, p.w - 0.02f, p.h, 0.0f, Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 2));
    p.Box(p.w * 0.35f, 0, p.w * 0.65f, p.h, 0.0f, ShapeStyle::Flat(Hex(0x2a2e34)));
    p.Rivet(p.w * 0.18f, p.h * 0.5f, 0.025f);
    p.Rivet(p.w * 0.82f, p.h * 0.5f, 0.025f);
}

void Track(Painter& p) {
    // Drawn from edge to edge in x for the same reason as Rail in y: this tile repeats sideways.
    p.Box(0, 0.02f, p.w, p.h - 0.02f, 0.0f, Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 2));
    p.Box(0, p.h * 0.38f, p.w, p.h * 0.62f, 0.0f, ShapeStyle::Flat(Hex(0x24282d)));
    p.Rivet(p.w * 0.5f, p.h * 0.2f, 0.022f);
    p.Rivet(p.w * 0.5f, p.h * 0.8f, 0.022f);
}

void Chain(Painter& p) {
    const float cx = p.w / 2;
    // One upright link and the halves of the crossing ones above and below.
    p.Frame(cx - p.w * 0.2f, p.h * 0.1f, cx + p.w * 0.2f, p.h * 0.9f, p.w * 0.18f, 0.09f, STEEL_LINE);
    // The same outline again, but narrower: 0.05 over 0.09 leaves a dark rim of 0.02 on each side.
    // The crossing links below get their rim the same way, so each dark stroke has to come before
    // its pale one.
    p.Frame(cx - p.w * 0.2f, p.h * 0.1f, cx + p.w * 0.2f, p.h * 0.9f, p.w * 0.18f, 0.05f, Hex(0xa7b1bb));
    // The strokes run 0.02 past the tile, so they are cut flush at the edge and meet the link of
    // the next tile without a rounded gap.
    p.Line({cx, -0.02f}, {cx, p.h * 0.14f}, 0.07f, STEEL_LINE);
    p.Line({cx, p.h * 0.86f}, {cx, p.h + 0.02f}, 0.07f, STEEL_LINE);
    p.Line({cx, -0.02f}, {cx, p.h * 0.14f}, 0.04f, Hex(0x8d97a1));
    p.Line({cx, p.h * 0.86f}, {cx, p.h + 0.02f}, 0.04f, Hex(0x8d97a1));
}

void Shaft(Painter& p) {
    p.Box(0.04f, 0, p.w - 0.04f, p.h, 0.0f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
    p.Line({p.w * 0.3f, 0}, {p.w * 0.3f, p.h}, 0.03f, Hex(0xffffff, 0.55f));
    // Painted once per tile, so a long shaft shows a striped band at every half unit of its
    // length.
    p.Hazard(0.06f, p.h * 0.7f, p.w - 0.06f, p.h * 0.92f, 0.16f);
}

void PressHead(Painter& p, bool spears) {
    // With spears the lower 38% of the picture is left to the tips. For a head 1 unit tall the
    // body starts at 0.38, and the tips hang from 0.39 down to 0.02.
    const float bodyBottom = spears ? p.h * 0.38f : 0.01f;
    p.Box(0.01f, bodyBottom, p.w - 0.01f, p.h - 0.01f, 0.06f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 3));
    // The stripe follows the height of the body, not of the picture, so it stays inside the
    // shorter body of the speared head.
    const float stripe = std::min(0.18f, (p.h - bodyBottom) * 0.3f);
    p.Hazard(0.05f, bodyBottom + 0.04f, p.w - 0.05f, bodyBottom + 0.04f + stripe);
    for (float x : {0.09f, p.w - 0.09f}) p.Rivet(x, p.h - 0.1f);
    p.Box(p.w / 2 - 0.3f, p.h - 0.12f, p.w / 2 + 0.3f, p.h - 0.01f, 0.02f, ShapeStyle::Flat(DARK_STEEL));
    if (spears)
        p.Tips(0.02f, p.w - 0.02f, bodyBottom + 0.01f, bodyBottom - 0.01f, std::max(2, int(p.w / 0.28f)),
               false, BLADE, BLADE_LOW, STEEL_LINE);
}

void Mount(Painter& p) {
    p.Box(0.01f, p.h * 0.3f, p.w - 0.01f, p.h - 0.01f, 0.04f,
          Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 2.5f));
    // Overlaps the housing by a tenth of the height and is painted after it, so no gap opens
    // between the two parts.
    p.Box(p.w * 0.3f, 0.01f, p.w * 0.7f, p.h * 0.4f, 0.03f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
    p.Hazard(0.05f, p.h * 0.62f, p.w - 0.05f, p.h * 0.82f, 0.18f);
    for (float x : {0.08f, p.w - 0.08f}) p.Rivet(x, p.h * 0.46f);
}

void Jaw(Painter& p) {
    // The teeth take 30% of the width, at most 0.22 units, and the body ends where they begin.
    // They point right; the other direction has to come from flipping or turning the picture.
    const float teeth = std::min(0.22f, p.w * 0.3f);
    p.Box(0.01f, 0.01f, p.w - teeth, p.h - 0.01f, 0.05f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 3));
    p.Hazard(0.05f, 0.06f, std::max(0.08f, p.w * 0.3f), p.h - 0.06f, 0.2f);
    // About one tooth per 0.22 units of height, at least two, stretched to fill it: a jaw 1 unit
    // tall has four teeth of 0.24 each.
    const int n = std::max(2, int(p.h / 0.22f));
    for (int i = 0; i < n; ++i) {
        float y0 = 0.02f + (p.h - 0.04f) * i / n, y1 = 0.02f + (p.h - 0.04f) * (i + 1) / n;
        p.Poly({{p.w - teeth - 0.01f, y0}, {p.w - 0.01f, (y0 + y1) / 2}, {p.w - teeth - 0.01f, y1}},
               Filled(BLADE, BLADE_LOW, STEEL_LINE, 1.8f));
    }
    p.Rivet(p.w * 0.55f, 0.1f);
    p.Rivet(p.w * 0.55f, p.h - 0.1f);
}

void ColumnCap(Painter& p) {
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.05f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 3));
    p.Hazard(0.06f, p.h * 0.2f, p.w - 0.06f, p.h * 0.5f, 0.22f);
    p.Line({0.08f, p.h - 0.06f}, {p.w - 0.08f, p.h - 0.06f}, 0.025f, Hex(0xffffff, 0.6f));
    for (float x : {0.1f, p.w - 0.1f}) p.Rivet(x, p.h * 0.75f);
}

void Wheel(Painter& p) {
    const float cx = p.w / 2, cy = p.h / 2, R = std::min(p.w, p.h) / 2 - 0.01f;
    p.Circle(cx, cy, R, Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 3));
    p.Circle(cx, cy, R * 0.82f, Filled(Hex(0x2d3237), Hex(0x23272b), STEEL_LINE, 2));
    // Each spoke is a dark stroke under a narrower pale one, six of them 60 degrees apart. They
    // cross untidily at the centre, so the two hub discs must be painted after them.
    for (int i = 0; i < 6; ++i) {
        float a = PI * i / 3;
        p.Line({cx, cy}, {cx + R * 0.8f * std::cos(a), cy + R * 0.8f * std::sin(a)}, R * 0.14f, STEEL_LINE);
        p.Line({cx, cy}, {cx + R * 0.8f * std::cos(a), cy + R * 0.8f * std::sin(a)}, R * 0.09f,
               Hex(0xaab4be));
    }
    for (int i = 0; i < 12; ++i) {
        // The offset of 0.26 radians, about 15 degrees, places the rivets to either side of the
        // spoke directions. At 0.91 R they sit on the rim outside the dark inner disc.
        float a = PI * i / 6 + 0.26f;
        p.Rivet(cx + R * 0.91f * std::cos(a), cy + R * 0.91f * std::sin(a), R * 0.04f);
    }
    p.Circle(cx, cy, R * 0.25f, ShapeStyle::Flat(WARN_ORANGE));
    p.Circle(cx, cy, R * 0.12f, Filled(Tint(DARK_STEEL, 0.3f), DARK_STEEL_LOW, STEEL_LINE, 2));
}

// The stick hangs from a bolt near the top of the picture and carries its knob at the bottom,
// matching the hanging point {0.5, 1} of the "lever" row.
void Handle(Painter& p, const Look& look) {
    const float cx = p.w / 2;
    const Color stick = look.factory ? STEEL_TOP : WOOD_LIGHT,
                stickLow = look.factory ? STEEL_BOTTOM : WOOD_DARK;
    p.Box(cx - 0.07f, 0.18f, cx + 0.07f, p.h - 0.05f, 0.06f, Filled(stick, stickLow, look.line, 2.5f));
    p.Line({cx - 0.03f, 0.3f}, {cx - 0.03f, p.h - 0.15f}, 0.02f, Tint(stick, 0.5f));
    // Held to half the width less a margin, so the knob is not cut at the sides: a picture 0.3
    // wide gets a radius of 0.14 instead of 0.16.
    const float knob = std::min(0.16f, p.w / 2 - 0.01f);
    p.Circle(cx, knob + 0.01f, knob, Filled(Tint(KNOB, 0.25f), KNOB, KNOB_LINE, 2.5f));
    p.Circle(cx - knob * 0.35f, knob * 1.35f, knob * 0.28f, ShapeStyle::Flat(Hex(0xffffff, 0.7f)));
    p.Circle(cx, p.h - 0.07f, 0.06f, Filled(Tint(DARK_STEEL, 0.3f), DARK_STEEL_LOW, STEEL_LINE, 2));
}

void LeverBase(Painter& p, const Look& look) {
    if (look.factory) {
        Plate(p, true);
        return;
    }
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.08f, Filled(STONE, STONE_LOW, STONE_LINE, 3));
    p.Line({0.1f, p.h * 0.55f}, {p.w * 0.45f, p.h * 0.5f}, 0.02f, STONE_LINE);
    p.Line({p.w * 0.6f, p.h * 0.3f}, {p.w - 0.1f, p.h * 0.35f}, 0.02f, STONE_LINE);
    // The moss strip comes last so that it lies over the top edge of the stone.
    p.Box(0.02f, p.h - 0.09f, p.w - 0.02f, p.h - 0.01f, 0.04f,
          Filled(MOSS, Shade(MOSS, 0.8f), MOSS_LINE, 1.5f));
}

// The gallows a lever hangs from: a post on the left, a beam over to the hinge on the right.
void LeverFrame(Painter& p, const Look& look) {
    // These thicknesses are in units rather than shares of the picture, so a taller or wider frame
    // keeps the same post and beam. The brace further down relies on them too: it starts 0.55
    // below the top and meets the underside of the beam at x 0.5.
    const float post = 0.16f, beam = 0.17f, top = p.h - 0.03f;
    if (look.factory) {
        p.Box(0.05f, 0.0f, 0.05f + post, top, 0.02f, Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 2));
        p.Hazard(0.07f, 0.15f, 0.03f + post, 0.75f, 0.2f);
        p.Box(0.05f, top - beam, p.w - 0.02f, top, 0.02f, Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2));
        p.Line({0.05f + post, top - 0.55f}, {0.5f, top - beam}, 0.05f, STEEL_LINE);
        for (float x : {0.13f, p.w * 0.5f, p.w - 0.1f}) p.Rivet(x, top - beam / 2, 0.022f);
        return;
    }
    p.Box(0.05f, 0.0f, 0.05f + post, top, 0.03f, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 2.5f));
    p.Box(0.05f, top - beam, p.w - 0.02f, top, 0.04f, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 2.5f));
    p.Line({0.05f + post, top - 0.55f}, {0.5f, top - beam}, 0.06f, WOOD_LINE);
    p.Line({0.05f + post, top - 0.55f}, {0.5f, top - beam}, 0.035f, WOOD);
    // The foot stone is painted after the post and hides its lower end.
    p.Box(0.0f, 0.0f, 0.26f, 0.22f, 0.05f, Filled(STONE, STONE_LOW, STONE_LINE, 2));
    p.Box(0.02f, top - 0.04f, p.w * 0.6f, top, 0.02f, ShapeStyle::Flat(MOSS));
}

void ButtonPlate(Painter& p, const Look& look) {
    if (look.factory) {
        p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.05f,
              Filled(STEEL_TOP, STEEL_BOTTOM, STEEL_LINE, 2.5f));
        p.Hazard(0.05f, p.h * 0.45f, p.w - 0.05f, p.h - 0.05f, 0.2f);
        return;
    }
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.06f, Filled(Tint(KNOB, 0.2f), KNOB, KNOB_LINE, 2.5f));
    p.Line({0.08f, p.h - 0.05f}, {p.w - 0.08f, p.h - 0.05f}, 0.025f, Hex(0xffffff, 0.55f));
}

void ButtonBase(Painter& p, const Look& look) {
    if (look.factory) {
        p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.04f,
              Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 2.5f));
        for (float x : {0.08f, p.w - 0.08f}) p.Rivet(x, p.h / 2);
        return;
    }
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.06f, Filled(STONE, STONE_LOW, STONE_LINE, 3));
    for (float x : {p.w * 0.33f, p.w * 0.66f}) p.Line({x, 0.03f}, {x, p.h - 0.03f}, 0.02f, STONE_LINE);
}

void HangingSpears(Painter& p, const Look& look) {
    // Wooden shafts with iron tips (steel spikes on factory maps), points down.
    const int n = std::max(2, int(p.w / 0.3f));
    // Shafts and heads share the same `n` over the full width, so each head falls under its own
    // shaft. A picture 1 unit wide gets three, each a third of a unit apart.
    const float step = p.w / n, tip = std::min(0.35f, p.h * 0.45f);
    for (int i = 0; i < n; ++i) {
        float mid = step * (i + 0.5f);
        Color shaft = look.factory ? DARK_STEEL : WOOD;
        p.Box(mid - 0.045f, tip - 0.02f, mid + 0.045f, p.h, 0.02f,
              Filled(Tint(shaft, 0.2f), Shade(shaft, 0.85f), look.line, 1.8f));
    }
    // Drawn after the shafts to cover their lower ends, which reach 0.02 below the top of the
    // heads. The points end 0.01 above the bottom of the picture.
    p.Tips(0, p.w, tip + 0.01f, tip, n, false, BLADE, BLADE_LOW, STEEL_LINE);
}

void Beam(Painter& p, const Look& look) {
    if (look.factory) {
        Plate(p, true);
        return;
    }
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.05f, Filled(WOOD_LIGHT, WOOD_DARK, WOOD_LINE, 3));
    p.Line({0.1f, p.h * 0.5f}, {p.w - 0.1f, p.h * 0.5f}, 0.02f, Hex(0x7e5028));
    for (float x : {0.1f, p.w - 0.1f}) p.Circle(x, p.h / 2, 0.03f, ShapeStyle::Flat(WOOD_LINE));
}

void Warning(Painter& p) {
    const float cx = p.w / 2;
    p.Poly({{0.03f, 0.04f}, {p.w - 0.03f, 0.04f}, {cx, p.h - 0.03f}},
           Filled(Tint(SIGN, 0.3f), SIGN, SIGN_LINE, 4));
    p.Box(cx - 0.035f, p.h * 0.35f, cx + 0.035f, p.h * 0.72f, 0.03f, ShapeStyle::Flat(Hex(0x2b2b2b)));
    p.Circle(cx, p.h * 0.22f, 0.045f, ShapeStyle::Flat(Hex(0x2b2b2b)));
}

void CrateBody(Painter& p, const Look& look) {
    const Color top = look.factory ? STEEL_TOP : WOOD_LIGHT, low = look.factory ? STEEL_BOTTOM : WOOD,
                line = look.factory ? STEEL_LINE : WOOD_LINE;
    // The rim is 14% of the shorter side, so it keeps an even width all round on a crate that is
    // not square.
    const float frame = std::min(p.w, p.h) * 0.14f;
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.04f, Filled(top, low, line, 3));
    // The inner panel uses darker shades of the body, which makes it look sunk. The two braces run
    // between its corners and must follow it.
    p.Box(frame, frame, p.w - frame, p.h - frame, 0.015f,
          Filled(Shade(low, 0.85f), Shade(low, 0.75f), line, 2));
    p.Line({frame, frame}, {p.w - frame, p.h - frame}, frame * 0.7f, Shade(top, 0.9f));
    p.Line({frame, p.h - frame}, {p.w - frame, frame}, frame * 0.7f, Shade(top, 0.9f));
    if (look.factory) p.Hazard(0.04f, p.h - frame + 0.01f, p.w - 0.04f, p.h - 0.04f, 0.16f);
}

void RisingSpears(Painter& p) {
    const int n = std::max(2, int(p.w / 0.25f));
    p.Box(0.02f, 0.01f, p.w - 0.02f, p.h * 0.3f, 0.02f, Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 2));
    // The tips start just inside the base and end 0.01 below the top edge: for a height of 1 they
    // run from 0.29 to 0.99.
    p.Tips(0.02f, p.w - 0.02f, p.h * 0.3f - 0.01f, p.h * 0.7f, n, true, BLADE, BLADE_LOW, STEEL_LINE);
}

void SpearBar(Painter& p, const Look& look) {
    // A log (or girder) with spear tips pointing right.
    const float tips = std::min(0.45f, p.w * 0.35f), body = p.w - tips;
    const Color top = look.factory ? STEEL_TOP : WOOD_LIGHT, low = look.factory ? STEEL_BOTTOM : WOOD_DARK;
    p.Box(0.01f, p.h * 0.2f, body, p.h * 0.8f, p.h * 0.2f, Filled(top, low, look.line, 3));
    if (look.factory) p.Hazard(0.06f, p.h * 0.35f, body * 0.4f, p.h * 0.65f, 0.18f);
    const int n = std::max(2, int(p.h / 0.3f));
    for (int i = 0; i < n; ++i) {
        // The points spread over the middle 80% of the height while the body fills 60%, so the
        // outer ones stand out past the log.
        float y0 = p.h * (0.1f + 0.8f * i / n), y1 = p.h * (0.1f + 0.8f * (i + 1) / n);
        p.Poly({{body - 0.02f, y0}, {p.w - 0.01f, (y0 + y1) / 2}, {body - 0.02f, y1}},
               Filled(BLADE, BLADE_LOW, STEEL_LINE, 1.8f));
    }
}

void SpikedSquare(Painter& p, const Look& look) {
    const float t = std::min(p.w, p.h) * 0.2f;
    const Color top = look.factory ? STEEL_TOP : WOOD_LIGHT, low = look.factory ? STEEL_BOTTOM : WOOD_DARK;
    const int n = 3;
    // Each pass draws one spike on all four sides. The spikes come before the box, which then
    // covers their bases. A square 1 unit wide has t 0.2 and three spikes of 0.2 on each side.
    for (int i = 0; i < n; ++i) {
        float a = t + (p.w - 2 * t) * i / n, b = t + (p.w - 2 * t) * (i + 1) / n, m = (a + b) / 2;
        p.Poly({{a, p.h - t}, {m, p.h - 0.01f}, {b, p.h - t}}, Filled(BLADE, BLADE_LOW, STEEL_LINE, 1.8f));
        p.Poly({{a, t}, {m, 0.01f}, {b, t}}, Filled(BLADE, BLADE_LOW, STEEL_LINE, 1.8f));
        float c = t + (p.h - 2 * t) * i / n, d = t + (p.h - 2 * t) * (i + 1) / n, e = (c + d) / 2;
        p.Poly({{t, c}, {0.01f, e}, {t, d}}, Filled(BLADE, BLADE_LOW, STEEL_LINE, 1.8f));
        p.Poly({{p.w - t, c}, {p.w - 0.01f, e}, {p.w - t, d}}, Filled(BLADE, BLADE_LOW, STEEL_LINE, 1.8f));
    }
    p.Box(t, t, p.w - t, p.h - t, 0.05f, Filled(top, low, look.line, 3));
    if (look.factory) {
        p.Hazard(t + 0.06f, p.h / 2 - 0.07f, p.w - t - 0.06f, p.h / 2 + 0.07f, 0.18f);
    } else {
        p.Line({t + 0.06f, t + 0.06f}, {p.w - t - 0.06f, p.h - t - 0.06f}, 0.05f, WOOD);
        p.Line({t + 0.06f, p.h - t - 0.06f}, {p.w - t - 0.06f, t + 0.06f}, 0.05f, WOOD);
    }
    p.Rivet(p.w / 2, p.h / 2, 0.05f);
}

void SpearWall(Painter& p, const Look& look) {
    // Sharpened stakes (or steel blades) as tall as the picture.
    const int n = 4;
    const float step = p.w / n;
    const Color top = look.factory ? STEEL_TOP : WOOD_LIGHT, low = look.factory ? STEEL_BOTTOM : WOOD_DARK;
    for (int i = 0; i < n; ++i) {
        float a = step * i + 0.02f, b = step * (i + 1) - 0.02f, m = (a + b) / 2, tip = p.h - 0.01f,
              shoulder = p.h - step * 0.9f;
        p.Poly({{a, 0.01f}, {b, 0.01f}, {b, shoulder}, {m, tip}, {a, shoulder}},
               Filled(top, low, look.line, 2.2f));
        p.Line({m - step * 0.15f, 0.05f}, {m - step * 0.15f, shoulder}, 0.02f, Tint(top, 0.4f));
    }
    // One crossbar over all the stakes, painted last so that it seems to bind them together.
    p.Box(0.01f, p.h * 0.1f, p.w - 0.01f, p.h * 0.1f + 0.08f, 0.02f,
          ShapeStyle::Flat(look.factory ? WARN_ORANGE : WOOD_LINE));
}

void Log(Painter& p, const Look& look) {
    if (look.factory) {
        p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, 0.1f,
              Filled(DARK_STEEL, DARK_STEEL_LOW, STEEL_LINE, 3));
        p.Hazard(0.08f, p.h * 0.42f, p.w - 0.08f, p.h * 0.58f, 0.2f);
        return;
    }
    // A corner radius of nearly half the height turns both ends of the log into half circles. The
    // pale cut face and its rings are then set on the right end, centred half a height from the
    // edge.
    p.Box(0.01f, 0.01f, p.w - 0.01f, p.h - 0.01f, p.h / 2 - 0.01f,
          Filled(Hex(0x9c6a3a), Hex(0x774c25), WOOD_LINE, 3));
    for (float y : {p.h * 0.35f, p.h * 0.65f}) p.Line({0.15f, y}, {p.w - 0.15f, y}, 0.02f, Hex(0x5e3b1c));
    p.Circle(p.w - p.h / 2, p.h / 2, p.h / 2 - 0.03f, Filled(Hex(0xe8c08a), Hex(0xc99a5e), WOOD_LINE, 2.5f));
    p.Ring(p.w - p.h / 2, p.h / 2, p.h * 0.28f, 0.02f, Hex(0xa0723f));
    p.Ring(p.w - p.h / 2, p.h / 2, p.h * 0.12f, 0.02f, Hex(0xa0723f));
    p.Box(0.1f, p.h - 0.08f, p.w * 0.4f, p.h - 0.02f, 0.03f,
          Filled(MOSS, Shade(MOSS, 0.8f), MOSS_LINE, 1.5f));
}

void SpikeBlock(Painter& p, const Look& look) {
    const float base = p.h * 0.35f;
    const Color top = look.factory ? DARK_STEEL : STONE, low = look.factory ? DARK_STEEL_LOW : STONE_LOW;
    p.Box(0.01f, 0.01f, p.w - 0.01f, base, 0.04f,
          Filled(top, low, look.factory ? STEEL_LINE : STONE_LINE, 2.5f));
    // The length is the height left above the base, so the points end 0.01 under the top edge
    // whatever the size of the block.
    p.Tips(0.02f, p.w - 0.02f, base - 0.01f, p.h - base, std::max(2, int(p.w / 0.25f)), true, BLADE,
           BLADE_LOW, STEEL_LINE);
}

struct Kind {
    Vector2 pivot;  // default hanging point, 0..1 from the bottom-left
    Vector2 tile;   // size of one repeated tile; zero for pictures painted at their own size
    bool byWorld;   // grass and factory maps look different
    std::function<void(Painter&, const Look&)> paint;
};

// Built on the first call and kept. The transparent comparison lets find take a string_view
// without making a string. A row whose painting function reads Look needs byWorld set to true, or
// it gets the grass look on factory maps as well; the lambdas that drop Look go with false.
const std::map<std::string, Kind, std::less<>>& Kinds() {
    const Vector2 none{0, 0};
    static const std::map<std::string, Kind, std::less<>> kinds = {
        {"saw", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Saw(p); }}},
        {"sawcarriage", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Plate(p, true); }}},
        {"plate", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Plate(p, false); }}},
        {"rail", {{0.5f, 0}, {0.36f, 0.5f}, false, [](Painter& p, const Look&) { Rail(p); }}},
        {"track", {{0.5f, 0.5f}, {0.5f, 0.3f}, false, [](Painter& p, const Look&) { Track(p); }}},
        {"chain", {{0.5f, 0}, {0.59f, 0.36f}, false, [](Painter& p, const Look&) { Chain(p); }}},
        {"shaft", {{0.5f, 0}, {0.52f, 0.5f}, false, [](Painter& p, const Look&) { Shaft(p); }}},
        {"presshead", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { PressHead(p, false); }}},
        {"spearhead", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { PressHead(p, true); }}},
        {"mount", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Mount(p); }}},
        {"jaw", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Jaw(p); }}},
        {"columncap", {{0.5f, 0}, none, false, [](Painter& p, const Look&) { ColumnCap(p); }}},
        {"wheel", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Wheel(p); }}},
        {"warning", {{0.5f, 0.5f}, none, false, [](Painter& p, const Look&) { Warning(p); }}},
        {"risingspears", {{0.5f, 1}, none, false, [](Painter& p, const Look&) { RisingSpears(p); }}},
        {"lever", {{0.5f, 1}, none, true, Handle}},
        {"leverbase", {{0.5f, 0.5f}, none, true, LeverBase}},
        {"leverframe", {{0.85f, 0.9f}, none, true, LeverFrame}},
        {"button", {{0.5f, 0.5f}, none, true, ButtonPlate}},
        {"buttonbase", {{0.5f, 0.5f}, none, true, ButtonBase}},
        {"hangingspears", {{0.5f, 1}, none, true, HangingSpears}},
        {"beam", {{0.5f, 0.5f}, none, true, Beam}},
        {"crate", {{0.5f, 0.5f}, none, true, CrateBody}},
        {"spearbar", {{0.5f, 0.5f}, none, true, SpearBar}},
        {"spikedsquare", {{0.5f, 0.5f}, none, true, SpikedSquare}},
        {"spearwall", {{0.5f, 0}, none, true, SpearWall}},
        {"log", {{0.5f, 0.5f}, none, true, Log}},
        {"spikeblock", {{0.5f, 0}, none, true, SpikeBlock}},
    };
    return kinds;
}

// Counts pictures actually painted, so requests answered from the cache do not raise it.
std::size_t painted = 0;

bool FactoryWorld() {
    // A map type that has not been set counts as grass.
    return GameStatic::CURRENT_TYPE_MAP.value_or(GameStatic::TYPEMAP::Grass) == GameStatic::TYPEMAP::Factory;
}

std::shared_ptr<engine::Sprite> SpriteFor(const std::string& name, const Kind& k, Vector2 size,
                                          Vector2 pivot) {
    // Kinds that look the same in both worlds always get false here, so they share one cached
    // sprite between grass and factory maps.
    const bool factory = k.byWorld && FactoryWorld();
    // A tiled kind is painted at the size of its tile, so rails of any length share one picture,
    // provided their pivots agree.
    const Vector2 paintSize = k.tile.x > 0 ? k.tile : size;
    char key[192];
    // The key holds everything that changes the sprite, for example "saw 1.000 1.000 0.500 0.500
    // 0". Anything new that affects the painting has to be added, or different pictures would
    // share an entry. Three decimals also let sizes such as 1.0 and 1.0001 share one.
    std::snprintf(key, sizeof key, "%s %.3f %.3f %.3f %.3f %d", name.c_str(), paintSize.x, paintSize.y,
                  pivot.x, pivot.y, factory ? 1 : 0);
    // The cache holds its own reference to each sprite, so a picture outlives the components that
    // show it.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // Indexing adds an empty entry for a new key, and since `sprite` refers to that entry, the
    // assignment below fills the cache.
    auto& sprite = cache[key];
    if (!sprite) {
        Painter painter(paintSize);
        k.paint(painter, LookFor(factory));
        sprite = engine::Sprite::Create(painter.Take(), std::string("mechanism ") + key, PPU, pivot);
        ++painted;
    }
    return sprite;
}

}  // namespace

bool MechanismArt::HasKind(std::string_view kind) {
    return Kinds().find(kind) != Kinds().end();
}

std::size_t MechanismArt::PaintedCount() {
    return painted;
}

void MechanismArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<MechanismArt>("MechanismArt")
        .Field("kind", &MechanismArt::kind)
        .Custom("size",
                [](MechanismArt& art, const nlohmann::json& value, std::string& error) {
                    // Read into a local first, so a refused value leaves artSize as it was.
                    Vector2 size;
                    if (!engine::ReadValue(value, size, error)) return false;
                    // Written as a negated test so that NaN is refused as well; `size.x <= 0`
                    // would let it through.
                    if (!(size.x > 0 && size.y > 0) || size.x > 40 || size.y > 40) {
                        error = "expected a size above 0 and at most 40 units on each side";
                        return false;
                    }
                    art.artSize = size;
                    return true;
                })
        .Custom("sortingLayer",
                [](MechanismArt& art, const nlohmann::json& value, std::string& error) {
                    std::string name;
                    if (!engine::ReadValue(value, name, error)) return false;
                    art.RequestSortingLayer(std::move(name));
                    return true;
                })
        .Setter("sortingOrder", &MechanismArt::SetSortingOrder)
        .Field("flipX", static_cast<bool MechanismArt::*>(&engine::SpriteRenderer::flipX));
}

void MechanismArt::Awake() {
    auto found = Kinds().find(kind);
    if (found == Kinds().end()) {
        // Shared by all components, so a misspelt kind is logged once, with the name of the first
        // object that used it.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(kind).second)
            engine::Log::Warning("MechanismArt on '" + gameObject().name() + "': no picture of kind '" +
                                 kind + "'");
        return;
    }
    // Place may run before Awake, and its size and pivot must win over the defaults.
    if (placed_) return;
    pivot_ = found->second.pivot;
    SetSize(artSize);
}

void MechanismArt::Start() {
    // Painting waits until Start so that a Place call made after Awake sets the final size first,
    // and no unused picture is painted.
    Paint();
}

void MechanismArt::Place(Vector2 size, Vector2 pivot) {
    // Set even when Awake has already run. Before Start the values are just kept for Paint; after
    // it the picture is replaced at once.
    placed_ = true;
    pivot_ = pivot;
    SetSize(size);
    if (started()) Paint();
}

void MechanismArt::Paint() {
    auto found = Kinds().find(kind);
    if (found == Kinds().end()) return;
    const Kind& k = found->second;
    // The world is looked up at this moment, so a component that is already painted keeps its look
    // until it paints again.
    SetSprite(SpriteFor(kind, k, size(), pivot_));
    // A tiled kind repeats its small picture over size(), while the others were painted at exactly
    // that size.
    drawMode = k.tile.x > 0 ? engine::SpriteDrawMode::Tiled : engine::SpriteDrawMode::Simple;
}

void FitRail(engine::GameObject& element, float fromY, float toY) {
    auto* rail = element.GetComponent<MechanismArt>();
    if (!rail || rail->kind != "rail") return;
    constexpr float SPARE = 0.45f;
    // The spare length lets the rail reach past both ends of the travel, and min and max accept
    // the ends in either order. It also keeps `length` at 0.9 or more, so the division below
    // cannot be by zero.
    const float low = std::min(fromY, toY) - SPARE, high = std::max(fromY, toY) + SPARE;
    const float length = high - low, here = element.transform().position().y;
    // The pivot is the element's own height along the rail, so the rail covers the span without
    // the element moving. For a travel from 1 to 3 with the element at 1, low is 0.55, length 2.9
    // and the pivot about 0.155. The clamp holds it in 0..1 when the element stands outside the
    // span.
    rail->Place({rail->artSize.x, length}, {0.5f, std::clamp((here - low) / length, 0.0f, 1.0f)});
}

void FitTrack(engine::GameObject& element, Vector2 a, Vector2 b) {
    engine::GameObject* child = element.FindChild("Track");
    auto* track = child ? child->GetComponent<MechanismArt>() : nullptr;
    if (!track) return;
    constexpr float SPARE = 0.3f;
    const Vector2 d = b - a;
    // Spare length is added at both ends: from (0, 0) to (4, 0) the track is 4.6 long and centred
    // on (2, 0).
    const float length = d.Length() + 2 * SPARE;
    const Vector2 mid = (a + b) * 0.5f;
    const engine::Vector3 at = child->transform().position();
    // The child moves to the middle of the path to suit the centred pivot, and it keeps its own z
    // so that its depth does not change.
    child->transform().SetPosition({mid.x, mid.y, at.z});
    // The picture lies along x, so a path that is more vertical than horizontal turns it a
    // quarter; an equal split stays horizontal.
    child->transform().SetRotation(std::fabs(d.y) > std::fabs(d.x) ? 90.0f : 0.0f);
    track->Place({length, track->artSize.y}, {0.5f, 0.5f});
}

}  // namespace game

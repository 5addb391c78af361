/*
 * Draws coins, hearts, magnets and sparkles from shapes sized as fractions of a radius `r`, so one
 * painter serves small and large pictures. AddSprites runs the painters on canvases of its own,
 * adds shadows and panels, and hands the images to the library. Painting order matters, as later
 * shapes cover earlier ones. Free-form shapes are functions that are negative inside and positive
 * outside, where max intersects two shapes and min joins them.
 */
#include "game/economy/EconomyArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

const Color GOLD_RIM_TOP = Hex(0xffcf45), GOLD_RIM_BOTTOM = Hex(0xd4850b), GOLD_EDGE = Hex(0x6e4606);
const Color GOLD_FACE_TOP = Hex(0xffe98f), GOLD_FACE_BOTTOM = Hex(0xffb628), GOLD_RING = Hex(0xc17d0c);
const Color STAR = Hex(0xffc935), STAR_LIGHT = Hex(0xfff6c9), STAR_SHADE = Hex(0xb8720a);
const Color HEART_RED = Hex(0xf0384d), HEART_LIGHT = Hex(0xff7a86), HEART_DARK = Hex(0x9c1026);
const Color MAGNET_RED = Hex(0xe8353b), MAGNET_DARK = Hex(0x8e1419), STEEL = Hex(0xe4eaf0),
            STEEL_DARK = Hex(0x7d8894);
const Color PANEL_TOP{0.15f, 0.2f, 0.35f, 0.8f}, PANEL_BOTTOM{0.1f, 0.13f, 0.25f, 0.8f};
const Color SHADOW{0.05f, 0.08f, 0.16f, 0.35f};

// Walks round the centre, switching between `outer` and `inner`, which gives 2 x `points` corners.
// Five points make ten corners 36 degrees apart; `turn` is in radians and turns the star clockwise
// on screen.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points, float turn) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        float a = turn + PI * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        // Screen y runs down: the first point is straight up.
        out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return out;
}

std::vector<Vector2> HeartPoints(Vector2 c, float scale) {
    std::vector<Vector2> points;
    const int STEPS = 96;
    for (int i = 0; i < STEPS; ++i) {
        float t = 2.0f * PI * static_cast<float>(i) / STEPS;
        float s = std::sin(t);
        float x = 16 * s * s * s;
        // In curve units x runs from -16 to 16 and y from about 12 at the lobes down to -17 at the
        // tip, so the heart hangs lower than its centre. The minus below turns it upright for a y
        // that runs down.
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({c.x + x * scale, c.y - y * scale});
    }
    return points;
}

void Add(engine::SpriteLibrary& sprites, const char* name, ArtCanvas& art) {
    sprites.Add(name, engine::Sprite::Create(art.TakeImage(), name));
}

}  // namespace

void EconomyArt::PaintSparkle(ArtCanvas& canvas, Vector2 c, float r, Color color) {
    // A twinkle that has shrunk to half a pixel or less is left out.
    if (r <= 0.5f) return;
    canvas.Circle(c, r * 0.42f, ShapeStyle::Flat({color.r, color.g, color.b, color.a * 0.3f}));
    // The waist between neighbouring tips lies at 0.2 r on both axes, which pulls the sides in and
    // makes the points slender.
    const float w = r * 0.2f;
    canvas.Polygon({{c.x, c.y - r},
                    {c.x + w, c.y - w},
                    {c.x + r, c.y},
                    {c.x + w, c.y + w},
                    {c.x, c.y + r},
                    {c.x - w, c.y + w},
                    {c.x - r, c.y},
                    {c.x - w, c.y - w}},
                   ShapeStyle::Flat(color));
}

void EconomyArt::PaintCoin(ArtCanvas& canvas, Vector2 c, float r, float shine, float sparkle) {
    // A faint light halo lifts the coin off grey steel as well as green grass and blue sky.
    canvas.Circle(c, r * 1.13f, ShapeStyle::Flat({1, 0.97f, 0.82f, 0.3f}));
    // The floor of 1.5 keeps the outline visible on small coins: 0.09 r drops below it when r is
    // under about 16.7.
    canvas.Circle(c, r, {GOLD_RIM_TOP, true, GOLD_RIM_BOTTOM, GOLD_EDGE, std::max(1.5f, r * 0.09f)});
    // The milled edge: short darker ticks round the rim.
    const int TICKS = 24;
    for (int i = 0; i < TICKS; ++i) {
        float a = 2 * PI * static_cast<float>(i) / TICKS;
        Vector2 d{std::cos(a), std::sin(a)};
        // From 0.8 r to 0.88 r, the ticks sit between the face, which ends at 0.74 r, and the
        // outline of the rim.
        canvas.Line(c + d * (r * 0.8f), c + d * (r * 0.88f), std::max(1.0f, r * 0.05f), Hex(0xe0991a, 0.8f));
    }
    canvas.Circle(c, r * 0.74f,
                  {GOLD_FACE_TOP, true, GOLD_FACE_BOTTOM, GOLD_RING, std::max(1.0f, r * 0.05f)});
    // The star stands out of the face: it casts a shadow to the lower right and catches the light at
    // its top.
    const float outer = r * 0.48f, inner = r * 0.21f;
    // Drawn before the star, so that only the part shifted to the lower right stays visible.
    canvas.Polygon(StarPoints(c + Vector2{r * 0.05f, r * 0.06f}, outer, inner, 5, 0),
                   ShapeStyle::Flat({STAR_SHADE.r, STAR_SHADE.g, STAR_SHADE.b, 0.85f}));
    canvas.Polygon(StarPoints(c, outer, inner, 5, 0),
                   {STAR_LIGHT, true, STAR, GOLD_RING, std::max(1.0f, r * 0.035f)});
    if (shine >= 0) {
        // A slanted band of light crossing the face, as if the coin turned in the light.
        const Vector2 n{0.87f, -0.5f};
        // `at` is the band's distance from the centre along `n`: -1.3 r at shine 0, 0 at 0.5 and
        // 1.3 r at 1. With a half width of 0.16 r, the main band is wholly off the face at both
        // ends of the sweep.
        const float at = (shine * 2.6f - 1.3f) * r, half = r * 0.16f;
        auto band = [&](Vector2 p, float offset, float width) {
            Vector2 d = p - c;
            // Keeps the light within 0.93 r, so it does not spill over the coin's edge.
            float disk = std::hypot(d.x, d.y) - r * 0.93f;
            // `n` is close to unit length, so the dot product is a distance in pixels and `width`
            // really is half the band's thickness.
            float across = std::fabs(d.x * n.x + d.y * n.y - (at + offset)) - width;
            return std::max(disk, across);
        };
        canvas.Shape([&](Vector2 p) { return band(p, 0, half); }, c - Vector2{r, r}, c + Vector2{r, r},
                     ShapeStyle::Flat({1, 1, 0.95f, 0.55f}));
        // A second, thinner streak runs 0.36 r further along `n`, cut to the same disk.
        canvas.Shape([&](Vector2 p) { return band(p, r * 0.36f, half * 0.35f); }, c - Vector2{r, r},
                     c + Vector2{r, r}, ShapeStyle::Flat({1, 1, 0.95f, 0.4f}));
    }
    if (sparkle > 0)
        PaintSparkle(canvas, c + Vector2{r * 0.62f, -r * 0.62f}, r * 0.55f * sparkle, {1, 1, 0.92f, 1});
}

void EconomyArt::PaintHeart(ArtCanvas& canvas, Vector2 c, float r) {
    // The curve is 16 units wide on either side, so this makes the half width equal to `r`. For r
    // = 52 the scale is 3.25 and the tip lies 17 x 3.25 = 55.25 below the centre.
    const float scale = r / 16.0f;
    canvas.Polygon(HeartPoints(c, scale),
                   {HEART_LIGHT, true, HEART_RED, HEART_DARK, std::max(1.5f, r * 0.1f)});
    canvas.Ellipse(c + Vector2{-r * 0.42f, -r * 0.42f}, {r * 0.24f, r * 0.15f},
                   ShapeStyle::Flat({1, 1, 1, 0.6f}));
}

void EconomyArt::PaintMagnet(ArtCanvas& canvas, Vector2 c, float r) {
    // A U of thick red bar: a half ring at the bottom and two legs up to steel tips.
    const float radius = r * 0.55f, bar = r * 0.42f, legTop = c.y - r * 0.55f, bend = c.y + r * 0.15f;
    const float edge = std::max(1.5f, r * 0.07f);
    // Builds the U's outline function, thickened by `grow` on both sides of the bar. The inner
    // lambda captures by value because `grow` is gone once the outer call returns.
    auto shape = [&](float grow) {
        return [=](Vector2 p) {
            float dx = p.x - c.x, dy = p.y - bend;
            // The ring counts only below the bend; the huge value above it takes the upper half
            // out of the min, leaving the U open.
            float ring = dy > 0 ? std::fabs(std::hypot(dx, dy) - radius) - bar / 2 - grow : 1e9f;
            float legs = std::min(std::fabs(dx + radius), std::fabs(dx - radius)) - bar / 2 - grow;
            // Negative between the leg tops and the bend. It ignores `grow`, so the dark edge does
            // not reach above the legs, where the steel tips cover the cut.
            float legSpan = std::max(legTop - p.y, p.y - bend);
            return std::min(ring, std::max(legs, legSpan));
        };
    };
    // The box must contain the whole dark shape: its lowest point is 0.15 r + 0.55 r + 0.21 r =
    // 0.91 r below the centre, plus `edge`.
    Vector2 lo = c - Vector2{r * 1.2f, r * 1.2f}, hi = c + Vector2{r * 1.2f, r * 1.2f};
    // The grown dark shape goes first; the red one on top leaves a rim `edge` wide.
    canvas.Shape(shape(edge), lo, hi, ShapeStyle::Flat(MAGNET_DARK));
    canvas.Shape(shape(0), lo, hi, ShapeStyle::Gradient(Hex(0xff6a5e), MAGNET_RED));
    for (float side : {-1.0f, 1.0f}) {
        float x = c.x + side * radius;
        canvas.RoundedBox({x, legTop - r * 0.08f}, {bar + edge * 2, r * 0.36f}, r * 0.06f,
                          {STEEL, true, STEEL_DARK, Hex(0x3d454f), edge});
        canvas.Line({x - bar * 0.28f, legTop + r * 0.2f}, {x - bar * 0.28f, bend}, std::max(1.0f, r * 0.07f),
                    Hex(0xffb0a6, 0.8f));
    }
}

void EconomyArt::AddSprites(engine::SpriteLibrary& sprites) {
    // The coin stands for the whole set: if it is there, nothing below is drawn, including any
    // picture added here later.
    if (sprites.Find(COIN)) return;
    {
        ArtCanvas art(128, 128);
        art.Circle({64, 70}, 54, ShapeStyle::Flat(SHADOW));
        // The halo reaches 52 x 1.13 = 58.8 pixels, so its top is at about 62 - 58.8 = 3.2 and
        // stays on the canvas.
        PaintCoin(art, {64, 62}, 52, 0.32f, 0);
        Add(sprites, COIN, art);
    }
    {
        ArtCanvas art(128, 120);
        PaintHeart(art, {64, 58}, 52);
        Add(sprites, HEART, art);
    }
    {
        ArtCanvas art(128, 128);
        PaintMagnet(art, {64, 66}, 54);
        Add(sprites, MAGNET, art);
    }
    {
        ArtCanvas art(340, 120);
        art.RoundedBox({170, 66}, {332, 108}, 54, ShapeStyle::Flat(SHADOW));
        art.RoundedBox({170, 60}, {332, 108}, 54, ShapeStyle::Gradient(PANEL_TOP, PANEL_BOTTOM));
        // The gold border as a ring of its own: under a see-through fill an outline would tint it.
        const Vector2 c{170, 60}, half{166, 54};
        art.Shape(
            [&](Vector2 p) {
                // Distance to a rounded box with corner radius 54. As half the height is also 54,
                // the ends are full half circles.
                float dx = std::fabs(p.x - c.x) - half.x + 54, dy = std::fabs(p.y - c.y) - half.y + 54;
                float box = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) +
                            std::min(std::max(dx, dy), 0.0f) - 54;
                // Turns the solid box into a 5 pixel ring just inside its edge, where `box` lies
                // from -5 to 0. At (170, 8) `box` is 52 - 54 = -2, giving |0.5| - 2.5 = -2, inside
                // the ring; at the middle it is -54, giving 49, outside.
                return std::fabs(box + 2.5f) - 2.5f;
            },
            {0, 0}, {340, 120}, ShapeStyle::Flat(Hex(0xffcf45)));
        Add(sprites, PILL, art);
    }
    {
        ArtCanvas art(300, 92);
        art.RoundedBox({150, 50}, {292, 80}, 40, ShapeStyle::Flat(SHADOW));
        art.RoundedBox({150, 45}, {292, 80}, 40, ShapeStyle::Gradient(PANEL_TOP, PANEL_BOTTOM));
        Add(sprites, COUNTER, art);
    }
    {
        // The magnet badge: a round steel-blue token with a gold ring, the magnet on it.
        ArtCanvas art(128, 128);
        art.Circle({64, 70}, 58, ShapeStyle::Flat(SHADOW));
        art.Circle({64, 64}, 58, {Hex(0x5a8fd8), true, Hex(0x2d5aa8), Hex(0xffcf45), 6});
        art.Ellipse({64, 36}, {36, 16}, ShapeStyle::Flat({1, 1, 1, 0.22f}));
        PaintMagnet(art, {64, 68}, 36);
        Add(sprites, BADGE, art);
    }
}

}  // namespace game

/*
 * Paints the square, follower and bomb enemies in code, with the blast as a picture of its own. A
 * pose is reduced to a Kind, a Mode, a Palette and a phase n from 0 to 1; MotionAt turns the phase
 * into squash, offset and alpha, and a Pen carries these to the painting functions, which draw
 * from back to front. Body and face are separate art, except that a dying enemy's face is painted
 * with its body. The art getters share their results through weak pointers, so a picture lives
 * only while somebody holds it.
 */
#include "game/enemy/look/EnemyLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/ball/look/BallLook.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

using Motion = EnemyLook::Motion;
using Kind = EnemyLook::Kind;
using Mode = EnemyLook::Mode;

// One full turn. A sine of n times a whole number of turns ends where it began, so a looping
// animation does not jump when n wraps.
constexpr float TAU = 2 * engine::PI;
constexpr Color INK{0.13f, 0.1f, 0.1f, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{0.86f, 0.16f, 0.1f, 1};

// A skin's colours: the body from top to bottom, its outline, and three colours of detail.
struct Palette {
    Color fill, fillBottom, outline, accent, accent2, accent3, lid;
};

// A missing key and a skin that is not an object both give the fallback, so a skin needs to name
// only the colours it changes.
Color StyleColor(const nlohmann::json& skin, const char* key, Color fallback) {
    if (!skin.is_object() || !skin.contains(key)) return fallback;
    return BallLook::ParseColor(skin[key], fallback);
}

Palette PaletteOf(const engine::FigurePose& pose) {
    // An empty record that outlives the call gives skin something to point at, so missing data or
    // an unknown skin name goes through the same lookups and takes their fallbacks.
    static const nlohmann::json none;
    const nlohmann::json* skin = &none;
    if (pose.data && pose.data->style.is_object()) {
        const std::string name(pose.skin);
        if (pose.data->style.contains(name)) skin = &pose.data->style[name];
    }
    Palette p;
    p.fill = StyleColor(*skin, "fill", {0.5f, 0.65f, 0.3f, 1});
    p.fillBottom = StyleColor(*skin, "fillBottom", {0.38f, 0.52f, 0.22f, 1});
    p.outline = StyleColor(*skin, "outline", {0.22f, 0.17f, 0.1f, 1});
    p.accent = StyleColor(*skin, "accent", {0.35f, 0.47f, 0.2f, 1});
    p.accent2 = StyleColor(*skin, "accent2", {0.62f, 0.8f, 0.35f, 1});
    p.accent3 = StyleColor(*skin, "accent3", {0.47f, 0.33f, 0.2f, 1});
    // The lid of the drowsy eye follows the lower body colour unless the skin names its own, so
    // this has to come after fillBottom is set.
    p.lid = StyleColor(*skin, "lid", p.fillBottom);
    return p;
}

// Multiplies the colour's own alpha instead of replacing it, so a half-clear colour stays half as
// strong while the body fades.
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * engine::Clamp01(a)};
}

// Quick at first and slow at the end: halfway through the time, 0.5 gives 0.75.
float EaseOut(float t) {
    t = engine::Clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

// Distance to a box of half size `half` turned by `degrees` about `center`.
float BoxDistance(Vector2 p, Vector2 center, Vector2 half, float degrees) {
    // Turning the point back by the box's angle lets the rest treat the box as upright.
    Vector2 q = engine::Rotate(p - center, -degrees);
    float dx = std::abs(q.x) - half.x, dy = std::abs(q.y) - half.y;
    float outside = Vector2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.Length();
    // Negative inside, positive outside. For a half size of {1, 1}, the point {4, 5} is 3 and 4
    // past the sides and gives 5, while {0.5, 0} gives -0.5, the depth below the nearest side.
    return outside + std::min(std::max(dx, dy), 0.0f);
}

// Draws in world units on a canvas whose centre is the enemy's centre, y up; shapes of the body are
// squashed about the body's bottom.
struct Pen {
    ArtCanvas& canvas;
    float ppu;
    Motion motion;
    float halfHeight;

    // World y goes up and pixel y goes down, hence the minus. On a canvas of 100 by 100 at 50
    // pixels per unit, {0.5, 0.5} lands at {75, 25}.
    Vector2 Pixel(Vector2 u) const {
        return {canvas.width() * 0.5f + u.x * ppu, canvas.height() * 0.5f - u.y * ppu};
    }
    // A point of the unsquashed body, moved as the body is squashed.
    Vector2 Body(Vector2 u) const {
        // Height is scaled from the bottom edge, so a squashed body stays on the ground. With a
        // half height of 0.42 and a y squash of 0.5, the top moves from 0.42 to 0 and the bottom
        // stays at -0.42.
        return Vector2{u.x * motion.squash.x, -halfHeight + (u.y + halfHeight) * motion.squash.y} +
               motion.offset;
    }
    Vector2 BodySize(Vector2 size) const { return {size.x * motion.squash.x, size.y * motion.squash.y}; }

    // This and the drawing methods below only convert units. A shape that should follow the body
    // must have its points passed through Body, and its size through BodySize, by the caller.
    void Circle(Vector2 c, float r, const ShapeStyle& s) const { canvas.Circle(Pixel(c), r * ppu, s); }
    void Ellipse(Vector2 c, Vector2 radii, const ShapeStyle& s) const {
        canvas.Ellipse(Pixel(c), radii * ppu, s);
    }
    void Box(Vector2 c, Vector2 size, float corner, const ShapeStyle& s) const {
        canvas.RoundedBox(Pixel(c), size * ppu, corner * ppu, s);
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) const {
        canvas.Line(Pixel(a), Pixel(b), width * ppu, color);
    }
    void Polygon(const std::vector<Vector2>& points, const ShapeStyle& s) const {
        std::vector<Vector2> px;
        px.reserve(points.size());
        for (Vector2 p : points) px.push_back(Pixel(p));
        canvas.Polygon(px, s);
    }
    // A shape given by a distance in world units over points in world units.
    void Shape(const std::function<float(Vector2)>& distance, Vector2 lo, Vector2 hi,
               const ShapeStyle& s) const {
        // The lambda borrows this Pen and the distance function, so it may be used only while the
        // call to canvas.Shape lasts.
        const Pen* self = this;
        canvas.Shape(
            [self, &distance](Vector2 px) {
                // The reverse of Pixel: the canvas asks in pixels, the distance function answers
                // in world units, and the answer is scaled back to pixels.
                Vector2 u{(px.x - self->canvas.width() * 0.5f) / self->ppu,
                          (self->canvas.height() * 0.5f - px.y) / self->ppu};
                return distance(u) * self->ppu;
            },
            Pixel({lo.x, hi.y}), Pixel({hi.x, lo.y}), s);
    }
};

// A pose without a duration stays at phase 0, and time past the end holds at 1.
float ModeTime(const engine::FigurePose& pose) {
    return pose.duration > 0 ? engine::Clamp01(pose.time / pose.duration) : 0.0f;
}

// An almond-shaped leaf from `base` pointing along `degrees`.
std::vector<Vector2> Leaf(Vector2 base, float length, float width, float degrees) {
    std::vector<Vector2> points;
    const int n = 10;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n;
        points.push_back(base + engine::Rotate({t * length, std::sin(t * engine::PI) * width}, degrees));
    }
    // The way back along the lower edge skips both ends, which the first loop has already added.
    // That makes 11 points out and 9 back, 20 in all with none doubled.
    for (int i = n - 1; i > 0; --i) {
        float t = float(i) / n;
        points.push_back(base + engine::Rotate({t * length, -std::sin(t * engine::PI) * width}, degrees));
    }
    return points;
}

Palette Angered(Palette p, float n) {
    // Flushed red all over, throbbing.
    float heat = 0.82f + 0.14f * std::sin(n * TAU * 2);
    // heat swings between 0.68 and 0.96, twice in a run, so a trace of the skin's own colour
    // stays. The palette is a copy, so the caller's colours are untouched.
    p.fill = engine::Lerp(p.fill, {1, 0.32f, 0.22f, 1}, heat);
    p.fillBottom = engine::Lerp(p.fillBottom, RED, heat);
    p.outline = engine::Lerp(p.outline, {0.42f, 0.05f, 0.03f, 1}, heat);
    p.accent = engine::Lerp(p.accent, {0.75f, 0.12f, 0.08f, 1}, heat * 0.6f);
    return p;
}

// Crossed eyes, a small wobbly mouth and stars circling over the squashed body.
void PaintDeadFace(const Pen& pen, Kind kind, float n) {
    // Any mode would do here, since only the pupil size depends on it and crossed eyes have no
    // pupils.
    EnemyLook::Eyes eyes = EnemyLook::EyesOf(kind, Mode::Move);
    const float w = 0.035f;
    for (Vector2 eye : {eyes.left, eyes.right}) {
        Vector2 c = pen.Body(eye);
        // The crosses flatten with the body but keep their width, so they stay readable on the
        // squashed shape.
        float rx = eyes.radii.x * 0.8f, ry = eyes.radii.y * 0.8f * pen.motion.squash.y;
        Color ink = Alpha(INK, pen.motion.alpha);
        pen.Line(c + Vector2{-rx, -ry}, c + Vector2{rx, ry}, w, ink);
        pen.Line(c + Vector2{-rx, ry}, c + Vector2{rx, -ry}, w, ink);
    }
    Vector2 mouth = pen.Body({0, eyes.left.y - eyes.radii.y - 0.1f});
    pen.Ellipse(mouth, {0.06f, 0.035f}, ShapeStyle::Flat(Alpha({0.35f, 0.08f, 0.08f, 1}, pen.motion.alpha)));
    // Measured from the squashed top, so the stars sink with the body. A round enemy flattened to
    // 0.38 has its top at about -0.10, which puts the ring at about 0.04.
    const float top = pen.Body({0, EnemyLook::HalfHeight(kind)}).y + 0.14f;
    for (int i = 0; i < 3; ++i) {
        // The stars sit a third of a turn apart and make one and a half turns in a run. The wide,
        // low ellipse makes the ring look as if seen from the side.
        float a = n * TAU * 1.5f + i * TAU / 3;
        Vector2 c{std::cos(a) * 0.32f, top + std::sin(a) * 0.07f};
        float s = 0.06f;
        std::vector<Vector2> star;
        // Ten corners 36 degrees apart, alternately far and near, starting straight up, make a
        // star of five points.
        for (int k = 0; k < 10; ++k) {
            float r = k % 2 == 0 ? s : s * 0.45f;
            float b = engine::PI / 2 + k * engine::PI / 5;
            star.push_back(c + Vector2{std::cos(b) * r, std::sin(b) * r});
        }
        pen.Polygon(star, ShapeStyle::Flat(Alpha({1, 0.85f, 0.3f, 1}, pen.motion.alpha)));
    }
}

void PaintSquare(const Pen& pen, const Palette& p, bool factory, Mode mode, float n) {
    const float a = pen.motion.alpha;
    Vector2 c = pen.Body({0, 0});
    // Twice the square's half height of 0.49, so the painted edge meets the bottom that Body
    // squashes about. Change the two together.
    Vector2 size = pen.BodySize({0.98f, 0.98f});
    ShapeStyle body{Alpha(p.fill, a), true, Alpha(p.fillBottom, a), Alpha(p.outline, a), 0.05f * pen.ppu};
    pen.Box(c, size, 0.15f, body);
    if (factory) {
        pen.Box(c, pen.BodySize({0.66f, 0.66f}), 0.06f,
                ShapeStyle::Outlined(Alpha(p.accent, a), Alpha(p.outline, a * 0.8f), 0.025f * pen.ppu));
        // A warning band with dark stripes along the bottom edge.
        Vector2 band = pen.Body({0, -0.36f});
        // A half size, because BoxDistance measures from the centre, while Pen's Box takes full
        // sizes.
        Vector2 bandHalf = pen.BodySize({0.41f, 0.055f});
        pen.Shape([=](Vector2 q) { return BoxDistance(q, band, bandHalf, 0); },
                  band - bandHalf - Vector2{0.02f, 0.02f}, band + bandHalf + Vector2{0.02f, 0.02f},
                  ShapeStyle::Flat(Alpha(p.accent2, a)));
        // Seven stripes, 0.12 apart, from -0.36 to 0.36 before the squash.
        for (int i = -3; i <= 3; ++i) {
            Vector2 sc = band + Vector2{i * 0.12f * pen.motion.squash.x, 0};
            pen.Shape(
                [=](Vector2 q) {
                    // The larger of two distances is negative only where both are, so a slanted
                    // stripe shows only where it overlaps the band.
                    return std::max(BoxDistance(q, sc, {0.025f, 0.12f}, -35),
                                    BoxDistance(q, band, bandHalf, 0));
                },
                band - bandHalf, band + bandHalf, ShapeStyle::Flat(Alpha(p.accent3, a)));
        }
        for (float x : {-0.38f, 0.38f})
            for (float y : {-0.38f, 0.38f})
                pen.Circle(pen.Body({x, y}), 0.04f,
                           ShapeStyle::Outlined(Alpha({0.85f, 0.87f, 0.9f, 1}, a), Alpha(p.outline, a),
                                                0.015f * pen.ppu));
    } else {
        // Moss on a stone: a lighter cap, darker speckles and a sprout on top.
        pen.Box(pen.Body({0, 0.33f}), pen.BodySize({0.84f, 0.2f}), 0.1f,
                ShapeStyle::Flat(Alpha(p.accent2, a * 0.55f)));
        const Vector2 specks[] = {
            {-0.28f, -0.12f}, {0.22f, -0.25f}, {0.3f, 0.08f}, {-0.12f, -0.32f}, {-0.33f, 0.15f}};
        const float sizes[] = {0.05f, 0.04f, 0.035f, 0.03f, 0.028f};
        for (int i = 0; i < 5; ++i)
            pen.Circle(pen.Body(specks[i]), sizes[i], ShapeStyle::Flat(Alpha(p.accent, a * 0.9f)));
        // The sprout swings by 8 degrees while rolling and by 3 otherwise. Stem and leaves share
        // the angle, and the leaves grow from the swung tip, so they stay joined.
        float sway = mode == Mode::Move ? 8 * std::sin(n * TAU) : 3 * std::sin(n * TAU);
        Vector2 stem = pen.Body({0.02f, 0.49f});
        Vector2 tip = stem + engine::Rotate({0, 0.13f}, sway);
        pen.Line(stem, tip, 0.03f, Alpha(p.accent3, a));
        pen.Polygon(Leaf(tip, 0.17f, 0.055f, 20 + sway), ShapeStyle::Flat(Alpha(p.accent2, a)));
        pen.Polygon(Leaf(tip, 0.13f, 0.045f, 150 + sway), ShapeStyle::Flat(Alpha(p.accent, a)));
    }
}

void PaintFollow(const Pen& pen, const Palette& p, bool factory, Mode mode, float n) {
    const float a = pen.motion.alpha;
    const float r = EnemyLook::HalfHeight(Kind::Follow);
    // Feet first, so the body overlaps them.
    for (int side : {-1, 1}) {
        // Only the upper half of the sine lifts a foot, and the feet are half a turn apart, so
        // they step in turn. At n = 0.25 the left foot is 0.06 up and the right one is down.
        float lift =
            mode == Mode::Move ? std::max(0.0f, std::sin(n * TAU + (side > 0 ? engine::PI : 0))) * 0.06f : 0;
        // Set straight from the bottom edge, without Body, so squashing spreads the feet sideways
        // but does not change their height.
        Vector2 foot{side * 0.17f * pen.motion.squash.x, -r + 0.03f + lift};
        pen.Ellipse(foot + pen.motion.offset, {0.11f, 0.06f},
                    ShapeStyle::Outlined(Alpha(p.accent3, a), Alpha(p.outline, a), 0.02f * pen.ppu));
    }
    ShapeStyle body{Alpha(p.fill, a), true, Alpha(p.fillBottom, a), Alpha(p.outline, a), 0.045f * pen.ppu};
    pen.Ellipse(pen.Body({0, 0}), pen.BodySize({r, r}), body);
    pen.Ellipse(pen.Body({0, -0.14f}), pen.BodySize({0.25f, 0.18f}),
                ShapeStyle::Flat(Alpha(p.accent2, a * 0.8f)));
    pen.Ellipse(pen.Body({-0.17f, 0.2f}), pen.BodySize({0.08f, 0.05f}),
                ShapeStyle::Flat(Alpha(WHITE, a * 0.45f)));
    Vector2 top = pen.Body({0, r - 0.02f});
    if (factory) {
        Vector2 tip = top + Vector2{0.05f, 0.17f};
        pen.Line(top, tip, 0.03f, Alpha(p.accent3, a));
        // The lamp on the antenna blinks twice in each run while moving, and keeps a steady faint
        // glow otherwise.
        float glow = mode == Mode::Move ? 0.5f + 0.5f * std::sin(n * TAU * 2) : 0.2f;
        pen.Circle(tip, 0.07f, ShapeStyle::Flat(Alpha(p.accent, 0.35f * glow * a)));
        pen.Circle(tip, 0.045f,
                   ShapeStyle::Outlined(Alpha(p.accent, a), Alpha(p.outline, a), 0.015f * pen.ppu));
        for (int side : {-1, 1})
            pen.Circle(pen.Body({side * 0.3f, -0.02f}), 0.028f,
                       ShapeStyle::Flat(Alpha({0.78f, 0.8f, 0.84f, 1}, a)));
    } else {
        float sway = 10 * std::sin(n * TAU);
        pen.Line(top, top + engine::Rotate({0, 0.08f}, sway), 0.025f, Alpha(p.accent3, a));
        // The leaf starts at 0.07 along a stalk of 0.08, so the two overlap and no gap opens as
        // they sway.
        pen.Polygon(Leaf(top + engine::Rotate({0, 0.07f}, sway), 0.2f, 0.065f, 35 + sway),
                    ShapeStyle::Outlined(Alpha(p.accent2, a), Alpha(p.outline, a * 0.7f), 0.012f * pen.ppu));
        for (int side : {-1, 1})
            pen.Ellipse(pen.Body({side * 0.25f, -0.04f}), {0.06f, 0.035f},
                        ShapeStyle::Flat(Alpha({1, 0.55f, 0.5f, 1}, a * 0.45f)));
    }
}

void PaintFuseSpark(const Pen& pen, Vector2 tip, Mode mode, float n) {
    if (mode == Mode::Angry) {
        // A crackling star of sparks that changes every frame.
        for (int i = 0; i < 9; ++i) {
            // The jitter comes from sines of the spark's index and the phase, not from random
            // numbers, so the same pose gives the same picture.
            float ang = i * TAU / 9 + n * 7.3f + std::sin(i * 2.1f + n * 31) * 0.4f;
            float len = 0.16f + 0.1f * std::abs(std::sin(i * 1.7f + n * 23));
            Vector2 d{std::cos(ang), std::sin(ang)};
            pen.Line(tip + d * 0.03f, tip + d * len, 0.018f,
                     i % 2 ? Color{1, 0.92f, 0.45f, 1} : Color{1, 0.55f, 0.1f, 1});
        }
        pen.Circle(tip, 0.11f, ShapeStyle::Flat({1, 0.6f, 0.1f, 0.35f}));
        pen.Circle(tip, 0.055f, ShapeStyle::Flat({1, 0.95f, 0.7f, 1}));
    } else if (mode == Mode::Move) {
        // Swings between 0.4 and 1, so the glow's radius goes from 0.02 to 0.05 around a core of
        // fixed size.
        float flicker = 0.7f + 0.3f * std::sin(n * TAU * 3);
        pen.Circle(tip, 0.05f * flicker, ShapeStyle::Flat({1, 0.55f, 0.1f, 0.5f}));
        pen.Circle(tip, 0.025f, ShapeStyle::Flat({1, 0.85f, 0.4f, 1}));
    } else {
        pen.Circle(tip, 0.022f, ShapeStyle::Flat({0.45f, 0.18f, 0.08f, pen.motion.alpha}));
    }
}

void PaintBomb(const Pen& pen, const Palette& p, bool factory, Mode mode, float n) {
    const float a = pen.motion.alpha;
    const float r = EnemyLook::HalfHeight(Kind::Bomb);
    Vector2 c = pen.Body({0, 0});
    Vector2 radii = pen.BodySize({r, r});
    // The fuse comes out of the cap and curls to one side.
    Vector2 cap = pen.Body({0.02f, r + 0.02f});
    Vector2 prev = cap;
    Vector2 tip = cap;
    // Only rage burns the fuse, and at n = 1 it has used up 35 percent of it.
    float burnt = mode == Mode::Angry ? 0.35f * n : 0.0f;
    for (int i = 1; i <= 8; ++i) {
        // Shortens the stretch of curve that is drawn, not its shape, so the tip creeps back along
        // the same path. At full burn the last step ends at t = 0.65.
        float t = float(i) / 8 * (1 - burnt);
        Vector2 q = cap + Vector2{0.24f * t + 0.06f * std::sin(t * 5), 0.3f * t - 0.12f * t * t};
        pen.Line(prev, q, 0.05f,
                 Alpha(factory ? Color{0.3f, 0.3f, 0.33f, 1} : Color{0.6f, 0.44f, 0.26f, 1}, a));
        prev = tip = q;
    }
    // Painted after the fuse to hide its root, and before the body so that the body covers the
    // cap's lower edge.
    pen.Box(cap, pen.BodySize({0.2f, 0.12f}), 0.03f,
            ShapeStyle::Outlined(Alpha(p.accent, a), Alpha(p.outline, a), 0.02f * pen.ppu));
    ShapeStyle body{Alpha(p.fill, a), true, Alpha(p.fillBottom, a), Alpha(p.outline, a), 0.045f * pen.ppu};
    pen.Ellipse(c, radii, body);
    if (factory) {
        // A warning band round the middle, with dark stripes, held inside the body.
        auto inside = [=](Vector2 q) {
            // Scales the ellipse to a unit circle and takes the smaller radius as the unit of
            // distance, which is exact only for a circle but good enough to clip with. The added
            // 0.04 pulls the limit inwards, clear of the outline.
            Vector2 d{(q.x - c.x) / radii.x, (q.y - c.y) / radii.y};
            return (d.Length() - 1) * std::min(radii.x, radii.y) + 0.04f;
        };
        // As wide as the whole body, though a circle of 0.42 reaches only about 0.30 to each side
        // at this height; the inside test trims the ends.
        Vector2 half{r, 0.06f * pen.motion.squash.y};
        Vector2 band = pen.Body({0, -0.29f});
        pen.Shape([=](Vector2 q) { return std::max(inside(q), BoxDistance(q, band, half, 0)); }, band - half,
                  band + half, ShapeStyle::Flat(Alpha(p.accent2, a)));
        for (int i = -3; i <= 3; ++i) {
            Vector2 sc = band + Vector2{i * 0.13f, 0};
            pen.Shape(
                [=](Vector2 q) {
                    return std::max(
                        {inside(q), BoxDistance(q, band, half, 0), BoxDistance(q, sc, {0.028f, 0.12f}, -35)});
                },
                band - half, band + half, ShapeStyle::Flat(Alpha(p.accent3, a)));
        }
    }
    // A glint high on the side, clear of the face.
    pen.Ellipse(pen.Body({-0.27f, 0.2f}), pen.BodySize({0.05f, 0.08f}),
                ShapeStyle::Flat(Alpha(WHITE, a * 0.45f)));
    // The tip is where the loop above left off, so the spark follows the burning fuse. A dead bomb
    // shows none.
    if (mode != Mode::Die) PaintFuseSpark(pen, tip, mode, n);
}

Motion Idle(float n) {
    Motion m;
    // One breath in each run: at n = 0.25 the body is 3 percent taller and 2 percent narrower, and
    // at 0.75 the reverse.
    float breath = std::sin(n * TAU);
    m.squash = {1 - 0.02f * breath, 1 + 0.03f * breath};
    return m;
}

}  // namespace

// Squash, feet, shadow, stars and sleep marks are all placed from this, so it must agree with the
// painted body.
float EnemyLook::HalfHeight(Kind kind) {
    return kind == Kind::Square ? 0.49f : 0.42f;
}

// Missing data and unknown kinds are painted as the follower.
EnemyLook::Kind EnemyLook::KindOf(const engine::SkeletonData* data) {
    if (data && data->kind == "square") return Kind::Square;
    if (data && data->kind == "bomb") return Kind::Bomb;
    return Kind::Follow;
}

// An unknown animation name gives Idle. AnimationOf is the reverse and must use the same names, or
// a mode will not survive the round trip.
EnemyLook::Mode EnemyLook::ModeOf(std::string_view animation) {
    if (animation == "move") return Mode::Move;
    if (animation == "die") return Mode::Die;
    if (animation == "angry") return Mode::Angry;
    if (animation == "boom") return Mode::Boom;
    return Mode::Idle;
}

const char* EnemyLook::AnimationOf(Mode mode) {
    switch (mode) {
        case Mode::Move:
            return "move";
        case Mode::Die:
            return "die";
        case Mode::Angry:
            return "angry";
        case Mode::Boom:
            return "boom";
        default:
            return "idle";
    }
}

EnemyLook::Motion EnemyLook::MotionAt(Kind kind, Mode mode, float n) {
    Motion m;
    switch (mode) {
        case Mode::Idle:
            // A rolling block keeps its shape; the round ones breathe.
            return kind == Kind::Square ? m : Idle(n);
        case Mode::Move:
            if (kind == Kind::Follow) {
                // The absolute value gives two hops in each run. On the ground hop is 0 and the
                // body is squashed to {1.06, 0.92}; at the peak it is 0.05 up and has its full
                // shape.
                float hop = std::abs(std::sin(n * TAU));
                m.offset = {0, 0.05f * hop};
                m.squash = {1 + 0.06f * (1 - hop), 1 - 0.08f * (1 - hop)};
            } else if (kind == Kind::Bomb) {
                m.offset = {0, 0.025f * std::abs(std::sin(n * TAU))};
            }
            return m;
        case Mode::Angry:
            // Shivers with rage and swells a little with each throb.
            m.offset = {0.025f * std::sin(n * TAU * 3), 0};
            m.squash = Vector2{1, 1} * (1 + 0.05f * std::sin(n * TAU * 2));
            return m;
        case Mode::Die: {
            // The collapse is over after the first quarter of the run, at a squash of {1.35,
            // 0.38}.
            float flat = EaseOut(n / 0.25f);
            m.squash = {1 + 0.35f * flat, 1 - 0.62f * flat};
            // Solid until n = 0.6, then fading evenly: 0.5 at n = 0.8 and 0 at the end.
            m.alpha = n < 0.6f ? 1 : 1 - (n - 0.6f) / 0.4f;
            return m;
        }
        default:
            return m;
    }
}

EnemyLook::Eyes EnemyLook::EyesOf(Kind kind, Mode mode) {
    Eyes e;
    switch (kind) {
        case Kind::Square:
            e = {{-0.19f, 0.08f}, {0.19f, 0.08f}, {0.125f, 0.145f}, 0.058f};
            break;
        case Kind::Follow:
            e = {{-0.14f, 0.1f}, {0.14f, 0.1f}, {0.105f, 0.125f}, 0.052f};
            break;
        case Kind::Bomb:
            e = {{-0.14f, 0.03f}, {0.14f, 0.03f}, {0.1f, 0.115f}, 0.05f};
            break;
    }
    // Rage narrows the pupils, for the bomb from 0.05 to 0.04. Places and radii of the eyes do not
    // depend on the mode.
    if (mode == Mode::Angry) e.pupil *= 0.8f;
    return e;
}

void EnemyLook::PaintBody(ArtCanvas& canvas, const engine::FigurePose& pose) {
    const Kind kind = KindOf(pose.data);
    const Mode mode = ModeOf(pose.animation);
    // The blast has its own art, painted by PaintBoom, so the body leaves its canvas empty.
    if (mode == Mode::Boom) return;
    const float n = ModeTime(pose);
    // Pixels per unit follow from the canvas width, so the art spans ART_SIZE units at any
    // resolution.
    Pen pen{canvas, canvas.width() / ART_SIZE, MotionAt(kind, mode, n), HalfHeight(kind)};
    Palette p = PaletteOf(pose);
    if (mode == Mode::Angry) p = Angered(p, n);
    const bool factory = pose.skin == "factory";
    // A soft shadow keeps round bodies on the ground (a rolling block turns, so it has none).
    if (kind != Kind::Square)
        pen.Ellipse({0, -HalfHeight(kind) + 0.01f}, {0.36f * pen.motion.squash.x, 0.06f},
                    ShapeStyle::Flat({0, 0, 0, 0.18f * pen.motion.alpha}));
    if (kind == Kind::Square) PaintSquare(pen, p, factory, mode, n);
    if (kind == Kind::Follow) PaintFollow(pen, p, factory, mode, n);
    if (kind == Kind::Bomb) PaintBomb(pen, p, factory, mode, n);
    // Painted here because PaintFace draws nothing for a dying enemy.
    if (mode == Mode::Die) PaintDeadFace(pen, kind, n);
}

void EnemyLook::PaintFace(ArtCanvas& canvas, const engine::FigurePose& pose) {
    const Kind kind = KindOf(pose.data);
    const Mode mode = ModeOf(pose.animation);
    if (mode == Mode::Die || mode == Mode::Boom) return;
    const float n = ModeTime(pose);
    // The face is drawn unsquashed; the renderer squashes it with the body.
    Pen pen{canvas, canvas.width() / ART_SIZE, Motion{}, HalfHeight(kind)};
    const Palette p = PaletteOf(pose);
    const Eyes eyes = EyesOf(kind, mode);
    const float ink = 0.026f;
    for (int side : {-1, 1}) {
        Vector2 c = side < 0 ? eyes.left : eyes.right;
        pen.Ellipse(c, eyes.radii, ShapeStyle::Outlined(WHITE, INK, ink * pen.ppu));
        if (mode == Mode::Idle) {
            // Drowsy: the pupil sinks, and a heavy lid hangs over most of the eye.
            pen.Circle(c + Vector2{0, -eyes.radii.y * 0.45f}, eyes.pupil, ShapeStyle::Flat(INK));
            // The lid's lower edge, drifting around a line just above the eye's centre. The
            // follower's eye, centred at 0.1 with a y radius of 0.125, has it between about 0.091
            // and 0.121.
            const float lid = c.y + eyes.radii.y * (0.05f - 0.12f * std::sin(n * TAU));
            Vector2 radii = eyes.radii;
            pen.Shape(
                [=](Vector2 q) {
                    Vector2 d{(q.x - c.x) / radii.x, (q.y - c.y) / radii.y};
                    // Keeps the part of the eye that lies above the lid's edge: the first term is
                    // the eye's ellipse and the second is negative only above the line.
                    return std::max((d.Length() - 1) * std::min(radii.x, radii.y) + 0.001f, lid - q.y);
                },
                c - radii - Vector2{0.01f, 0.01f}, c + radii + Vector2{0.01f, 0.01f},
                ShapeStyle::Outlined(p.lid, INK, ink * pen.ppu));
            pen.Line({c.x - radii.x * 0.95f, lid}, {c.x + radii.x * 0.95f, lid}, ink, INK);
        } else {
            // Brows: set in the awake face, steep and low in the angry one.
            float slant = mode == Mode::Angry ? 0.09f : (kind == Kind::Follow ? -0.02f : 0.035f);
            // The minus on side points to the nose. A positive slant lowers this end and raises
            // the outer one: in anger it sits 0.05 below the top of the eye, while the follower's
            // negative slant lifts it to 0.06 above.
            Vector2 inner = c + Vector2{-side * eyes.radii.x * 0.7f, eyes.radii.y + 0.04f - slant};
            Vector2 outer = c + Vector2{side * eyes.radii.x * 0.9f, eyes.radii.y + 0.06f + slant * 0.3f};
            pen.Line(inner, outer, mode == Mode::Angry ? 0.05f : 0.035f, INK);
        }
    }
    const float mouthY = eyes.left.y - eyes.radii.y - 0.1f;
    if (mode == Mode::Idle) {
        pen.Ellipse({0, mouthY}, {0.035f, 0.025f}, ShapeStyle::Flat({0.35f, 0.1f, 0.1f, 1}));
        // Sleepy z's drift up and fade.
        for (int i = 0; i < 2; ++i) {
            // The two letters run half a cycle apart, and fmod wraps the second: at n = 0.75 it is
            // at 0.25. The sine below makes each clear at both ends of its path, so the wrap does
            // not show.
            float t = std::fmod(n + i * 0.5f, 1.0f);
            float s = 0.05f + 0.035f * t;
            Vector2 o{0.32f + 0.12f * t + i * 0.02f, HalfHeight(kind) + 0.05f + 0.28f * t};
            Color z = Alpha({0.2f, 0.24f, 0.4f, 1}, std::sin(t * engine::PI));
            pen.Line(o + Vector2{-s, s}, o + Vector2{s, s}, 0.022f, z);
            pen.Line(o + Vector2{s, s}, o + Vector2{-s, -s}, 0.022f, z);
            pen.Line(o + Vector2{-s, -s}, o + Vector2{s, -s}, 0.022f, z);
        }
    } else if (mode == Mode::Angry) {
        pen.Box({0, mouthY}, {0.22f, 0.08f}, 0.025f, ShapeStyle::Outlined(WHITE, INK, ink * pen.ppu));
        for (float x : {-0.055f, 0.0f, 0.055f})
            pen.Line({x, mouthY - 0.03f}, {x, mouthY + 0.03f}, 0.014f, INK);
    } else if (kind == Kind::Follow) {
        // An eager open grin.
        pen.Shape(
            [=](Vector2 q) {
                Vector2 d{q.x / 0.1f, (q.y - mouthY - 0.02f) / 0.08f};
                // The ellipse is cut by a straight line through its centre and only the lower half
                // is kept, which gives a flat upper lip.
                return std::max((d.Length() - 1) * 0.08f, q.y - (mouthY + 0.02f));
            },
            {-0.12f, mouthY - 0.08f}, {0.12f, mouthY + 0.03f},
            ShapeStyle::Outlined({0.45f, 0.1f, 0.12f, 1}, INK, ink * pen.ppu));
        pen.Ellipse({0, mouthY - 0.035f}, {0.045f, 0.022f}, ShapeStyle::Flat({0.95f, 0.45f, 0.5f, 1}));
    } else if (kind == Kind::Bomb) {
        // A sly grin with one tooth.
        pen.Shape(
            [=](Vector2 q) {
                Vector2 d{q.x / 0.12f, (q.y - mouthY - 0.03f) / 0.06f};
                return std::max((d.Length() - 1) * 0.06f, q.y - (mouthY + 0.03f));
            },
            {-0.14f, mouthY - 0.05f}, {0.14f, mouthY + 0.04f},
            ShapeStyle::Outlined({0.35f, 0.08f, 0.08f, 1}, INK, ink * pen.ppu));
        pen.Box({0.04f, mouthY + 0.01f}, {0.04f, 0.035f}, 0.008f, ShapeStyle::Flat(WHITE));
    } else {
        // The square's mouth is a flat line with a short upward stroke at its right end.
        pen.Line({-0.09f, mouthY}, {0.07f, mouthY}, 0.032f, INK);
        pen.Line({0.07f, mouthY}, {0.1f, mouthY + 0.025f}, 0.028f, INK);
    }
}

void EnemyLook::PaintBoom(ArtCanvas& canvas, const engine::FigurePose& pose) {
    const float n = ModeTime(pose);
    // The half height is 0 because nothing here goes through Body; the blast is drawn around the
    // canvas centre.
    Pen pen{canvas, canvas.width() / BOOM_SIZE, Motion{}, 0};
    const float R = DEFAULT_BURST_RADIUS;
    // The fire reaches full size at n = 0.35, and three quarters of it at half that time.
    const float grow = EaseOut(n / 0.35f);
    // Full strength until n = 0.45, then down evenly to nothing at the end.
    const float fade = n < 0.45f ? 1 : engine::Clamp01(1 - (n - 0.45f) / 0.55f);
    // Smoke rolls out behind the fire and lingers.
    if (n > 0.15f) {
        float s = engine::Clamp01((n - 0.15f) / 0.85f);
        for (int i = 0; i < 9; ++i) {
            float ang = i * TAU / 9 + 0.3f;
            // The puffs drift from 0.45 to 0.85 of the radius, on a ring that is flattened and set
            // a little high, so the smoke seems to rise.
            Vector2 c =
                Vector2{std::cos(ang), std::sin(ang) * 0.8f + 0.15f} * (R * (0.45f + 0.4f * EaseOut(s)));
            float r = R * (0.18f + 0.14f * s) * (i % 2 ? 0.85f : 1.0f);
            pen.Circle(c, r, ShapeStyle::Flat({0.45f, 0.42f, 0.4f, 0.55f * (1 - s)}));
        }
    }
    auto star = [&](float outer, float inner, float turn, Color color) {
        std::vector<Vector2> points;
        for (int k = 0; k < 24; ++k) {
            // Even corners are spikes and odd ones the notches between them. The 24 corners give
            // 12 spikes, every second one cut to 0.82 for a ragged edge.
            float r = k % 2 == 0 ? outer * (k % 4 == 0 ? 1.0f : 0.82f) : inner;
            float b = turn + k * engine::PI / 12;
            points.push_back({std::cos(b) * r, std::sin(b) * r});
        }
        pen.Polygon(points, ShapeStyle::Flat(color));
    };
    // Painted from the largest and darkest to the smallest and brightest, each with its own turn
    // so that the spikes do not line up.
    star(R * grow, R * 0.62f * grow, 0.1f, {0.95f, 0.42f, 0.08f, 0.95f * fade});
    star(R * 0.72f * grow, R * 0.45f * grow, 0.35f, {1, 0.68f, 0.15f, fade});
    star(R * 0.45f * grow, R * 0.3f * grow, 0.0f, {1, 0.9f, 0.45f, fade});
    // The white centre shrinks from 0.35 of the radius to nothing by n = 0.5, and is left out once
    // it is too small to see.
    float core = R * 0.35f * (1 - engine::Clamp01(n / 0.5f));
    if (core > 0.01f) pen.Circle({0, 0}, core, ShapeStyle::Flat({1, 1, 0.9f, 1}));
    // Embers flung out.
    for (int i = 0; i < 12; ++i) {
        float ang = i * TAU / 12 + 0.15f * (i % 3);
        Vector2 d{std::cos(ang), std::sin(ang)};
        // The embers go from 0.5 to 1.05 of the radius, ending just past the fire. Each is a short
        // streak over the outer 14 percent of its reach.
        float reach = R * (0.5f + 0.55f * EaseOut(n));
        pen.Line(d * (reach * 0.86f), d * reach, 0.05f, {1, 0.8f, 0.3f, fade});
    }
}

void EnemyLook::PaintPupil(ArtCanvas& canvas) {
    // Only the width is read and both axes use it, so the canvas has to be square.
    const float s = float(canvas.width());
    canvas.Circle({s * 0.5f, s * 0.5f}, s * 0.47f, ShapeStyle::Flat(INK));
    canvas.Circle({s * 0.36f, s * 0.34f}, s * 0.15f, ShapeStyle::Flat(WHITE));
}

std::shared_ptr<engine::FigureArt> EnemyLook::BodyArt(float pixelsPerUnit) {
    static std::map<float, std::weak_ptr<engine::FigureArt>> arts;
    // One picture for each resolution. The weak pointer does not keep it alive, so an expired
    // entry is simply filled again on the next call, and the caller must hold on to the result.
    auto& slot = arts[pixelsPerUnit];
    if (auto art = slot.lock()) return art;
    engine::FigureArt::Settings settings;
    settings.size = {ART_SIZE, ART_SIZE};
    settings.pixelsPerUnit = pixelsPerUnit;
    auto art = std::make_shared<engine::FigureArt>(settings, &EnemyLook::PaintBody);
    slot = art;
    return art;
}

std::shared_ptr<engine::FigureArt> EnemyLook::FaceArt(float pixelsPerUnit) {
    // Kept apart from the body's map, since the same resolution needs different art here, with
    // another painter and its own frame rate.
    static std::map<float, std::weak_ptr<engine::FigureArt>> arts;
    auto& slot = arts[pixelsPerUnit];
    if (auto art = slot.lock()) return art;
    engine::FigureArt::Settings settings;
    settings.size = {ART_SIZE, ART_SIZE};
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.framesPerSecond = 15;
    auto art = std::make_shared<engine::FigureArt>(settings, &EnemyLook::PaintFace);
    slot = art;
    return art;
}

std::shared_ptr<engine::FigureArt> EnemyLook::BoomArt() {
    // A single slot is enough, because the blast has one fixed resolution.
    static std::weak_ptr<engine::FigureArt> shared;
    if (auto art = shared.lock()) return art;
    engine::FigureArt::Settings settings;
    settings.size = {BOOM_SIZE, BOOM_SIZE};
    settings.pixelsPerUnit = 50;
    auto art = std::make_shared<engine::FigureArt>(settings, &EnemyLook::PaintBoom);
    shared = art;
    return art;
}

std::shared_ptr<engine::Sprite> EnemyLook::Pupil(float pixelsPerUnit) {
    static std::map<float, std::weak_ptr<engine::Sprite>> sprites;
    auto& slot = sprites[pixelsPerUnit];
    if (auto sprite = slot.lock()) return sprite;
    // A pupil is 0.12 units across, so 100 pixels per unit gives 12 pixels. The minimum of 4 keeps
    // a low resolution from losing it altogether.
    const int size = std::max(4, static_cast<int>(std::lround(0.12f * pixelsPerUnit)));
    ArtCanvas canvas(size, size);
    PaintPupil(canvas);
    // The scale is worked out from the rounded size, so the sprite stays 0.12 units wide. At 20
    // pixels per unit the size is raised to 4 pixels, and 4 / 0.12 gives about 33.3.
    auto sprite = engine::Sprite::Create(canvas.TakeImage(), "enemy pupil", size / 0.12f);
    slot = sprite;
    return sprite;
}

}  // namespace game

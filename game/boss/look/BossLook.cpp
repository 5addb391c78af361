/*
 * Paints the boss figures out of simple shapes, one picture per pose. Paint turns the pose's
 * animation name into a Mode and its time into a phase n from 0 to 1, and MotionAt turns those two
 * into squash, scale, offset and alpha. A Pen carrying that motion maps body points to canvas
 * pixels for the helper painters, whose call order decides what covers what. BodyArt and StarsArt
 * wrap the two painters in shared figure art, and Portrait uses Paint for a single idle picture.
 */
#include "game/boss/look/BossLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/ball/look/BallLook.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

constexpr float TAU = 2 * engine::PI;
constexpr Color INK{0.12f, 0.09f, 0.1f, 1};
constexpr Color WHITE{1, 1, 1, 1};
// Pixels per world unit. The Pen's methods multiply by it themselves, but outline widths inside a
// ShapeStyle are plain pixels, so they are written with the factor where the style is made.
constexpr float PPU = 100;
using Mode = BossLook::Mode;

// The colours of one skin. The accents change their part with the figure: thorns and berries on
// the bush, leaves on the crown, the two ends of the antenna light's blend.
struct Palette {
    Color fill, fillBottom, outline, belly, accent, accent2, cheek;
};

Color StyleColor(const nlohmann::json& skin, const char* key, Color fallback) {
    // The contains test has to come first, because operator[] on a const json object is undefined
    // for a key that is not there.
    if (!skin.is_object() || !skin.contains(key)) return fallback;
    return BallLook::ParseColor(skin[key], fallback);
}

// Finds the skin's colours by name in the figure data's style. When the data, the style or the
// skin is missing, skin stays on the empty json, so each colour below takes its fallback and the
// boss is still drawn.
Palette PaletteOf(const engine::FigurePose& pose) {
    static const nlohmann::json none;
    const nlohmann::json* skin = &none;
    if (pose.data && pose.data->style.is_object()) {
        const std::string name(pose.skin);
        if (pose.data->style.contains(name)) skin = &pose.data->style[name];
    }
    Palette p;
    p.fill = StyleColor(*skin, "fill", {0.42f, 0.62f, 0.3f, 1});
    p.fillBottom = StyleColor(*skin, "fillBottom", {0.28f, 0.46f, 0.2f, 1});
    p.outline = StyleColor(*skin, "outline", {0.2f, 0.16f, 0.1f, 1});
    p.belly = StyleColor(*skin, "belly", {0.75f, 0.86f, 0.5f, 1});
    p.accent = StyleColor(*skin, "accent", {0.3f, 0.5f, 0.2f, 1});
    p.accent2 = StyleColor(*skin, "accent2", {0.55f, 0.78f, 0.35f, 1});
    p.cheek = StyleColor(*skin, "cheek", {0.95f, 0.5f, 0.45f, 1});
    return p;
}

// Multiplies instead of replacing, so translucent parts fade in proportion: a colour with alpha
// 0.8 at a = 0.5 ends at 0.4.
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * engine::Clamp01(a)};
}

// A time past the end holds at 1, and a duration of zero gives 0 instead of a division.
float Time01(const engine::FigurePose& pose) {
    return pose.duration > 0 ? engine::Clamp01(pose.time / pose.duration) : 0.0f;
}

// Runs from 0 at t = 0 to 1 at t = 1 and overshoots on the way: t = 0.5 gives 1 - 0.338 + 0.425,
// about 1.09.
float OutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

// World units on a canvas centred on the boss, y up; body points squash about the body's bottom.
struct Pen {
    ArtCanvas& canvas;
    BossLook::Motion motion;

    // Flips y, because canvas rows grow downward: on a 200 by 200 canvas the point (0.5, 0.5)
    // lands on pixel (150, 50).
    Vector2 Pixel(Vector2 u) const {
        return {canvas.width() * 0.5f + u.x * PPU, canvas.height() * 0.5f - u.y * PPU};
    }
    // Squash is measured from y = -r, so the feet stay put while the top moves to -r + 2r *
    // squash.y; scale and offset follow. The result is still in world units. The drawing methods
    // below apply only Pixel, so a point on the body must pass through here once before it is
    // drawn.
    Vector2 Body(Vector2 u) const {
        const float r = BossLook::RADIUS;
        Vector2 squashed{u.x * motion.squash.x, -r + (u.y + r) * motion.squash.y};
        return squashed * motion.scale + motion.offset;
    }
    // For offsets added to a point that has already been through Body; without it they would keep
    // full size while the boss grows in. Radii and line widths must not use it, as the drawing
    // methods scale those themselves.
    float Scale(float v) const { return v * motion.scale; }
    void Ellipse(Vector2 c, Vector2 radii, const ShapeStyle& s) const {
        canvas.Ellipse(Pixel(c), radii * (PPU * motion.scale), s);
    }
    void Circle(Vector2 c, float r, const ShapeStyle& s) const {
        canvas.Circle(Pixel(c), r * PPU * motion.scale, s);
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) const {
        canvas.Line(Pixel(a), Pixel(b), width * PPU * motion.scale, color);
    }
    // Points are only converted to pixels here, so unlike radii they get no scale from this
    // method.
    void Polygon(const std::vector<Vector2>& points, const ShapeStyle& s) const {
        std::vector<Vector2> px;
        for (Vector2 p : points) px.push_back(Pixel(p));
        canvas.Polygon(px, s);
    }
    void Arc(Vector2 c, float r, float from, float to, float width, Color color) const {
        canvas.Arc(Pixel(c), r * PPU * motion.scale, from, to, width * PPU * motion.scale, color);
    }
};

// Ten points 36 degrees apart, the first straight up, alternate between r and 0.45 r, which gives
// five tips.
std::vector<Vector2> Star(Vector2 c, float r) {
    std::vector<Vector2> star;
    for (int k = 0; k < 10; ++k) {
        const float rr = k % 2 == 0 ? r : r * 0.45f;
        const float b = engine::PI / 2 + k * engine::PI / 5;
        star.push_back(c + Vector2{std::cos(b) * rr, std::sin(b) * rr});
    }
    return star;
}

// The centres come from Body, so the eyes ride along with the squash. Hit and Die draw strokes in
// place of an eye; the other modes start from a white and put a spiral or a pupil on it.
void PaintEyes(const Pen& pen, const Palette& p, Mode mode, float n, float a) {
    const Color ink = Alpha(INK, a);
    const Vector2 eyeRadii{0.2f * pen.motion.squash.x, 0.25f * pen.motion.squash.y};
    const Vector2 left = pen.Body({-0.28f, 0.14f}), right = pen.Body({0.28f, 0.14f});
    const float line = 0.05f;
    for (int side = 0; side < 2; ++side) {
        const Vector2 c = side == 0 ? left : right;
        // Mirrors the offsets: s is -1 for the left eye and 1 for the right, so a positive
        // multiple of s points away from the middle of the face.
        const float s = side == 0 ? -1.0f : 1.0f;
        switch (mode) {
            case Mode::Hit: {
                // Squeezed shut: two chevrons.
                const float w = pen.Scale(0.16f), h = pen.Scale(0.1f);
                // Both strokes meet at w * s * 0.3, on the outer side, so the two chevrons open
                // toward each other.
                pen.Line(c + Vector2{-w * s, h}, c + Vector2{w * s * 0.3f, 0}, line, ink);
                pen.Line(c + Vector2{w * s * 0.3f, 0}, c + Vector2{-w * s, -h}, line, ink);
                break;
            }
            case Mode::Die: {
                const float w = pen.Scale(0.14f);
                pen.Line(c + Vector2{-w, -w}, c + Vector2{w, w}, line, ink);
                pen.Line(c + Vector2{-w, w}, c + Vector2{w, -w}, line, ink);
                break;
            }
            default: {
                pen.Ellipse(c, eyeRadii, ShapeStyle::Outlined(Alpha(WHITE, a), ink, 0.04f * PPU));
                if (mode == Mode::Stun) {
                    // Swirling eyes: a spiral turning with the stun.
                    std::vector<Vector2> spiral;
                    for (int i = 0; i <= 28; ++i) {
                        const float t = static_cast<float>(i) / 28;
                        // The angle winds twice from centre to rim, and n adds one whole turn over
                        // the animation. Phases 0 and 1 therefore draw the same spiral and the
                        // loop shows no jump; s makes the eyes turn opposite ways.
                        const float ang = t * TAU * 2 + n * TAU * s;
                        spiral.push_back(c + Vector2{std::cos(ang), std::sin(ang)} * (t * pen.Scale(0.15f)));
                    }
                    for (std::size_t i = 1; i < spiral.size(); ++i)
                        pen.Line(spiral[i - 1], spiral[i], 0.03f, ink);
                    break;
                }
                Vector2 look{0.05f, -0.02f};
                float pupil = 0.1f;
                if (mode == Mode::Idle) look = {0.04f * std::sin(n * TAU), 0};
                if (mode == Mode::Attack || mode == Mode::Prepare) pupil = 0.085f;
                if (mode == Mode::Appear) pupil = 0.12f;
                // The look offset is scaled by hand because it is added to a finished point, while
                // the pupil's radius is scaled inside Circle.
                pen.Circle(c + look * pen.motion.scale, pupil, ShapeStyle::Flat(ink));
                pen.Circle(c + (look + Vector2{-0.035f, 0.04f}) * pen.motion.scale, 0.03f,
                           ShapeStyle::Flat(Alpha(WHITE, a)));
                if (mode == Mode::Cooldown) {
                    // Tired: heavy lids over the top half.
                    std::vector<Vector2> lid;
                    for (int i = 0; i <= 12; ++i) {
                        const float ang = engine::PI * static_cast<float>(i) / 12;
                        lid.push_back(c + Vector2{std::cos(ang) * eyeRadii.x * 1.08f,
                                                  std::sin(ang) * eyeRadii.y * 1.08f} *
                                              pen.motion.scale);
                    }
                    lid.push_back(c + Vector2{-eyeRadii.x * 1.08f, -eyeRadii.y * 0.1f} * pen.motion.scale);
                    lid.push_back(c + Vector2{eyeRadii.x * 1.08f, -eyeRadii.y * 0.1f} * pen.motion.scale);
                    std::swap(lid[lid.size() - 1], lid[lid.size() - 2]);
                    pen.Polygon(lid, ShapeStyle::Outlined(Alpha(p.fill, a), ink, 0.03f * PPU));
                }
                if (mode == Mode::Prepare || mode == Mode::Attack || mode == Mode::Jump) {
                    // Angry brows slanting to the middle.
                    const Vector2 outer = c + Vector2{s * pen.Scale(0.22f), pen.Scale(0.3f)};
                    const Vector2 inner = c + Vector2{-s * pen.Scale(0.12f), pen.Scale(0.18f)};
                    pen.Line(outer, inner, 0.07f, ink);
                }
                break;
            }
        }
    }
}

void PaintMouth(const Pen& pen, const Palette& p, Mode mode, float n, float a) {
    const Color ink = Alpha(INK, a);
    const Vector2 m = pen.Body({0, -0.22f});
    switch (mode) {
        case Mode::Attack: {
            pen.Ellipse(m + Vector2{0, -0.05f}, {0.22f * pen.motion.squash.x, 0.16f},
                        ShapeStyle::Outlined(Alpha({0.45f, 0.08f, 0.1f, 1}, a), ink, 0.035f * PPU));
            for (int i = -1; i <= 1; ++i) {
                const Vector2 t = m + Vector2{i * pen.Scale(0.1f), pen.Scale(0.06f)};
                pen.Polygon({t + Vector2{-0.04f, 0}, t + Vector2{0.04f, 0}, t + Vector2{0, -0.07f}},
                            ShapeStyle::Flat(Alpha(WHITE, a)));
            }
            break;
        }
        case Mode::Stun:
        case Mode::Cooldown: {
            pen.Ellipse(m, {0.1f, 0.06f}, ShapeStyle::Flat(Alpha({0.45f, 0.08f, 0.1f, 1}, a)));
            // A tongue hanging out, swaying.
            const Vector2 t = m + Vector2{0.02f * std::sin(n * TAU), -pen.Scale(0.07f)};
            pen.Ellipse(t, {0.06f, 0.07f},
                        ShapeStyle::Outlined(Alpha({0.95f, 0.45f, 0.5f, 1}, a), ink, 0.02f * PPU));
            break;
        }
        case Mode::Hit:
        case Mode::Die:
            pen.Ellipse(m, {0.09f, 0.05f}, ShapeStyle::Flat(Alpha({0.45f, 0.08f, 0.1f, 1}, a)));
            break;
        case Mode::Prepare:
        case Mode::Jump: {
            // Gritted teeth.
            const Vector2 half{0.2f * pen.motion.squash.x, 0.06f};
            std::vector<Vector2> box{m + Vector2{-half.x, -half.y}, m + Vector2{half.x, -half.y},
                                     m + Vector2{half.x, half.y}, m + Vector2{-half.x, half.y}};
            pen.Polygon(box, ShapeStyle::Outlined(Alpha(WHITE, a), ink, 0.03f * PPU));
            pen.Line(m + Vector2{-half.x, 0}, m + Vector2{half.x, 0}, 0.02f, ink);
            // Three uprights and the middle line split the box into four columns and two rows,
            // eight teeth.
            for (int i = -1; i <= 1; ++i)
                pen.Line(m + Vector2{i * half.x * 0.5f, -half.y}, m + Vector2{i * half.x * 0.5f, half.y},
                         0.02f, ink);
            break;
        }
        default:
            // Idle, Appear and Stars have no case of their own and share this mouth.
            pen.Arc(m + Vector2{0, 0.1f}, 0.16f, 20, 160, 0.045f, ink);
            break;
    }
    if (mode != Mode::Die) {
        pen.Ellipse(pen.Body({-0.5f, -0.1f}), {0.1f, 0.06f}, ShapeStyle::Flat(Alpha(p.cheek, 0.55f * a)));
        pen.Ellipse(pen.Body({0.5f, -0.1f}), {0.1f, 0.06f}, ShapeStyle::Flat(Alpha(p.cheek, 0.55f * a)));
    }
}

}  // namespace

// Names must match exactly. An unknown one counts as Idle, so a figure with an unlisted animation
// is still drawn, breathing in place.
Mode BossLook::ModeOf(std::string_view animation) {
    if (animation == "appear") return Mode::Appear;
    if (animation == "jump") return Mode::Jump;
    if (animation == "stun" || animation == "stun1") return Mode::Stun;
    if (animation == "hit") return Mode::Hit;
    if (animation == "die") return Mode::Die;
    if (animation == "prepare") return Mode::Prepare;
    if (animation == "attack") return Mode::Attack;
    if (animation == "cooldown") return Mode::Cooldown;
    if (animation == "stars") return Mode::Stars;
    return Mode::Idle;
}

// Starts from Motion's defaults and changes only what the mode needs. The result depends on
// nothing but mode and n, so the same phase gives the same shape however the painting is
// scheduled.
BossLook::Motion BossLook::MotionAt(Mode mode, float n) {
    Motion m;
    switch (mode) {
        case Mode::Appear:
            // The factor 1.4 finishes the growth at n of about 0.71, after the overshoot. OutBack
            // gives 0 at the start, and the floor of 0.05 keeps the figure from having no size at
            // all. Alpha is full by n = 0.25.
            m.scale = std::max(0.05f, OutBack(engine::Clamp01(n * 1.4f)));
            m.alpha = engine::Clamp01(n * 4);
            break;
        case Mode::Idle: {
            const float b = std::sin(n * TAU);
            // Width and height move against each other, like breathing: n = 0.25 gives 0.975 by
            // 1.04, n = 0.75 gives 1.025 by 0.96.
            m.squash = {1 - 0.025f * b, 1 + 0.04f * b};
            break;
        }
        case Mode::Jump:
            // The first 45 percent is the crouch, reaching 1.16 by 0.8. After that the body is
            // stretched and lifted by up to 0.3 units; the long rise off the screen belongs to
            // MoveJump, which moves the transform once this animation is done.
            if (n < 0.45f) {
                const float k = std::sin(n / 0.45f * engine::PI * 0.5f);
                m.squash = {1 + 0.16f * k, 1 - 0.2f * k};
            } else {
                const float k = (n - 0.45f) / 0.55f;
                m.squash = {0.9f, 1.14f};
                m.offset = {0, 0.3f * k};
            }
            break;
        case Mode::Stun: {
            const float w = std::sin(n * TAU);
            m.squash = {1.1f + 0.02f * w, 0.88f - 0.02f * w};
            break;
        }
        case Mode::Hit: {
            // k falls from 1 to 0, so the squash is strongest on the first frame, 1.25 by 0.75,
            // and is gone by the end.
            const float k = 1 - n;
            m.squash = {1 + 0.25f * k, 1 - 0.25f * k};
            break;
        }
        case Mode::Die:
            // The body sinks to 1.35 by 0.3 while staying opaque until n = 0.6; then it fades,
            // with alpha 0.5 at n = 0.8 and 0 at the end.
            m.squash = {1 + 0.35f * n, std::max(0.3f, 1 - 0.7f * n)};
            m.alpha = n < 0.6f ? 1 : 1 - (n - 0.6f) / 0.4f;
            break;
        case Mode::Prepare: {
            // Six whole swings fit into n, so the sideways shake starts and ends at zero offset.
            const float shake = std::sin(n * TAU * 6) * 0.03f;
            m.squash = {1.1f, 0.86f};
            m.offset = {shake, 0};
            break;
        }
        case Mode::Attack:
            m.squash = {1.1f, 0.96f};
            break;
        case Mode::Cooldown: {
            // Three breaths in one run of the animation, with the height going between 0.92 and
            // 0.98 and the width fixed.
            const float b = std::sin(n * TAU * 3);
            m.squash = {1.03f, 0.95f + 0.03f * b};
            break;
        }
        // Stars are drawn by PaintStars with a default Motion, so there is nothing to set here.
        case Mode::Stars:
            break;
    }
    return m;
}

// The thorny bush: a ring of leafy lobes round the body, thorns sticking out of it and red berries.
void PaintBushBack(const Pen& pen, const Palette& p, Mode mode, float n, float a) {
    const float r = BossLook::RADIUS;
    // Thorns bristle as it winds up and throws them.
    const float bristle = mode == Mode::Prepare ? 1 + 0.3f * n : mode == Mode::Attack ? 1.3f : 1.0f;
    for (int i = 0; i < 9; ++i) {
        // Nine thorns spread evenly from 9 to 171 degrees, so they cover the upper side and none
        // points at the ground.
        const float ang = engine::PI * (0.05f + i * 0.9f / 8);
        const Vector2 dir{std::cos(ang), std::sin(ang)};
        const Vector2 side{-dir.y, dir.x};
        // The foot lies inside the rim, at 0.92 r, where the body painted later hides it. The tip
        // is added after Body, so squash moves a thorn without bending its direction.
        const Vector2 base = pen.Body(dir * (r * 0.92f));
        const Vector2 tip = base + dir * pen.Scale(0.36f * bristle);
        pen.Polygon({base - side * pen.Scale(0.1f), tip, base + side * pen.Scale(0.1f)},
                    ShapeStyle::Outlined(Alpha(p.accent, a), Alpha(p.outline, a), 0.02f * PPU));
    }
    for (int i = 0; i < 7; ++i) {
        // Seven lobes run from -18 to 198 degrees, a little below the middle on both sides.
        // Painted after the thorns, they cover the thorns' feet.
        const float ang = engine::PI * (-0.1f + i * 1.2f / 6);
        const Vector2 c = pen.Body(Vector2{std::cos(ang), std::sin(ang)} * (r * 0.78f));
        pen.Circle(c, 0.3f, ShapeStyle::Outlined(Alpha(p.fillBottom, a), Alpha(p.outline, a), 0.045f * PPU));
    }
}

void PaintBushFront(const Pen& pen, const Palette& p, float a) {
    for (Vector2 berry : {Vector2{-0.45f, 0.42f}, Vector2{0.5f, 0.48f}, Vector2{0.05f, 0.66f}}) {
        pen.Circle(pen.Body(berry), 0.075f,
                   ShapeStyle::Outlined(Alpha(p.accent2, a), Alpha(p.outline, a), 0.018f * PPU));
        pen.Circle(pen.Body(berry + Vector2{-0.025f, 0.025f}), 0.022f,
                   ShapeStyle::Flat(Alpha(WHITE, 0.8f * a)));
    }
}

// The crab: pincers raised at both sides (snapping in its attack), legs under it, a spiked shell top.
void PaintCrabBack(const Pen& pen, const Palette& p, Mode mode, float n, float a) {
    const float r = BossLook::RADIUS;
    const ShapeStyle shell = ShapeStyle::Outlined(Alpha(p.fillBottom, a), Alpha(p.outline, a), 0.04f * PPU);
    for (int side : {-1, 1}) {
        for (int leg = 0; leg < 3; ++leg) {
            // Hips at 0.35, 0.51 and 0.67 units from the middle move with the squash. Knee and
            // foot are scaled offsets from there, so the legs keep their shape when the body
            // flattens.
            const Vector2 hip = pen.Body({side * (0.35f + leg * 0.16f), -r * 0.55f});
            const Vector2 knee = hip + Vector2{side * pen.Scale(0.3f), pen.Scale(-0.12f)};
            const Vector2 foot = knee + Vector2{side * pen.Scale(0.08f), pen.Scale(-0.22f)};
            pen.Line(hip, knee, 0.09f, Alpha(p.outline, a));
            pen.Line(knee, foot, 0.08f, Alpha(p.outline, a));
        }
        // In the attack the claws swing four times, 0.12 units each way; while preparing they rise
        // steadily from 0.1 to 0.2, and otherwise they drift by 0.04.
        const float wave = mode == Mode::Attack    ? std::sin(n * 4 * TAU) * 0.12f
                           : mode == Mode::Prepare ? 0.1f + 0.1f * n
                                                   : 0.04f * std::sin(n * TAU);
        const Vector2 arm = pen.Body({side * (r + 0.05f), 0.05f});
        const Vector2 claw = pen.Body({side * (r + 0.22f), 0.5f + wave});
        // The dark line is wider than the light one drawn over it, which leaves an edge of 0.03
        // units on each side.
        pen.Line(arm, claw, 0.16f, Alpha(p.outline, a));
        pen.Line(arm, claw, 0.1f, Alpha(p.fillBottom, a));
        pen.Circle(claw, 0.27f, shell);
        // The pincer's gap opens and shuts.
        const float gap = 0.12f + (mode == Mode::Attack ? 0.1f * std::fabs(std::sin(n * 4 * TAU)) : 0.04f);
        pen.Polygon({claw + Vector2{side * 0.05f, 0.03f}, claw + Vector2{side * 0.3f, gap + 0.06f},
                     claw + Vector2{side * 0.32f, 0.02f}},
                    ShapeStyle::Outlined(Alpha(p.belly, a), Alpha(p.outline, a), 0.02f * PPU));
    }
    for (int i = -2; i <= 2; ++i) {
        // Five spikes fan out around straight up, 0.36 radians or about 21 degrees apart.
        const float ang = engine::PI / 2 + i * 0.36f;
        const Vector2 dir{std::cos(ang), std::sin(ang)};
        const Vector2 side{-dir.y, dir.x};
        const Vector2 base = pen.Body(dir * (r * 0.9f));
        pen.Polygon(
            {base - side * pen.Scale(0.08f), base + dir * pen.Scale(0.3f), base + side * pen.Scale(0.08f)},
            ShapeStyle::Outlined(Alpha(p.accent, a), Alpha(p.outline, a), 0.02f * PPU));
    }
}

void PaintCrabFront(const Pen& pen, const Palette& p, float a) {
    const float r = BossLook::RADIUS;
    for (int i = 0; i < 7; ++i) {
        // Seven bumps lie from 27 to 153 degrees at 0.8 r, inside the rim.
        const float ang = engine::PI * (0.15f + i * 0.7f / 6);
        pen.Circle(pen.Body(Vector2{std::cos(ang), std::sin(ang)} * (r * 0.8f)), 0.035f,
                   ShapeStyle::Outlined(Alpha(p.accent, a), Alpha(p.outline, a), 0.012f * PPU));
    }
}

// The beetle: feelers, six legs, a split shell with moss on it.
void PaintBeetleBack(const Pen& pen, const Palette& p, Mode mode, float n, float a) {
    const float r = BossLook::RADIUS;
    for (int side : {-1, 1}) {
        for (int leg = 0; leg < 3; ++leg) {
            const Vector2 hip = pen.Body({side * (0.3f + leg * 0.2f), -r * 0.5f});
            const Vector2 foot = hip + Vector2{side * pen.Scale(0.32f), pen.Scale(-0.3f)};
            pen.Line(hip, foot, 0.08f, Alpha(p.outline, a));
        }
        // The feelers are still except when preparing or attacking. The value is multiplied by
        // side below, so both tips swing outward and inward together.
        const float twitch =
            mode == Mode::Prepare || mode == Mode::Attack ? 0.12f * std::sin(n * 3 * TAU) : 0;
        const Vector2 base = pen.Body({side * 0.25f, r * 0.85f});
        const Vector2 tip = pen.Body({side * (0.55f + twitch), r + 0.45f});
        pen.Line(base, tip, 0.05f, Alpha(p.outline, a));
        pen.Circle(tip, 0.08f, ShapeStyle::Flat(Alpha(p.accent2, a)));
    }
}

void PaintBeetleFront(const Pen& pen, const Palette& p, float a) {
    const float r = BossLook::RADIUS;
    // The seam stops above the body's middle, so it does not reach the mouth.
    pen.Line(pen.Body({0, r * 0.98f}), pen.Body({0, r * 0.2f}), 0.04f, Alpha(p.outline, a));
    for (Vector2 moss :
         {Vector2{-0.45f, 0.45f}, Vector2{0.42f, 0.52f}, Vector2{-0.2f, 0.66f}, Vector2{0.2f, 0.7f}})
        pen.Circle(pen.Body(moss), 0.1f, ShapeStyle::Flat(Alpha(p.accent, 0.85f * a)));
}

// Later shapes cover earlier ones, so the order matters: shadow, back parts or headgear, body,
// belly, markings, face, sweat. The back painters rely on the body to hide the inner ends of what
// they draw.
void BossLook::Paint(ArtCanvas& canvas, const engine::FigurePose& pose) {
    const Mode mode = ModeOf(pose.animation);
    const float n = Time01(pose);
    const Motion motion = MotionAt(mode, n);
    const Pen pen{canvas, motion};
    // A copy for this picture alone, so the tints below leave the figure's own colours as they
    // are.
    Palette p = PaletteOf(pose);
    if (mode == Mode::Hit && n < 0.5f) {
        // A flash of pain: the body blanches for the first half of the hit.
        const float k = 1 - n * 2;
        // k goes from 1 to 0 at n = 0.5, exactly where the condition above stops holding, so the
        // tint runs out without a jump in colour.
        p.fill = engine::Lerp(p.fill, {1, 0.85f, 0.85f, 1}, k);
        p.fillBottom = engine::Lerp(p.fillBottom, {1, 0.4f, 0.4f, 1}, k);
    }
    if (mode == Mode::Prepare || mode == Mode::Attack) {
        // Flushing red with rage as it winds up, red all through the attack.
        const float heat = mode == Mode::Prepare ? 0.25f + n * 0.45f : 0.7f;
        // Preparing ends at 0.25 + 0.45 = 0.7, the fixed value of the attack, so the red carries
        // on unbroken from one animation to the next.
        p.fill = engine::Lerp(p.fill, {0.97f, 0.38f, 0.42f, 1}, heat);
        p.fillBottom = engine::Lerp(p.fillBottom, {0.72f, 0.12f, 0.2f, 1}, heat);
        p.belly = engine::Lerp(p.belly, {1, 0.78f, 0.74f, 1}, heat);
    }
    const float a = motion.alpha;
    const bool factory = pose.skin == "factory";
    const Vector2 c = pen.Body({0, 0});
    // Squashed but not scaled, because Pen::Ellipse applies the scale; anything placed by these
    // radii has to multiply by it.
    const Vector2 radii{RADIUS * motion.squash.x, RADIUS * motion.squash.y};
    // A soft shadow on the ground under the body.
    const float shadow = mode == Mode::Jump && n > 0.45f ? 0.3f : 1.0f;
    // Follows the offset sideways only, so it stays on the ground and pales to 0.3 of its strength
    // while a jump lifts the body.
    pen.Ellipse({motion.offset.x, -RADIUS + 0.02f}, {RADIUS * 0.9f, 0.1f},
                ShapeStyle::Flat({0, 0, 0, 0.18f * a * shadow}));
    const std::string kind = pose.data ? pose.data->kind : std::string();
    // These three kinds have their own back and front painters. Any other kind, or a pose without
    // data, is told apart by its skin alone.
    const bool bush = kind == "boss1", crab = kind == "boss2", beetle = kind == "boss3";
    if (bush) PaintBushBack(pen, p, mode, n, a);
    if (crab) PaintCrabBack(pen, p, mode, n, a);
    if (beetle) PaintBeetleBack(pen, p, mode, n, a);
    if (bush || crab || beetle) {
        // Its own shape instead of the arena boss's crown or antenna.
    } else if (!factory) {
        // A crown of leaves on top.
        for (int i = -2; i <= 2; ++i) {
            const Vector2 base = pen.Body({i * 0.16f, RADIUS - 0.06f});
            // The five leaves stand 22 degrees apart, from 134 down to 46 degrees, and shorten
            // outward: 0.38, 0.33 and 0.28 units.
            const float ang = 90 - i * 22.0f;
            const float rad = ang * engine::PI / 180;
            const Vector2 tip =
                base + Vector2{std::cos(rad), std::sin(rad)} * pen.Scale(0.38f - std::abs(i) * 0.05f);
            const Vector2 side = Vector2{-std::sin(rad), std::cos(rad)} * pen.Scale(0.08f);
            pen.Polygon({base - side, (base + tip) * 0.5f - side * 1.2f, tip,
                         (base + tip) * 0.5f + side * 1.2f, base + side},
                        ShapeStyle::Outlined(Alpha(i % 2 == 0 ? p.accent2 : p.accent, a), Alpha(p.outline, a),
                                             0.025f * PPU));
        }
    } else {
        // An antenna with a warning light.
        const Vector2 base = pen.Body({0.18f, RADIUS - 0.04f});
        const Vector2 top = base + Vector2{0.08f, pen.Scale(0.32f)};
        pen.Line(base, top, 0.05f, Alpha(p.outline, a));
        // The light is steady while the boss prepares and attacks. Otherwise the blend swings
        // between 0.2 and 1, once per run of the animation.
        const float blink =
            mode == Mode::Prepare || mode == Mode::Attack ? 1.0f : 0.6f + 0.4f * std::sin(n * TAU);
        pen.Circle(top, 0.09f,
                   ShapeStyle::Outlined(Alpha(engine::Lerp(p.accent, p.accent2, blink), a),
                                        Alpha(p.outline, a), 0.025f * PPU));
    }
    ShapeStyle body{Alpha(p.fill, a), true, Alpha(p.fillBottom, a), Alpha(p.outline, a), 0.055f * PPU};
    pen.Ellipse(c, radii, body);
    pen.Ellipse(pen.Body({0, -0.32f}), {0.5f * motion.squash.x, 0.34f * motion.squash.y},
                ShapeStyle::Flat(Alpha(p.belly, 0.8f * a)));
    if (bush) {
        PaintBushFront(pen, p, a);
    } else if (crab) {
        PaintCrabFront(pen, p, a);
    } else if (beetle) {
        PaintBeetleFront(pen, p, a);
    } else if (factory) {
        // A warning band across the belly and rivets round the rim.
        const Vector2 band = pen.Body({0, -0.63f});
        for (int i = -2; i <= 2; ++i) {
            const Vector2 s = band + Vector2{i * pen.Scale(0.12f), 0};
            pen.Polygon({s + Vector2{-0.06f, -0.06f}, s + Vector2{0.01f, -0.06f}, s + Vector2{0.06f, 0.06f},
                         s + Vector2{-0.01f, 0.06f}},
                        ShapeStyle::Flat(Alpha(i % 2 == 0 ? p.accent2 : INK, a)));
        }
        for (int i = 0; i < 8; ++i) {
            // The rivets sit at 0.86 of the squashed radii, so they keep inside the rim however
            // flat the body gets.
            const float ang = i * TAU / 8 + 0.2f;
            pen.Circle(
                c + Vector2{std::cos(ang) * radii.x * 0.86f, std::sin(ang) * radii.y * 0.86f} * motion.scale,
                0.035f, ShapeStyle::Flat(Alpha(p.accent, a)));
        }
    } else {
        // Moss spots.
        pen.Circle(pen.Body({-0.5f, 0.35f}), 0.08f, ShapeStyle::Flat(Alpha(p.accent2, 0.7f * a)));
        pen.Circle(pen.Body({0.55f, 0.3f}), 0.06f, ShapeStyle::Flat(Alpha(p.accent2, 0.7f * a)));
        pen.Circle(pen.Body({0.45f, 0.5f}), 0.04f, ShapeStyle::Flat(Alpha(p.accent2, 0.7f * a)));
    }
    // The face comes after the belly and the markings, so nothing of those can cover an eye or the
    // mouth.
    PaintEyes(pen, p, mode, n, a);
    PaintMouth(pen, p, mode, n, a);
    if (mode == Mode::Cooldown) {
        // A drop of sweat.
        const Vector2 d = pen.Body({0.62f, 0.45f}) + Vector2{0, -0.1f * n};
        pen.Polygon({d + Vector2{0, 0.1f}, d + Vector2{-0.05f, -0.01f}, d + Vector2{0.05f, -0.01f}},
                    ShapeStyle::Flat(Alpha({0.55f, 0.8f, 1, 1}, a)));
        pen.Circle(d + Vector2{0, -0.02f}, 0.05f, ShapeStyle::Flat(Alpha({0.55f, 0.8f, 1, 1}, a)));
    }
}

void BossLook::PaintStars(ArtCanvas& canvas, const engine::FigurePose& pose) {
    const float n = Time01(pose);
    const Pen pen{canvas, Motion{}};
    for (int i = 0; i < 4; ++i) {
        // The stars are a quarter turn apart and go round once as n runs from 0 to 1, so the loop
        // closes.
        const float ang = n * TAU + i * TAU / 4;
        const Vector2 at{std::cos(ang) * 0.62f, std::sin(ang) * 0.17f};
        const float size = 0.15f + 0.04f * std::sin(ang);
        pen.Polygon(Star(at, size),
                    ShapeStyle::Outlined({1, 0.86f, 0.25f, 1}, {0.55f, 0.35f, 0.05f, 1}, 0.02f * PPU));
    }
}

std::shared_ptr<engine::FigureArt> BossLook::BodyArt() {
    // The weak pointer shares one art among its users without keeping it alive: once the last of
    // them lets go it is freed, and the next call makes a new one. A shared pointer here would
    // hold it for the whole run.
    static std::weak_ptr<engine::FigureArt> slot;
    if (auto art = slot.lock()) return art;
    engine::FigureArt::Settings settings;
    settings.size = {ART_SIZE, ART_SIZE};
    settings.pixelsPerUnit = PPU;
    settings.framesPerSecond = 20;
    auto art = std::make_shared<engine::FigureArt>(settings, &BossLook::Paint);
    slot = art;
    return art;
}

std::shared_ptr<engine::FigureArt> BossLook::StarsArt() {
    static std::weak_ptr<engine::FigureArt> slot;
    if (auto art = slot.lock()) return art;
    engine::FigureArt::Settings settings;
    // Half as high as wide, because the stars' orbit is flat: 0.62 units across against 0.17 up.
    settings.size = {STARS_SIZE, STARS_SIZE * 0.5f};
    settings.pixelsPerUnit = PPU;
    settings.framesPerSecond = 20;
    auto art = std::make_shared<engine::FigureArt>(settings, &BossLook::PaintStars);
    slot = art;
    return art;
}

// Paints one idle picture of a numbered boss. When its figure data does not load, the reason is
// logged and null is returned, so the caller has to test the result, as UIBossHeart::AddSprites
// does.
std::shared_ptr<engine::Sprite> BossLook::Portrait(int number) {
    std::string error;
    auto data = engine::SkeletonData::Load(engine::Resources::Default(),
                                           "Figures/Boss/Boss" + std::to_string(number), error);
    if (!data) {
        engine::Log::Info("no portrait for boss " + std::to_string(number) + ": " + error);
        return nullptr;
    }
    engine::FigurePose pose;
    // The pose only borrows the data, so data has to stay alive until Paint is done.
    pose.data = data.get();
    // Odd bosses live on grass, even ones in the factory.
    pose.skin = number % 2 == 1 ? "grass" : "factory";
    pose.animation = "idle";
    pose.duration = 2;
    ArtCanvas canvas(PORTRAIT_PIXELS, PORTRAIT_PIXELS);
    Paint(canvas, pose);
    // The name follows the same pattern as the one UIBossHeart puts together from AVATAR_PATH and
    // the number, so a change to one needs the other changed too.
    return engine::Sprite::Create(canvas.TakeImage(), "avatarboss/boss" + std::to_string(number));
}

}  // namespace game

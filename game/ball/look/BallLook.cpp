/*
 * Paints one frame of a cartoon ball from signed distance functions. Paint reads the skin's
 * colours and pattern, turns the animation's name and time into an Expression, and builds a
 * Painter that maps ball units to pixels; the Paint helpers then fill shapes from back to front,
 * so their order decides what covers what. The layer argument splits body, light and face into
 * separate pictures. Nothing is remembered between frames, so the same pose gives the same image,
 * and MakeArt wraps the painting for the figure renderer.
 */
#include "game/ball/look/BallLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::FigurePose;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

using engine::Hex;

constexpr float TAU = 2 * engine::PI;

constexpr Color INK = Hex(0x2a2135);
constexpr Color WHITE = Hex(0xffffff);
constexpr Color MOUTH = Hex(0x6e1f35);
constexpr Color TONGUE = Hex(0xff7d93);
constexpr Color BLUSH = Hex(0xff5f86);
constexpr Color HEART = Hex(0xff3f6c);
constexpr Color TEAR = Hex(0x63c6ff);
constexpr Color GOLD = Hex(0xffd23f);

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
Color Mix(Color a, Color b, float t) {
    return engine::Lerp(a, b, t);
}

float Fract(float v) {
    return v - std::floor(v);
}
// The result takes the sign of m, unlike fmod: Mod(-90, 360) is 270. Repeating patterns need this
// to continue unbroken across the ball's left and lower halves, where coordinates are negative.
float Mod(float v, float m) {
    return v - m * std::floor(v / m);
}
// Starts fast and settles: 0.5 gives 0.75. Because t is clamped, callers can pass expressions like
// (n - 0.8) * 5, which stay at 0 until n reaches 0.8 and hold at 1 afterwards.
float EaseOut(float t) {
    t = engine::Clamp01(t);
    return 1 - (1 - t) * (1 - t);
}
// Half a sine between from and to, zero outside: Pulse(0.175, 0, 0.35) is at its peak of 1.
float Pulse(float n, float from, float to) {
    if (n <= from || n >= to) return 0;
    return std::sin((n - from) / (to - from) * engine::PI);
}

// Signed distances in ball units (radius 1, y up).
float SdCircle(Vector2 p, Vector2 c, float r) {
    // Negative inside, zero on the edge, positive outside. The painting code builds on this sign:
    // min joins two shapes, max keeps their overlap, and abs(d) - w leaves a band 2w wide along
    // the edge.
    return (p - c).Length() - r;
}
// An estimate, exact along the two axes: the scaled radius minus 1, divided by how fast it grows.
// At the centre that rate is zero, so the smaller radius is returned as the depth instead of
// dividing by it. Both radii must be non-zero.
float SdEllipse(Vector2 p, Vector2 c, Vector2 r) {
    Vector2 q = p - c;
    float k0 = Vector2{q.x / r.x, q.y / r.y}.Length();
    float k1 = Vector2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
    return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(r.x, r.y);
}
// The point is projected onto the segment and held between its ends, which gives round caps. Here
// width is the full thickness, and a segment of zero length becomes a dot.
float SdSegment(Vector2 p, Vector2 a, Vector2 b, float width) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = ba.Dot(ba);
    float h = len2 > 0 ? std::clamp(pa.Dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length() - width * 0.5f;
}
// The rounding lies within half, so it doesn't enlarge the box: with a half width of 0.27 and
// round 0.13 the straight core reaches 0.14 and the rounding supplies the rest. Keep round no
// larger than the smaller half.
float SdBox(Vector2 p, Vector2 c, Vector2 half, float round) {
    Vector2 q{std::abs(p.x - c.x) - half.x + round, std::abs(p.y - c.y) - half.y + round};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - round;
}
// A stroke along a circle from `from` to `to` degrees (counter-clockwise from +x), with round caps.
float SdArc(Vector2 p, Vector2 c, float r, float from, float to, float width) {
    Vector2 q = p - c;
    float a = std::atan2(q.y, q.x) * engine::RAD2DEG;
    // Measures the angle from the start of the stroke, so the jump in atan2 at 180 degrees doesn't
    // matter. For a stroke from 200 to 340, straight down is -90, which becomes 70 and lies within
    // the span of 140. The end must not be below the start.
    float rel = Mod(a - from, 360.0f);
    if (rel <= to - from) return std::abs(q.Length() - r) - width * 0.5f;
    Vector2 e0 = c + Vector2{std::cos(from * engine::DEG2RAD), std::sin(from * engine::DEG2RAD)} * r;
    Vector2 e1 = c + Vector2{std::cos(to * engine::DEG2RAD), std::sin(to * engine::DEG2RAD)} * r;
    // Beyond the span the nearer end point decides, which forms the round caps.
    return std::min((p - e0).Length(), (p - e1).Length()) - width * 0.5f;
}
// Works on a heart of unit size with its tip at the origin, mirrored so that only the right half
// is solved. The 0.55 shift puts the tip 0.55 * size below c, and the result is scaled back to
// ball units at the end. The size must be above zero.
float SdHeart(Vector2 p, Vector2 c, float size) {
    Vector2 q = (p - c) / size + Vector2{0, 0.55f};
    q.x = std::abs(q.x);
    auto dot2 = [](Vector2 v) { return v.Dot(v); };
    float d;
    // Above the diagonal the outline is an arc around (0.25, 0.75). Below it the nearest point is
    // either the notch at (0, 1) or a point on the straight side, and the sign tells inside from
    // outside.
    if (q.y + q.x > 1.0f) {
        d = std::sqrt(dot2(q - Vector2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
    } else {
        float m = std::max(q.x + q.y, 0.0f) * 0.5f;
        d = std::sqrt(std::min(dot2(q - Vector2{0, 1}), dot2(q - Vector2{m, m}))) *
            (q.x - q.y < 0 ? -1.0f : 1.0f);
    }
    return d * size;
}
// Five-pointed star with a tip at the top. The reflections fold all ten edges onto one, so a
// single segment distance is enough. The notches lie at inner * r from the centre: r 0.34 with
// inner 0.45 puts them at 0.153.
float SdStar(Vector2 p, Vector2 c, float r, float inner) {
    const Vector2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
    Vector2 q = p - c;
    q.x = std::abs(q.x);
    q = q - k1 * (2 * std::max(k1.Dot(q), 0.0f));
    q = q - k2 * (2 * std::max(k2.Dot(q), 0.0f));
    q.x = std::abs(q.x);
    q.y -= r;
    Vector2 ba = Vector2{-k1.y, k1.x} * inner - Vector2{0, 1};
    float h = std::clamp(q.Dot(ba) / ba.Dot(ba), 0.0f, r);
    return (q - ba * h).Length() * ((q.y * ba.x - q.x * ba.y) < 0 ? -1.0f : 1.0f);
}
// Acts as min once the distances differ by k or more. When they are closer it also lowers the
// result, by k / 4 where they are equal, and this fills the crease between the shapes. k must be
// positive.
float SmoothMin(float a, float b, float k) {
    float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}
// A circle blended into a tiny one 1.9 radii above it; the wide blend draws out the tapered neck
// of a drop.
float SdDrop(Vector2 p, Vector2 c, float r) {
    return SmoothMin(SdCircle(p, c, r), SdCircle(p, c + Vector2{0, r * 1.9f}, r * 0.08f), r * 1.6f);
}

using Sdf = std::function<float(Vector2)>;

// Maps ball units (centre 0, radius 1, y up) onto canvas pixels, with the pose's squash, tilt and bob.
struct Painter {
    // Held by reference, so the canvas must outlive the painter. A copy of a painter draws on the
    // same canvas.
    ArtCanvas& canvas;
    Vector2 origin;
    float radius;
    Vector2 squash{1, 1};
    float tilt = 0;  // degrees, counter-clockwise
    Vector2 offset;  // ball units, after squash and tilt

    // The order is squash, tilt, offset, then scale with y turned to point down, and Fill undoes
    // exactly these steps in reverse, so the two must change together. With origin (100, 100),
    // radius 50 and no deformation, (0, 1) lands on (100, 50).
    Vector2 ToPixels(Vector2 u) const {
        Vector2 r = engine::Rotate({u.x * squash.x, u.y * squash.y}, tilt) + offset;
        return {origin.x + r.x * radius, origin.y - r.y * radius};
    }
    // One factor has to serve both axes, and the smaller squash never overstates a distance in
    // pixels. Radius 50 with squash 1.05 by 0.95 gives 47.5.
    float PixelsPerUnit() const { return radius * std::min(squash.x, squash.y); }

    // The corners lo and hi bound the shape in ball units and become the pixel area to visit, so a
    // box that is too small crops the shape.
    void Fill(const Sdf& sdf, Vector2 lo, Vector2 hi, const ShapeStyle& style) const {
        // A tilt can make any corner the outermost one, so all four go into the pixel box.
        Vector2 corners[4] = {ToPixels(lo), ToPixels({hi.x, lo.y}), ToPixels(hi), ToPixels({lo.x, hi.y})};
        Vector2 mn = corners[0], mx = corners[0];
        for (auto& c : corners) {
            mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
            mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
        }
        float scale = PixelsPerUnit();
        // The inverse of ToPixels, with the tilt's sine and cosine worked out once per shape.
        float c = std::cos(-tilt * engine::DEG2RAD), sn = std::sin(-tilt * engine::DEG2RAD);
        // The divisions are done once here because the function below runs per pixel. Radius and
        // both squash factors must therefore be non-zero.
        float inv = 1 / radius, isx = 1 / squash.x, isy = 1 / squash.y;
        Vector2 o = origin, off = offset;
        canvas.Shape(
            [&](Vector2 px) {
                // Back from pixels to ball units: origin, scale, y direction and offset are undone
                // first, then the tilt, and the squash last. The distance is returned in pixels.
                float x = (px.x - o.x) * inv - off.x, y = -(px.y - o.y) * inv - off.y;
                return sdf({(x * c - y * sn) * isx, (x * sn + y * c) * isy}) * scale;
            },
            mn, mx, style);
    }
    void Fill(const Sdf& sdf, Vector2 center, float reach, Color color) const {
        Fill(sdf, center - Vector2{reach, reach}, center + Vector2{reach, reach}, ShapeStyle::Flat(color));
    }
    // The outline width is given in ball units and converted, so it keeps its proportion to the
    // ball at any radius.
    void FillOutlined(const Sdf& sdf, Vector2 center, float reach, Color fill, Color outline,
                      float width) const {
        Fill(sdf, center - Vector2{reach, reach}, center + Vector2{reach, reach},
             ShapeStyle::Outlined(fill, outline, width * PixelsPerUnit()));
    }
};

struct Skin {
    Color body = Hex(0xff7a3d), shade = Hex(0xc9461f), outline = Hex(0x8f2f16);
    Color accent = Hex(0xffd166), accent2 = Hex(0xffffff);
    std::string pattern = "plain";
};

// Without a style object the built-in orange skin is used whole. Otherwise the body colour has to
// be read first, since a missing shade or outline is mixed from it and darkens along with the
// skin.
Skin ReadSkin(const FigurePose& pose) {
    Skin s;
    if (!pose.data || !pose.data->style.is_object()) return s;
    const auto& st = pose.data->style;
    auto color = [&](const char* key, Color fallback) {
        return st.contains(key) ? BallLook::ParseColor(st[key], fallback) : fallback;
    };
    s.body = color("body", s.body);
    s.shade = color("shade", Mix(s.body, INK, 0.3f));
    s.outline = color("outline", Mix(s.body, INK, 0.55f));
    s.accent = color("accent", s.accent);
    s.accent2 = color("accent2", s.accent2);
    if (st.contains("pattern") && st["pattern"].is_string()) s.pattern = st["pattern"].get<std::string>();
    return s;
}

// Sunglasses and Wink are resolved in Paint; PaintEye draws the other kinds.
enum class Eyes { Open, Wide, Happy, Closed, Squeeze, Cross, Hearts, SideEye, Sunglasses, Wink };
enum class Brows { None, Raised, Angry, Sad, OneUp };
enum class Mouth { Smile, Laugh, Grin, O, Frown, Wavy, Flat, Smirk };
enum class Hand { None, ThumbUp, PointRight, PointLeft };

// The face and body of one moment of one animation.
struct Expression {
    Eyes eyes = Eyes::Open;
    float lid = 1;  // 1 open, 0 shut
    Vector2 look;   // pupil direction, -1..1
    float eyeScale = 1;
    Brows brows = Brows::None;
    Mouth mouth = Mouth::Smile;
    float mouthOpen = 0.6f;
    float mouthWidth = 1;
    float blush = 0.55f;
    Vector2 squash{1, 1};
    float tilt = 0;
    float bob = 0;
    Color tint{0, 0, 0, 0};
    Hand hand = Hand::None;
    float handPhase = 1;  // 0 hidden, 1 fully out
    float glassesDrop = 0;
    float shine = -1;  // position of the sunglasses' shine, -1 none
    bool hearts = false, bubbles = false, stars = false, tears = false, sweat = false, sparkle = false;
    bool sadTear = false;
};

// The lid closes and reopens in a straight line over 0.16 seconds starting at `at`, once per
// period. With `at` 1, time 1.04 gives 0.5, 1.08 gives 0 and 1.16 is open again. The period must
// not be zero.
float Blink(float time, float period, float at) {
    float p = Mod(time, period) - at;
    if (p < 0 || p > 0.16f) return 1;
    return std::abs(p - 0.08f) / 0.08f;
}

// Each branch changes only what differs from the default Expression. Names are compared exactly,
// and the numbers are driven by n, the progress from 0 to 1. Sines over a whole number of turns
// end where they began, so such motions loop without a jump.
Expression ExpressionFor(std::string_view name, float time, float duration) {
    Expression e;
    // A duration of zero holds the first moment instead of dividing by it.
    float n = duration > 0 ? engine::Clamp01(time / duration) : 0;
    float wave = std::sin(n * TAU);
    if (name == "Hurt") {
        // Falls from 1 to about 0.007 over the animation, so the wobble and the red flash both die
        // away. The ball starts at 1.16 wide and 0.84 high.
        float k = std::exp(-5 * n);
        e.eyes = Eyes::Squeeze;
        e.mouth = Mouth::Wavy;
        e.brows = Brows::Sad;
        e.squash = {1 + 0.16f * k * std::cos(n * 18), 1 - 0.16f * k * std::cos(n * 18)};
        e.tint = WithAlpha(Hex(0xff2d2d), 0.4f * k);
        e.stars = true;
        e.sweat = true;
        e.blush = 0;
    } else if (name == "Die_In_Water") {
        e.eyes = Eyes::Cross;
        e.mouth = Mouth::O;
        e.mouthOpen = 0.7f + 0.3f * std::sin(n * TAU * 2);
        e.tilt = 6 * wave;
        e.bob = 0.04f * std::sin(n * TAU + 1);
        e.tint = WithAlpha(Hex(0x4a8fe0), 0.28f);
        e.bubbles = true;
        e.blush = 0;
    } else if (name == "Laugh") {
        e.eyes = Eyes::Happy;
        e.mouth = Mouth::Laugh;
        e.mouthOpen = 0.65f + 0.35f * std::abs(std::sin(n * engine::PI * 3));
        // Three hops in the animation. The squash is the reverse of the height: full at the
        // ground, where hop is 0, and gone at the top.
        float hop = std::abs(std::sin(n * engine::PI * 3));
        e.squash = {1 + 0.05f * (1 - hop), 1 - 0.05f * (1 - hop)};
        e.bob = 0.05f * hop;
        e.blush = 0.8f;
    } else if (name == "Laugh_2") {
        e.eyes = Eyes::Closed;
        e.mouth = Mouth::Grin;
        e.mouthOpen = 0.75f + 0.25f * std::abs(std::sin(n * engine::PI * 4));
        e.tilt = 8 * std::sin(n * TAU * 2);
        e.tears = true;
        e.blush = 0.8f;
    } else if (name == "Laugh_3") {
        e.eyes = Eyes::Wink;
        e.mouth = Mouth::Laugh;
        e.mouthOpen = 0.7f + 0.3f * std::abs(std::sin(n * engine::PI * 3));
        // Leans over in the first quarter, holds 10 degrees, and straightens again from 0.8 to the
        // end.
        e.tilt = 10 * EaseOut(n * 4) * (1 - EaseOut((n - 0.8f) * 5));
        e.sparkle = true;
        e.blush = 0.9f;
    } else if (name == "Love") {
        e.eyes = Eyes::Hearts;
        e.eyeScale = 1 + 0.14f * std::abs(std::sin(n * engine::PI * 4));
        e.mouth = Mouth::Smile;
        e.mouthWidth = 1.1f;
        e.blush = 1;
        e.hearts = true;
        e.bob = 0.03f * wave;
    } else if (name == "Like") {
        e.eyes = Eyes::Wink;
        e.mouth = Mouth::Smile;
        e.mouthWidth = 1.15f;
        e.hand = Hand::ThumbUp;
        // The hand is fully out after a fifth of the time and goes back in from 0.85, where the
        // factor 6.6 brings it to 0.99 by the end.
        e.handPhase = EaseOut(n * 5) * (1 - EaseOut((n - 0.85f) * 6.6f));
        e.bob = 0.03f * std::abs(std::sin(n * engine::PI * 2));
        e.blush = 0.7f;
    } else if (name == "Cool") {
        e.eyes = Eyes::Sunglasses;
        e.glassesDrop = 1 - EaseOut(n * 4);
        // The shine crosses the lens between 0.35 and 0.75 of the time; at n 0.55 it is halfway.
        // Outside that window -1 turns it off.
        e.shine = n > 0.35f && n < 0.75f ? (n - 0.35f) / 0.4f : -1;
        e.mouth = Mouth::Smirk;
        e.tilt = -5 * EaseOut(n * 3);
        e.blush = 0.3f;
        e.sparkle = n > 0.35f;
    } else if (name == "Wow") {
        e.eyes = Eyes::Wide;
        e.eyeScale = 1 + 0.12f * EaseOut(n * 5);
        e.brows = Brows::Raised;
        e.mouth = Mouth::O;
        e.mouthOpen = EaseOut(n * 4);
        e.squash = {1 - 0.05f * Pulse(n, 0, 0.35f), 1 + 0.07f * Pulse(n, 0, 0.35f)};
        e.bob = 0.06f * Pulse(n, 0, 0.35f);
        e.sparkle = true;
        e.blush = 0.4f;
    } else if (name == "Glanced") {
        e.eyes = Eyes::SideEye;
        e.look = {0.9f, -0.1f};
        e.brows = Brows::OneUp;
        e.mouth = Mouth::Flat;
        e.blush = 0.25f;
    } else if (name == "Glance") {
        e.eyes = Eyes::Open;
        float side = std::sin(n * TAU);
        // Multiplying before the limit makes the eyes rest at each side instead of drifting: the
        // look stays at full once the sine passes 0.4.
        e.look = {side > 0 ? std::min(1.0f, side * 2.5f) : std::max(-1.0f, side * 2.5f), 0.1f};
        e.mouth = Mouth::O;
        e.mouthOpen = 0.35f;
        // Starting 0.08 seconds early puts the shut moment exactly at half time, when the look
        // passes from one side to the other.
        e.lid = Blink(time, duration, duration * 0.5f - 0.08f);
    } else if (name == "Angry") {
        e.eyes = Eyes::Open;
        e.brows = Brows::Angry;
        e.mouth = Mouth::Frown;
        e.tint = WithAlpha(Hex(0xff3b1f), 0.18f + 0.1f * std::abs(wave));
        e.squash = {1 + 0.03f * std::sin(n * TAU * 6), 1 - 0.03f * std::sin(n * TAU * 6)};
        e.blush = 0;
    } else if (name == "Falied") {
        e.eyes = Eyes::Open;
        e.look = {0, -0.8f};
        e.brows = Brows::Sad;
        e.mouth = Mouth::Frown;
        e.squash = {1.03f, 0.97f};
        e.sadTear = true;
        e.lid = Blink(time, duration, duration * 0.6f);
        e.blush = 0.2f;
    } else if (name == "Falied_2") {
        e.eyes = Eyes::Closed;
        e.brows = Brows::Sad;
        e.mouth = Mouth::Wavy;
        e.squash = {1.04f + 0.02f * wave, 0.95f - 0.02f * wave};
        e.sweat = true;
        e.blush = 0;
    } else if (name == "Hand_pointing_R" || name == "Hand_pointing_L") {
        bool right = name == "Hand_pointing_R";
        e.eyes = Eyes::Open;
        e.look = {right ? 0.8f : -0.8f, 0};
        e.mouth = Mouth::Smile;
        e.hand = right ? Hand::PointRight : Hand::PointLeft;
        e.handPhase = EaseOut(n * 5) * (1 - EaseOut((n - 0.85f) * 6.6f));
        e.tilt = right ? -4.0f : 4.0f;
        e.lid = Blink(time, duration, duration * 0.7f);
    } else {
        // "Stand_still" and anything unknown: breathing, an idle glance and a blink.
        e.squash = {1 - 0.018f * wave, 1 + 0.025f * wave};
        // The 2.4 seconds stand in for a missing duration, as Blink would otherwise divide by a
        // zero period.
        e.lid = Blink(time, duration > 0 ? duration : 2.4f, (duration > 0 ? duration : 2.4f) * 0.8f);
        e.look = {0.25f * std::sin(n * TAU), 0};
        e.mouthWidth = 0.9f;
    }
    return e;
}

// Paints the skin's marks over the plain body, with later fills covering earlier ones. A pattern
// name that matches no branch, "plain" among them, adds nothing.
void PaintPattern(const Painter& p, const Skin& s) {
    auto body = [](Vector2 u) { return SdCircle(u, {0, 0}, 1); };
    // Taking the larger of the two distances cuts every mark at the edge of the ball, so the
    // patterns may run past it. The returned function keeps its own copies and doesn't depend on
    // the arguments staying alive.
    auto clip = [&](Sdf sdf) { return [=](Vector2 u) { return std::max(sdf(u), body(u)); }; };
    auto fillAll = [&](Sdf sdf, Color c) {
        p.Fill(clip(std::move(sdf)), {-1, -1}, {1, 1}, ShapeStyle::Flat(c));
    };
    // A small mark: only the pixels around it are visited.
    auto fillAt = [&](Sdf sdf, Vector2 at, float reach, Color c) {
        // The box is trimmed to the ball's square, since the clip removes the rest anyway: a mark
        // at x -0.52 with reach 0.5 would begin at -1.02 and begins at -1. Nothing is drawn if no
        // box is left.
        Vector2 lo{std::max(at.x - reach, -1.0f), std::max(at.y - reach, -1.0f)};
        Vector2 hi{std::min(at.x + reach, 1.0f), std::min(at.y + reach, 1.0f)};
        if (lo.x < hi.x && lo.y < hi.y) p.Fill(clip(std::move(sdf)), lo, hi, ShapeStyle::Flat(c));
    };
    const std::string& pat = s.pattern;
    if (pat == "spots") {
        const std::array<std::array<float, 3>, 7> spots{{{-0.55f, 0.55f, 0.17f},
                                                         {0.58f, 0.5f, 0.13f},
                                                         {0.05f, -0.72f, 0.2f},
                                                         {-0.72f, -0.28f, 0.12f},
                                                         {0.7f, -0.38f, 0.14f},
                                                         {0.05f, 0.82f, 0.1f},
                                                         {-0.36f, -0.72f, 0.09f}}};
        for (auto& d : spots)
            fillAt(
                [d](Vector2 u) {
                    return SdCircle(u, {d[0], d[1]}, d[2]);
                },
                {d[0], d[1]}, d[2] + 0.02f, s.accent);
    } else if (pat == "stripes") {
        // Repeats every 0.52 in height with bands 0.2 thick, centred at 0.1, 0.62, -0.42 and so
        // on.
        fillAll([](Vector2 u) { return std::abs(Mod(u.y + 0.16f, 0.52f) - 0.26f) - 0.1f; }, s.accent);
    } else if (pat == "meridians") {
        fillAll(
            [](Vector2 u) {
                // This is half the ball's width at that height. Dividing x by it bends the stripes
                // together towards the poles, and multiplying the result by it returns to ball
                // units. The floor of 0.04 keeps w at 0.2 or more, so the division holds at the
                // very top.
                float w = std::sqrt(std::max(1 - u.y * u.y, 0.04f));
                float x = u.x / w;
                return (std::abs(Mod(x + 0.22f, 0.44f) - 0.22f) - 0.07f) * w;
            },
            s.accent);
    } else if (pat == "band") {
        // The wide band goes first, so that the narrow one shows as a line along its middle.
        fillAll([](Vector2 u) { return std::abs(u.y + 0.6f) - 0.16f; }, s.accent);
        fillAll([](Vector2 u) { return std::abs(u.y + 0.6f) - 0.045f; }, s.accent2);
    } else if (pat == "halves") {
        fillAll([](Vector2 u) { return u.y + 0.3f - 0.07f * std::sin(u.x * 7); }, s.accent);
    } else if (pat == "segments") {
        // A beach ball: slices fanning out from a pole above the face.
        for (int k = 0; k < 2; ++k) {
            Color c = k == 0 ? s.accent : s.accent2;
            fillAll(
                [k](Vector2 u) {
                    Vector2 pole{0, 1.7f};
                    Vector2 q = u - pole;
                    float a = std::atan2(q.x, -q.y);  // 0 straight down
                    float slice = engine::PI / 7;
                    // The slices repeat in threes: k 0 takes the accent, k 1 the second accent,
                    // and the third is left in the body colour. The half slice added and removed
                    // centres each one on rel 0.
                    float rel = Mod(a + slice * 0.5f - k * slice, slice * 3) - slice * 0.5f;
                    float d = std::abs(rel) - slice * 0.5f;
                    // An angle times the distance from the pole is a length, which the fill needs
                    // for an even edge.
                    return d * q.Length();
                },
                c);
        }
    } else if (pat == "star") {
        fillAt(
            [](Vector2 u) {
                return SdStar(u, {0.48f, -0.5f}, 0.34f, 0.45f);
            },
            {0.48f, -0.5f}, 0.36f, s.accent);
        fillAt(
            [](Vector2 u) {
                return SdStar(u, {-0.62f, 0.55f}, 0.16f, 0.45f);
            },
            {-0.62f, 0.55f}, 0.18f, s.accent2);
    } else if (pat == "heart") {
        fillAt([](Vector2 u) { return SdHeart(u, {-0.52f, -0.5f}, 0.42f); }, {-0.52f, -0.5f}, 0.5f, s.accent);
        fillAt([](Vector2 u) { return SdHeart(u, {0.62f, 0.52f}, 0.22f); }, {0.62f, 0.52f}, 0.27f, s.accent2);
    } else if (pat == "bolt") {
        std::vector<Vector2> pts{{0.55f, 0.05f}, {0.2f, -0.45f},  {0.42f, -0.45f}, {0.25f, -0.95f},
                                 {0.8f, -0.32f}, {0.55f, -0.32f}, {0.75f, 0.05f}};
        std::vector<Vector2> px;
        // Polygon works in pixels and skips the clip, so the points are converted by hand and must
        // stay within the unit circle. The lowest lies about 0.98 from the centre.
        for (auto& q : pts) px.push_back(p.ToPixels(q));
        p.canvas.Polygon(px, ShapeStyle::Flat(s.accent));
        fillAll([](Vector2 u) { return std::abs(u.y - 0.86f) - 0.07f; }, s.accent2);
    } else if (pat == "zigzag") {
        fillAll(
            [](Vector2 u) {
                // A triangle wave from -0.5 to 0.5 that repeats about every 0.77 across; it shifts
                // the band up and down into a zigzag.
                float tri = std::abs(Mod(u.x * 2.6f, 2.0f) - 1) - 0.5f;
                return std::abs(u.y + 0.58f + 0.12f * tri) - 0.1f;
            },
            s.accent);
        fillAll(
            [](Vector2 u) {
                float tri = std::abs(Mod(u.x * 2.6f, 2.0f) - 1) - 0.5f;
                return std::abs(u.y + 0.9f + 0.12f * tri) - 0.05f;
            },
            s.accent2);
    } else if (pat == "checks") {
        fillAll(
            [](Vector2 u) {
                const float size = 0.4f;
                float cx = Mod(u.x, 2 * size) - size, cy = Mod(u.y + 0.1f, 2 * size) - size;
                // Distance to the nearest border of the cell. Cells where cx and cy have the same
                // sign are filled, which alternates like a chessboard.
                float edge = std::min({std::abs(cx), std::abs(cy), size - std::abs(cx), size - std::abs(cy)});
                return cx * cy > 0 ? -edge : edge;
            },
            WithAlpha(s.accent, 0.9f));
    } else if (pat == "freckles") {
        const std::array<Vector2, 12> dots{{{-0.62f, -0.12f},
                                            {-0.52f, -0.24f},
                                            {-0.7f, -0.3f},
                                            {0.62f, -0.12f},
                                            {0.52f, -0.24f},
                                            {0.7f, -0.3f},
                                            {-0.3f, 0.72f},
                                            {0.1f, 0.8f},
                                            {0.42f, 0.68f},
                                            {-0.5f, -0.7f},
                                            {0.3f, -0.8f},
                                            {0.72f, 0.32f}}};
        for (auto d : dots) fillAt([d](Vector2 u) { return SdCircle(u, d, 0.045f); }, d, 0.07f, s.accent);
    } else if (pat == "patches") {
        fillAll([](Vector2 u) { return SdEllipse(u, {-0.75f, 0.55f}, {0.38f, 0.3f}); }, s.accent);
        fillAll([](Vector2 u) { return SdEllipse(u, {0.6f, -0.7f}, {0.45f, 0.32f}); }, s.accent);
        fillAll([](Vector2 u) { return SdEllipse(u, {0.85f, 0.4f}, {0.2f, 0.28f}); }, s.accent2);
        fillAll([](Vector2 u) { return SdEllipse(u, {-0.55f, -0.75f}, {0.26f, 0.2f}); }, s.accent2);
    } else if (pat == "rings") {
        fillAll([](Vector2 u) { return std::abs(u.y + 0.5f) - 0.06f; }, s.accent);
        fillAll([](Vector2 u) { return std::abs(u.y + 0.74f) - 0.06f; }, s.accent2);
        fillAll([](Vector2 u) { return std::abs(u.y - 0.72f) - 0.06f; }, s.accent);
    } else if (pat == "rainbow") {
        const Color bands[] = {Hex(0xff5a5a), Hex(0xffa23a), Hex(0xffe14d),
                               Hex(0x6fd66a), Hex(0x4db2ff), Hex(0x9b7bff)};
        for (int i = 0; i < 6; ++i) {
            // The radii step by 0.13 while each band is 0.132 thick, so neighbours overlap
            // slightly and no body colour shows between them.
            float r = 1.25f - i * 0.13f;
            fillAll([r](Vector2 u) { return std::abs(SdCircle(u, {0, -1.45f}, r)) - 0.066f; }, bands[i]);
        }
    } else if (pat == "stitches") {
        for (float side : {-1.0f, 1.0f}) {
            // The seam is part of a circle centred outside the ball: 1.55 - 0.95 makes it cross
            // the middle line at 0.6 on each side.
            Vector2 c{side * 1.55f, 0};
            fillAll([c](Vector2 u) { return std::abs(SdCircle(u, c, 0.95f)) - 0.025f; }, s.accent);
            for (int i = -5; i <= 5; ++i) {
                // Eleven stitches, 9 degrees apart, spread around the point of the seam nearest
                // the ball's centre. That direction is 180 degrees for the right circle and 0 for
                // the left.
                float a = (side > 0 ? 180.0f : 0.0f) + i * 9.0f;
                Vector2 dir{std::cos(a * engine::DEG2RAD), std::sin(a * engine::DEG2RAD)};
                Vector2 on = c + dir * 0.95f;
                Vector2 t{-dir.y, dir.x};
                // The opposite shifts along t slant each stitch across the seam instead of leaving
                // it square.
                Vector2 a0 = on - dir * 0.07f + t * 0.03f, a1 = on + dir * 0.07f - t * 0.03f;
                fillAt([a0, a1](Vector2 u) { return SdSegment(u, a0, a1, 0.035f); }, (a0 + a1) * 0.5f, 0.1f,
                       s.accent2);
            }
        }
    }
}

// Form: a darker crescent low on the right, a soft glow top-left and a glossy highlight, all inside
// a circle of `clip` radii (smaller than the body when the light is drawn upright over a squashed ball).
void PaintLight(const Painter& p, const Skin& s, float clip) {
    auto body = [clip](Vector2 u) { return SdCircle(u, {0, 0}, clip); };
    p.Fill(
        [&](Vector2 u) {
            // Subtracts a slightly larger circle moved up and to the left, which leaves only the
            // lower right edge of the body.
            return std::max(body(u), -SdCircle(u, {-0.2f, 0.24f}, 1.06f));
        },
        {0, 0}, 1.05f, WithAlpha(s.shade, 0.55f));
    p.Fill(
        [&](Vector2 u) {
            return std::max(body(u), SdCircle(u, {-0.35f, 0.42f}, 0.55f));
        },
        {0, 0}, 1.05f, WithAlpha(WHITE, 0.12f));
    p.Fill(
        [](Vector2 u) {
            return SdEllipse(u, {-0.46f, 0.6f}, {0.22f, 0.12f});
        },
        {-0.46f, 0.6f}, 0.3f, WithAlpha(WHITE, 0.6f));
    p.Fill(
        [](Vector2 u) {
            return SdCircle(u, {-0.72f, 0.36f}, 0.06f);
        },
        {-0.72f, 0.36f}, 0.1f, WithAlpha(WHITE, 0.5f));
}

void PaintBase(const Painter& p, const Skin& s) {
    // The reach runs a little past the radius, so the edge of the ball isn't cut off by the box.
    p.Fill([](Vector2 u) { return SdCircle(u, {0, 0}, 1); }, {0, 0}, 1.05f, s.body);
    PaintPattern(p, s);
}

void PaintRim(const Painter& p, const Skin& s, const Expression& e) {
    auto body = [](Vector2 u) { return SdCircle(u, {0, 0}, 1); };
    // The tint covers body, pattern and light but comes before the outline, which keeps its own
    // colour.
    if (e.tint.a > 0) p.Fill(body, {0, 0}, 1.05f, e.tint);
    // The band is centred on the ball's edge, 0.045 to each side, so it reaches past radius 1 and
    // needs the larger box.
    p.Fill([&](Vector2 u) { return std::abs(body(u)) - 0.045f; }, {0, 0}, 1.1f, s.outline);
}

// Rest positions of the face in ball units, shared by eyes, brows, glasses and mouth so that they
// move together.
constexpr float EYE_X = 0.35f, EYE_Y = 0.14f, MOUTH_Y = -0.34f;

// Draws one eye; side is -1 for the left and 1 for the right and mirrors the position. The kind is
// passed apart from e.eyes so that a wink can give each eye a different one.
void PaintEye(const Painter& p, const Expression& e, float side, Eyes kind) {
    Vector2 c{side * EYE_X + e.look.x * 0.05f, EYE_Y + e.look.y * 0.03f};
    float s = e.eyeScale;
    switch (kind) {
        case Eyes::Open:
        case Eyes::Wide: {
            bool wide = kind == Eyes::Wide;
            // The lid shortens the eye's height, with a floor that keeps the radius above zero.
            Vector2 r{(wide ? 0.24f : 0.21f) * s, (wide ? 0.3f : 0.27f) * s * std::max(e.lid, 0.08f)};
            // Less than a quarter open, a flat ellipse would be all outline, so a downward curve
            // stands for the closed lid.
            if (e.lid < 0.25f) {
                p.Fill(
                    [=](Vector2 u) {
                        return SdArc(u, c + Vector2{0, 0.1f}, 0.14f, 200, 340, 0.06f);
                    },
                    c, 0.3f, INK);
                return;
            }
            auto sclera = [=](Vector2 u) { return SdEllipse(u, c, r); };
            p.FillOutlined(sclera, c, 0.35f, WHITE, INK, 0.045f);
            Vector2 pc = c + Vector2{e.look.x * 0.07f, e.look.y * 0.08f - 0.02f};
            float pr = (wide ? 0.1f : 0.155f) * s;
            // The pupil is cut to the white shrunk by 0.04, so a sideways look can't push it over
            // the eye's outline.
            p.Fill([=](Vector2 u) { return std::max(SdCircle(u, pc, pr), sclera(u) + 0.04f); }, c, 0.35f,
                   INK);
            p.Fill(
                [=](Vector2 u) {
                    return SdCircle(u, pc + Vector2{0.055f, 0.06f} * s, 0.058f * s);
                },
                c, 0.35f, WHITE);
            p.Fill(
                [=](Vector2 u) {
                    return SdCircle(u, pc + Vector2{-0.05f, -0.06f} * s, 0.027f * s);
                },
                c, 0.35f, WithAlpha(WHITE, 0.8f));
            return;
        }
        case Eyes::Happy:
            p.Fill(
                [=](Vector2 u) {
                    return SdArc(u, c - Vector2{0, 0.07f}, 0.14f, 20, 160, 0.075f);
                },
                c, 0.3f, INK);
            return;
        case Eyes::Closed:
            p.Fill(
                [=](Vector2 u) {
                    return SdArc(u, c + Vector2{0, 0.08f}, 0.14f, 200, 340, 0.075f);
                },
                c, 0.3f, INK);
            return;
        case Eyes::Squeeze: {
            // ">" on the left eye, "<" on the right: both point at the nose.
            float d = -side;
            Vector2 a = c + Vector2{-d * 0.11f, 0.1f}, m = c + Vector2{d * 0.1f, 0},
                    b = c + Vector2{-d * 0.11f, -0.1f};
            p.Fill([=](Vector2 u) { return std::min(SdSegment(u, a, m, 0.07f), SdSegment(u, m, b, 0.07f)); },
                   c, 0.3f, INK);
            return;
        }
        case Eyes::Cross: {
            float k = 0.1f;
            p.Fill(
                [=](Vector2 u) {
                    return std::min(SdSegment(u, c + Vector2{-k, k}, c + Vector2{k, -k}, 0.07f),
                                    SdSegment(u, c + Vector2{-k, -k}, c + Vector2{k, k}, 0.07f));
                },
                c, 0.3f, INK);
            return;
        }
        case Eyes::Hearts: {
            auto heart = [=](Vector2 u) { return SdHeart(u, c, 0.3f * s); };
            p.FillOutlined(heart, c, 0.4f, HEART, Hex(0xb3173f), 0.035f);
            p.Fill(
                [=](Vector2 u) {
                    return SdCircle(u, c + Vector2{-0.07f, 0.06f} * s, 0.045f * s);
                },
                c, 0.3f, WithAlpha(WHITE, 0.85f));
            return;
        }
        case Eyes::SideEye: {
            Vector2 r{0.19f, 0.22f};
            float lidY = c.y + 0.03f;
            // Cuts away everything above lidY, which gives the half-closed, doubtful look; the lid
            // line drawn last covers the cut.
            auto sclera = [=](Vector2 u) { return std::max(SdEllipse(u, c, r), u.y - lidY); };
            p.FillOutlined(sclera, c, 0.35f, WHITE, INK, 0.045f);
            Vector2 pc = c + Vector2{e.look.x * 0.08f, -0.07f};
            p.Fill([=](Vector2 u) { return std::max(SdCircle(u, pc, 0.11f), sclera(u) + 0.04f); }, c, 0.35f,
                   INK);
            p.Fill(
                [=](Vector2 u) {
                    return SdSegment(u, {c.x - 0.2f, lidY}, {c.x + 0.2f, lidY}, 0.06f);
                },
                c, 0.35f, INK);
            return;
        }
        // Sunglasses and Wink draw nothing here, as Paint uses PaintSunglasses for one and an open
        // and a happy eye for the other.
        default:
            return;
    }
}

void PaintSunglasses(const Painter& p, const Expression& e) {
    // The height still to fall: 0.8 above the eyes at the start and 0 in place. Lenses, arms and
    // bridge all add it, so the glasses come down as one piece.
    float drop = e.glassesDrop * 0.8f;
    Color lens = Hex(0x1d1a2c), frame = Hex(0x0f0d18);
    for (float side : {-1.0f, 1.0f}) {
        Vector2 c{side * 0.34f, EYE_Y + 0.02f + drop};
        auto shape = [=](Vector2 u) {
            // Lenses wider at the top, like a pair of aviators.
            float taper = (c.y - u.y) * 0.35f;
            // Scaling x before the box test changes the width with height: at the top edge the
            // taper is -0.0525 and the half width about 0.243, at the bottom about 0.219.
            return SdBox({c.x + (u.x - c.x) * (1 + taper), u.y}, c, {0.23f, 0.15f}, 0.1f);
        };
        p.FillOutlined(shape, c, 0.4f, lens, frame, 0.04f);
        if (e.shine >= 0) {
            float x = c.x - 0.35f + e.shine * 0.7f;
            p.Fill(
                [=](Vector2 u) {
                    // A slanted strip around x, cut to the lens less 0.03 so that it stays off the
                    // frame.
                    return std::max(shape(u) + 0.03f, std::abs((u.x - x) + (u.y - c.y) * 0.7f) - 0.04f);
                },
                c, 0.4f, WithAlpha(WHITE, 0.75f));
        }
        p.Fill(
            [=](Vector2 u) {
                return SdCircle(u, c + Vector2{-0.11f, 0.06f}, 0.035f);
            },
            c, 0.4f, WithAlpha(WHITE, 0.55f));
        Vector2 t0{side * 0.56f, EYE_Y + 0.1f + drop}, t1{side * 0.9f, EYE_Y + 0.2f + drop};
        p.Fill([=](Vector2 u) { return SdSegment(u, t0, t1, 0.05f); }, (t0 + t1) * 0.5f, 0.3f, frame);
    }
    p.Fill(
        [=](Vector2 u) {
            return SdArc(u, {0, EYE_Y + 0.0f + drop}, 0.12f, 35, 145, 0.05f);
        },
        {0, EYE_Y + drop}, 0.3f, frame);
}

void PaintBrows(const Painter& p, const Expression& e) {
    if (e.brows == Brows::None) return;
    for (float side : {-1.0f, 1.0f}) {
        // The height follows the eye scale, so brows clear enlarged eyes.
        float x = side * EYE_X, y = EYE_Y + 0.36f * e.eyeScale;
        // Inner is the end towards the nose on both sides, so one adjustment gives a mirrored
        // pair: lowering inner makes both brows frown.
        Vector2 inner{x - side * 0.13f, y}, outer{x + side * 0.13f, y};
        switch (e.brows) {
            case Brows::Angry:
                inner.y -= 0.1f, outer.y += 0.03f;
                break;
            case Brows::Sad:
                inner.y += 0.06f, outer.y -= 0.06f;
                break;
            case Brows::Raised:
                inner.y += 0.06f, outer.y += 0.06f;
                break;
            case Brows::OneUp:
                if (side > 0)
                    inner.y += 0.09f, outer.y += 0.05f;
                else
                    inner.y -= 0.02f, outer.y -= 0.02f;
                break;
            default:
                break;
        }
        if (e.brows == Brows::Raised) {
            // The arc's centre is 0.1 below the brow line and its radius 0.17, so the crest stands
            // 0.07 above the line.
            Vector2 c{x, y - 0.1f};
            p.Fill([=](Vector2 u) { return SdArc(u, c, 0.17f, 50, 130, 0.055f); }, c, 0.3f, INK);
        } else {
            p.Fill([=](Vector2 u) { return SdSegment(u, inner, outer, 0.06f); }, {x, y}, 0.3f, INK);
        }
    }
}

void PaintMouth(const Painter& p, const Expression& e) {
    float w = e.mouthWidth;
    Vector2 m{e.look.x * 0.05f, MOUTH_Y};
    switch (e.mouth) {
        case Mouth::Smile:
            p.Fill(
                [=](Vector2 u) {
                    // The lower part of a circle whose centre is above the mouth, 42 degrees to
                    // each side of straight down. The frown uses the upper part of a circle below
                    // it.
                    return SdArc(u, m + Vector2{0, 0.16f}, 0.2f * w, 228, 312, 0.06f);
                },
                m, 0.4f, INK);
            return;
        case Mouth::Laugh:
        case Mouth::Grin: {
            float top = m.y + 0.06f;
            // Runs from 0.06 when shut to 0.3 when fully open. Only the lower edge moves, as the
            // top is fixed.
            float depth = 0.06f + 0.24f * e.mouthOpen;
            Vector2 r{0.25f * w, depth};
            // An ellipse cut along its middle, which gives a flat upper lip over a round jaw.
            auto mouth = [=](Vector2 u) { return std::max(SdEllipse(u, {m.x, top}, r), u.y - top); };
            p.FillOutlined(mouth, m, 0.45f, MOUTH, INK, 0.04f);
            if (e.mouth == Mouth::Grin)
                p.Fill(
                    [=](Vector2 u) {
                        return std::max(SdBox(u, {m.x, top - 0.03f}, {0.2f * w, 0.05f}, 0.02f),
                                        mouth(u) + 0.035f);
                    },
                    m, 0.45f, WHITE);
            p.Fill(
                [=](Vector2 u) {
                    // Shrinking the mouth by 0.035 for the cut keeps the tongue inside the
                    // outline; the teeth are cut the same way.
                    return std::max(SdEllipse(u, {m.x + 0.03f, top - depth + 0.02f}, {0.13f, 0.09f}),
                                    mouth(u) + 0.035f);
                },
                m, 0.45f, TONGUE);
            return;
        }
        case Mouth::O: {
            // The mouth keeps 0.4 of its size when mouthOpen is 0, so it never closes to a point.
            float s = 0.4f + 0.6f * e.mouthOpen;
            Vector2 c = m + Vector2{0, -0.02f};
            p.FillOutlined(
                [=](Vector2 u) {
                    return SdEllipse(u, c, {0.085f * s + 0.02f, 0.11f * s + 0.02f});
                },
                c, 0.3f, MOUTH, INK, 0.04f);
            return;
        }
        case Mouth::Frown:
            p.Fill(
                [=](Vector2 u) {
                    return SdArc(u, m + Vector2{0, -0.2f}, 0.17f, 55, 125, 0.06f);
                },
                m, 0.4f, INK);
            return;
        case Mouth::Wavy:
            p.Fill(
                [=](Vector2 u) {
                    float d = 1e9f;
                    Vector2 prev{m.x - 0.2f, m.y};
                    for (int i = 1; i <= 8; ++i) {
                        float x = m.x - 0.2f + i * 0.05f;
                        // The sine at quarter turns runs 1, 0, -1, 0, so eight short strokes make
                        // two waves across a width of 0.4. The smallest distance joins them into
                        // one line.
                        Vector2 cur{x, m.y + 0.035f * std::sin(i * engine::PI / 2)};
                        d = std::min(d, SdSegment(u, prev, cur, 0.055f));
                        prev = cur;
                    }
                    return d;
                },
                m, 0.35f, INK);
            return;
        case Mouth::Flat:
            p.Fill(
                [=](Vector2 u) {
                    return SdSegment(u, m + Vector2{-0.09f, 0.01f}, m + Vector2{0.12f, -0.02f}, 0.06f);
                },
                m, 0.3f, INK);
            return;
        case Mouth::Smirk:
            p.Fill(
                [=](Vector2 u) {
                    return SdArc(u, m + Vector2{0.04f, 0.15f}, 0.2f, 240, 325, 0.06f);
                },
                m, 0.4f, INK);
            p.Fill(
                [=](Vector2 u) {
                    return SdSegment(u, m + Vector2{0.17f, -0.02f}, m + Vector2{0.21f, 0.03f}, 0.05f);
                },
                m, 0.4f, INK);
            return;
    }
}

void PaintHand(const Painter& p, const Expression& e) {
    // A hand that is almost fully in is skipped, because its fist would still show at the edge of
    // the ball.
    if (e.hand == Hand::None || e.handPhase <= 0.01f) return;
    Color glove = WHITE, line = INK;
    float k = e.handPhase;
    if (e.hand == Hand::ThumbUp) {
        // The fist rises from (1, -0.3) to (1.22, 0) as the phase goes from 0 to 1.
        Vector2 fist{1.0f + 0.22f * k, -0.3f + 0.3f * k};
        auto shape = [=](Vector2 u) {
            float f = SdBox(u, fist, {0.27f, 0.23f}, 0.13f);
            float thumb = SdSegment(u, fist + Vector2{-0.1f, 0.16f}, fist + Vector2{-0.1f, 0.52f}, 0.2f);
            return std::min(f, thumb);
        };
        p.FillOutlined(shape, fist + Vector2{0, 0.2f}, 0.7f, glove, line, 0.05f);
        for (int i = 0; i < 2; ++i) {
            float y = fist.y - 0.0f - i * 0.11f;
            p.Fill(
                [=](Vector2 u) {
                    return SdSegment(u, {fist.x + 0.04f, y}, {fist.x + 0.22f, y}, 0.04f);
                },
                fist, 0.4f, line);
        }
        return;
    }
    float dir = e.hand == Hand::PointRight ? 1.0f : -1.0f;
    // Swings twice while the hand slides out or in and is zero at phase 1, so the hand jabs on the
    // way and then holds still.
    float reach = 0.06f * std::sin(k * engine::PI * 4);
    Vector2 fist{dir * (1.02f + 0.16f * k + reach), -0.3f};
    // A white glove: a rounded fist, the index finger stretched out along the top, the others curled.
    auto shape = [=](Vector2 u) {
        float f = SdBox(u, fist, {0.2f, 0.17f}, 0.12f);
        float finger =
            SdSegment(u, fist + Vector2{dir * 0.08f, 0.1f}, fist + Vector2{dir * 0.5f, 0.1f}, 0.13f);
        return std::min(f, finger);
    };
    p.FillOutlined(shape, fist + Vector2{dir * 0.2f, 0}, 0.6f, glove, line, 0.05f);
    for (int i = 0; i < 2; ++i) {
        float y = fist.y + 0.0f - i * 0.08f;
        p.Fill(
            [=](Vector2 u) {
                return SdSegment(u, {fist.x + dir * 0.02f, y}, {fist.x + dir * 0.17f, y}, 0.035f);
            },
            fist, 0.3f, line);
    }
    p.Fill(
        [=](Vector2 u) {
            return SdArc(u, fist + Vector2{dir * -0.02f, 0.02f}, 0.1f, dir > 0 ? 90.0f : 0.0f,
                         dir > 0 ? 180.0f : 90.0f, 0.035f);
        },
        fist, 0.3f, line);
}

// Draws the loose marks around the ball. Each takes its place from n alone, offset by its index,
// so no particles have to be stored between frames.
void PaintExtras(const Painter& p, const Expression& e, float n) {
    if (e.hearts) {
        for (int i = 0; i < 3; ++i) {
            float ph = Fract(n + i / 3.0f);
            Vector2 c{-0.75f + 0.75f * i + 0.1f * std::sin(ph * TAU + i), 0.95f + 0.85f * ph};
            // Fades in over the first 15 percent and out over the rest. The heart is invisible at
            // both ends, which hides its jump from the top back to the start.
            float a = ph < 0.15f ? ph / 0.15f : 1 - (ph - 0.15f) / 0.85f;
            p.Fill([=](Vector2 u) { return SdHeart(u, c, 0.2f * (1 - 0.3f * ph)); }, c, 0.3f,
                   WithAlpha(HEART, a));
        }
    }
    if (e.bubbles) {
        for (int i = 0; i < 4; ++i) {
            float ph = Fract(n + i / 4.0f);
            float r = 0.07f + 0.035f * (i % 2);
            Vector2 c{-0.5f + 0.33f * i + 0.1f * std::sin(ph * TAU * 1.5f + i * 2.0f), 0.7f + 1.2f * ph};
            float a = 1 - ph * ph;
            p.Fill([=](Vector2 u) { return SdCircle(u, c, r); }, c, 0.2f,
                   WithAlpha(Hex(0xbfeaff), 0.35f * a));
            p.Fill([=](Vector2 u) { return std::abs(SdCircle(u, c, r)) - 0.015f; }, c, 0.2f,
                   WithAlpha(WHITE, 0.9f * a));
            p.Fill(
                [=](Vector2 u) {
                    return SdCircle(u, c + Vector2{-r * 0.35f, r * 0.35f}, r * 0.25f);
                },
                c, 0.2f, WithAlpha(WHITE, a));
        }
    }
    if (e.stars) {
        // Full until three quarters of the time, then down to 0 at the end.
        float fade = 1 - engine::Clamp01((n - 0.75f) / 0.25f);
        for (int i = 0; i < 3; ++i) {
            // Three stars 120 degrees apart make one and a half turns. The circle is flattened to
            // 0.6 by 0.14, so they appear to circle above the head.
            float a = (n * 540 + i * 120) * engine::DEG2RAD;
            Vector2 c{0.6f * std::cos(a), 1.18f + 0.14f * std::sin(a)};
            p.FillOutlined([=](Vector2 u) { return SdStar(u, c, 0.13f, 0.5f); }, c, 0.2f,
                           WithAlpha(GOLD, fade), WithAlpha(Hex(0xd08a00), fade), 0.03f);
        }
    }
    if (e.tears) {
        for (float side : {-1.0f, 1.0f}) {
            // Two flights per animation, with the right tear half a flight behind the left.
            float ph = Fract(n * 2 + (side > 0 ? 0.5f : 0));
            // The squared term acts as gravity: the tear rises until about a fifth of its flight
            // and then falls while moving outwards.
            Vector2 c{side * (0.52f + 0.45f * ph), EYE_Y + 0.05f + 0.35f * ph - 0.9f * ph * ph};
            p.Fill([=](Vector2 u) { return SdDrop(u, c, 0.07f); }, c, 0.25f, WithAlpha(TEAR, 1 - ph * 0.6f));
        }
    }
    if (e.sweat) {
        Vector2 c{0.78f, 0.62f - 0.18f * n};
        p.FillOutlined([=](Vector2 u) { return SdDrop(u, c, 0.1f); }, c, 0.3f, TEAR, Hex(0x2f8fd0), 0.025f);
        p.Fill([=](Vector2 u) { return SdCircle(u, c + Vector2{-0.03f, 0.02f}, 0.025f); }, c, 0.3f, WHITE);
    }
    if (e.sadTear) {
        float ph = Fract(n * 1.2f);
        Vector2 c{-EYE_X - 0.06f, EYE_Y - 0.2f - 0.45f * ph};
        p.Fill([=](Vector2 u) { return SdDrop(u, c, 0.06f); }, c, 0.25f, WithAlpha(TEAR, 1 - ph * 0.5f));
    }
    if (e.sparkle) {
        for (int i = 0; i < 2; ++i) {
            float ph = Fract(n * 1.5f + i * 0.5f);
            Vector2 c = i == 0 ? Vector2{0.95f, 0.82f} : Vector2{-1.0f, 0.55f};
            float s = 0.16f * std::sin(ph * engine::PI);
            // The shape below divides by s, so a twinkle near zero size has to be skipped.
            if (s < 0.01f) continue;
            p.Fill(
                [=](Vector2 u) {
                    Vector2 q{std::abs(u.x - c.x), std::abs(u.y - c.y)};
                    // A four-pointed twinkle: two thin diamonds crossed.
                    return std::min(q.x / s + q.y / (s * 0.25f), q.x / (s * 0.25f) + q.y / s) * s * 0.25f -
                           s * 0.25f;
                },
                c, 0.25f, WithAlpha(Hex(0xfff6b0), 0.95f));
        }
    }
}

}  // namespace

// Accepts "#rrggbb" and "#rrggbbaa" in either letter case. Anything else, including a value that
// isn't text, returns the fallback, so a bad entry costs the skin one colour and not the whole
// picture.
Color BallLook::ParseColor(const nlohmann::json& value, Color fallback) {
    if (!value.is_string()) return fallback;
    std::string text = value.get<std::string>();
    if (text.size() != 7 && text.size() != 9) return fallback;
    if (text[0] != '#') return fallback;
    unsigned long v = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char ch = text[i];
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<unsigned long>(d);
    }
    if (text.size() == 7) return Hex(static_cast<unsigned>(v));
    // The last two digits are alpha: "#ff7a3d80" gives the colour ff7a3d and 128 / 255, about 0.5.
    return Hex(static_cast<unsigned>(v >> 8), (v & 255) / 255.0f);
}

// All draws everything, Base the body and pattern, Light the shading; another layer gets the rim,
// face, hand and extras. Separate layers let the body be turned while the light stays upright.
void BallLook::Paint(ArtCanvas& canvas, Vector2 center, float radius, const FigurePose& pose, Layer layer) {
    Skin skin = ReadSkin(pose);
    Expression e = ExpressionFor(pose.animation, pose.time, pose.duration);
    // The same progress that shaped the expression, so the extras keep time with the face.
    float n = pose.duration > 0 ? engine::Clamp01(pose.time / pose.duration) : 0;
    // Squash keeps the bottom of the ball where it was, so a squashed ball still sits on the ground.
    Painter p{canvas, center, radius, e.squash, e.tilt, {0, e.bob + (e.squash.y - 1)}};
    if (layer == Layer::All || layer == Layer::Base) PaintBase(p, skin);
    if (layer == Layer::All) PaintLight(p, skin, 1);
    if (layer == Layer::Light) {
        // Upright light over a ball that may be turned: unsquashed, and inside the squashed body.
        Painter upright{canvas, center, radius, {1, 1}, 0, {0, 0}};
        // The light disc shrinks to the smaller squash, and this lowers it until it touches the
        // same ground. At 0.95 the centre moves down by 0.05 and the bottom stays at -1.
        upright.offset = {0, std::min(p.squash.x, p.squash.y) - 1};
        PaintLight(upright, skin, std::min(p.squash.x, p.squash.y));
    }
    if (layer == Layer::Base || layer == Layer::Light) return;
    PaintRim(p, skin, e);
    // The face slides slightly towards the look, along the tilted axis, as if the ball turned its
    // head. Hand and extras use p and stay where they are.
    Painter face = p;
    face.offset = face.offset + engine::Rotate({e.look.x * 0.04f, 0}, e.tilt);
    if (e.blush > 0)
        for (float side : {-1.0f, 1.0f}) {
            Vector2 c{side * 0.58f, -0.14f};
            face.Fill(
                [=](Vector2 u) {
                    return SdEllipse(u, c, {0.14f, 0.085f});
                },
                c, 0.2f, WithAlpha(BLUSH, 0.45f * e.blush));
        }
    switch (e.eyes) {
        case Eyes::Sunglasses:
            PaintSunglasses(face, e);
            break;
        case Eyes::Wink:
            PaintEye(face, e, -1, Eyes::Open);
            PaintEye(face, e, 1, Eyes::Happy);
            break;
        default:
            PaintEye(face, e, -1, e.eyes);
            PaintEye(face, e, 1, e.eyes);
    }
    // Brows, mouth and hand follow the eyes in this order, so a hand passing over the edge covers
    // the face and rim.
    PaintBrows(face, e);
    PaintMouth(face, e);
    PaintHand(p, e);
    PaintExtras(p, e, n);
}

void BallLook::PaintFitted(ArtCanvas& canvas, const FigurePose& pose, Layer layer) {
    // The canvas width spans LEFT + RIGHT radii, which fixes the radius. The centre is measured
    // from the top here, so the height must keep the proportions MakeArt sets.
    float radius = canvas.width() / (LEFT + RIGHT);
    Paint(canvas, {LEFT * radius, ABOVE * radius}, radius, pose, layer);
}

std::shared_ptr<engine::FigureArt> BallLook::MakeArt(float radius, float pixelsPerUnit, float framesPerSecond,
                                                     Layer layer) {
    engine::FigureArt::Settings s;
    s.size = {(LEFT + RIGHT) * radius, (BELOW + ABOVE) * radius};
    s.pixelsPerUnit = pixelsPerUnit;
    // The pivot falls on the ball's centre. It is measured from the bottom, hence BELOW, while
    // PaintFitted counts ABOVE from the top; a change to one needs the other.
    s.pivot = {LEFT / (LEFT + RIGHT), BELOW / (BELOW + ABOVE)};
    s.framesPerSecond = framesPerSecond;
    // Enough for the longest loop and the moves around it; more only holds memory.
    s.capacity = 96;
    // The layer is captured by value because the art calls this function long after MakeArt has
    // returned.
    return std::make_shared<engine::FigureArt>(
        s, [layer](ArtCanvas& canvas, const FigurePose& pose) { PaintFitted(canvas, pose, layer); });
}

}  // namespace game

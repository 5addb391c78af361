/*
 * Draws the jump, death and coin effects from shapes instead of images. Paint turns a pose's time
 * into a progress n from 0 to 1 and hands it to the painter for the figure's kind, and that
 * painter derives positions, sizes and fading from n alone, so a given progress and style give the
 * same picture. EffectLookRenderer takes its art from SharedArt, swaps it when its size settings
 * change, and decides at draw time whether an effect is shown and how far it is dimmed.
 */
#include "game/camera/EffectLook.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/di/DiContainer.h"
#include "game/ball/look/BallLook.h"
#include "game/camera/MotionComfort.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

// The data and the key are tested before the style is indexed, so a figure without a style, or
// with only some of its colours, still paints, using the caller's fallback for the rest.
Color StyleColor(const engine::FigurePose& pose, const char* key, Color fallback) {
    if (!pose.data || !pose.data->style.is_object() || !pose.data->style.contains(key)) return fallback;
    return BallLook::ParseColor(pose.data->style[key], fallback);
}

// Scales the colour's own alpha instead of replacing it: a style colour with alpha 0.5 and a fade
// of 0.5 ends at 0.25.
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * engine::Clamp01(a)};
}
// Fast at first, then settling: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

// A four-pointed twinkle of half-size `s` at `c` (pixels).
void Twinkle(ArtCanvas& canvas, Vector2 c, float s, Color color) {
    // Besides skipping specks, this keeps s = 0 away from the divisions below; PaintCoin passes 0
    // at the start of its animation.
    if (s < 0.5f) return;
    canvas.Shape(
        [=](Vector2 p) {
            // Folding p into one quadrant lets a single formula serve all four points. The star is
            // the union, by min, of two thin diamonds, one long in x and one long in y. The result
            // is 0 at a tip such as (s, 0) and -0.22 * s at the centre, negative meaning inside.
            float x = std::abs(p.x - c.x), y = std::abs(p.y - c.y);
            return std::min(x / s + y / (s * 0.22f), x / (s * 0.22f) + y / s) * s * 0.22f - s * 0.22f;
        },
        c - Vector2{s, s}, c + Vector2{s, s}, ShapeStyle::Flat(color));
}

void PaintJump(ArtCanvas& canvas, const engine::FigurePose& pose, float n) {
    float w = float(canvas.width()), h = float(canvas.height());
    Color fill = StyleColor(pose, "color", {0.96f, 0.94f, 0.86f, 1});
    Color shade = StyleColor(pose, "shade", {0.85f, 0.8f, 0.69f, 1});
    // Squaring n holds the puffs back from fading early: halfway through they still have 0.75 of
    // their strength, and they reach 0 exactly at the end.
    float fade = 1 - n * n;
    // Puffs roll out sideways from under the ball and swell as they thin out.
    for (int i = 0; i < 5; ++i) {
        // Puffs 0 and 1 go left, 2 and 3 go right, and 4 stays in the middle, slightly smaller. On
        // each side the even or odd index picks a far or a near reach, so the two don't overlap
        // completely.
        float side = i < 2 ? -1.0f : i < 4 ? 1.0f : 0.0f;
        float reach = (i % 2 == 0 ? 0.32f : 0.2f) * EaseOut(n);
        Vector2 c{w * (0.5f + side * reach), h * (0.62f - 0.08f * EaseOut(n) - (i % 2) * 0.05f)};
        float r = h * (0.09f + 0.1f * EaseOut(n)) * (i == 4 ? 0.8f : 1.0f);
        // The shade goes first and slightly offset, so the fill drawn next leaves only a crescent
        // of it showing.
        canvas.Circle(c + Vector2{0, r * 0.18f}, r, ShapeStyle::Flat(Alpha(shade, 0.8f * fade)));
        canvas.Circle(c, r, ShapeStyle::Flat(Alpha(fill, 0.9f * fade)));
    }
}

void PaintDead(ArtCanvas& canvas, const engine::FigurePose& pose, float n) {
    float w = float(canvas.width()), h = float(canvas.height());
    Vector2 c{w * 0.5f, h * 0.5f};
    // Sizes below are fractions of this half side, so the burst keeps its proportions at any
    // canvas size.
    float m = std::min(w, h) * 0.5f;
    Color white = StyleColor(pose, "color", {1, 1, 1, 1});
    Color gold = StyleColor(pose, "accent", {1, 0.82f, 0.25f, 1});
    Color pink = StyleColor(pose, "accent2", {1, 0.42f, 0.54f, 1});
    Color deep{0.85f, 0.5f, 0.05f, 1};
    // A poof of cloud where the ball was, a golden ring that spreads and thins, and stars and
    // hearts' worth of sparks flung out.
    float poof = 1 - n;
    for (int i = 0; i < 6; ++i) {
        float a = (i * 60.0f + 30) * engine::DEG2RAD;
        Vector2 at = c + Vector2{std::cos(a), std::sin(a)} * (m * 0.22f * (0.6f + EaseOut(n)));
        // The growing factor is outweighed by poof: the radius is 0.2 m at the start, about 0.14 m
        // halfway and 0 at the end, where the check below drops circles under a pixel.
        float r = m * (0.2f + 0.1f * EaseOut(n)) * poof;
        if (r < 1) continue;
        canvas.Circle(at + Vector2{0, r * 0.15f}, r, ShapeStyle::Flat(Alpha({0.8f, 0.84f, 0.9f, 1}, poof)));
        canvas.Circle(at, r, ShapeStyle::Flat(Alpha(white, poof)));
    }
    // The ring grows from 0.3 m to 0.9 m while its band thins from 0.14 m to nothing, so the band
    // stays inside the box of half side m given to Shape.
    float ring = m * (0.3f + 0.6f * EaseOut(n));
    float width = m * 0.14f * (1 - n);
    if (width > 0.5f) {
        // Distance to the circle of radius `ring`, less half the band's width: negative within the
        // band, positive on both sides of it.
        canvas.Shape([=](Vector2 p) { return std::abs((p - c).Length() - ring) - width * 0.5f; },
                     c - Vector2{m, m}, c + Vector2{m, m},
                     ShapeStyle::Outlined(Alpha(gold, 1 - n * 0.5f), Alpha(deep, 1 - n), 1.5f));
    }
    for (int i = 0; i < 10; ++i) {
        float a = (i * 36.0f + 18) * engine::DEG2RAD;
        Vector2 dir{std::cos(a), std::sin(a)};
        float dist = m * (0.3f + 0.6f * EaseOut(n));
        // The sparks travel out at the ring's radius, and the n * n term adds a drift along y that
        // is slight at first: 0.075 m halfway, 0.3 m at the end.
        Vector2 at = c + dir * dist + Vector2{0, m * 0.3f * n * n};
        float s = m * 0.2f * (1 - n * 0.7f);
        float fade = 1 - n * n;
        if (i % 2 == 0) {
            // A darker twinkle a quarter larger lies underneath and shows as a rim; the order of
            // the two calls matters.
            Twinkle(canvas, at, s * 1.25f, Alpha(deep, fade));
            Twinkle(canvas, at, s, Alpha(gold, fade));
        } else {
            canvas.Circle(
                at, s * 0.32f,
                ShapeStyle::Outlined(Alpha(pink, fade), Alpha({0.75f, 0.2f, 0.35f, 1}, fade), 1.5f));
        }
    }
}

void PaintCoin(ArtCanvas& canvas, const engine::FigurePose& pose, float n) {
    float w = float(canvas.width()), h = float(canvas.height());
    Vector2 c{w * 0.5f, h * 0.5f};
    float m = std::min(w, h) * 0.5f;
    Color light = StyleColor(pose, "color", {1, 0.95f, 0.63f, 1});
    Color gold = StyleColor(pose, "accent", {1, 0.82f, 0.25f, 1});
    float ring = m * (0.25f + 0.55f * EaseOut(n));
    canvas.Shape([=](Vector2 p) { return std::abs((p - c).Length() - ring) - m * 0.04f * (1 - n); },
                 c - Vector2{m, m}, c + Vector2{m, m}, ShapeStyle::Flat(Alpha(gold, 1 - n)));
    const float angles[] = {30, 100, 170, 250, 320};
    for (int i = 0; i < 5; ++i) {
        float a = angles[i] * engine::DEG2RAD;
        Vector2 at = c + Vector2{std::cos(a), -std::sin(a)} * (m * (0.3f + 0.45f * EaseOut(n)));
        // The sparkles grow and shrink within the first part of the animation: the sine peaks near
        // n = 0.36 and is back at about 0 from n = 0.71, after which Twinkle draws nothing. Size
        // does the fading, which is why their alpha stays at 1.
        float s = m * (i % 2 ? 0.2f : 0.3f) * std::sin(std::min(n * 1.4f, 1.0f) * engine::PI);
        Twinkle(canvas, at, s * 1.25f, Alpha({0.9f, 0.6f, 0.1f, 1}, 1));
        Twinkle(canvas, at, s, Alpha(light, 1));
    }
}

// The map holds weak pointers, so an art lives only as long as somebody outside uses it, and the
// next request after that builds a new one in the same slot. The key is the exact pair of floats;
// sizes that differ in the last digit don't share.
std::shared_ptr<engine::FigureArt> SharedArt(float size, float pixelsPerUnit) {
    static std::map<std::pair<float, float>, std::weak_ptr<engine::FigureArt>> arts;
    auto& slot = arts[{size, pixelsPerUnit}];
    if (auto art = slot.lock()) return art;
    auto art = EffectLook::MakeArt(size, pixelsPerUnit);
    slot = art;
    return art;
}

}  // namespace

void EffectLook::Paint(ArtCanvas& canvas, const engine::FigurePose& pose) {
    if (!pose.data || pose.animation.empty()) return;
    // A pose without a duration counts as finished, which also avoids dividing by 0. At 0.25 s of
    // a 0.5 s animation n is 0.5.
    float n = pose.duration > 0 ? engine::Clamp01(pose.time / pose.duration) : 1;
    if (pose.data->kind == "jump")
        PaintJump(canvas, pose, n);
    else if (pose.data->kind == "dead")
        PaintDead(canvas, pose, n);
    else if (pose.data->kind == "coin")
        PaintCoin(canvas, pose, n);
}

std::shared_ptr<engine::FigureArt> EffectLook::MakeArt(float size, float pixelsPerUnit) {
    engine::FigureArt::Settings s;
    s.size = {size, size};
    s.pixelsPerUnit = pixelsPerUnit;
    s.framesPerSecond = 30;
    s.capacity = 128;
    return std::make_shared<engine::FigureArt>(s, &EffectLook::Paint);
}

// Comfort settings are optional: without them the death burst is drawn at full strength.
void EffectLookRenderer::Inject(engine::DiContainer& container) {
    comfort = container.TryResolve<MotionComfort>();
}

void EffectLookRenderer::Awake() {
    // Remembers what the art was made for, so that Draw can notice a later change of the public
    // fields.
    artSize_ = size;
    artPixels_ = pixelsPerUnit;
    SetArt(SharedArt(size, pixelsPerUnit));
    if (!sortingLayer.empty()) SetSortingLayerName(sortingLayer);
}

void EffectLookRenderer::Draw(engine::DrawContext& context) {
    if (!art() || artSize_ != size || artPixels_ != pixelsPerUnit) {
        artSize_ = size;
        artPixels_ = pixelsPerUnit;
        SetArt(SharedArt(size, pixelsPerUnit));
    }
    // A finished effect holds its last pose; it is about to be put away, so draw nothing.
    auto p = pose();
    // Looping poses are never finished, and neither is one with a duration of 0, which Paint shows
    // at full progress.
    if (p.animation.empty() || (!p.loop && p.duration > 0 && p.time >= p.duration)) return;
    const bool flash = p.data && p.data->kind == "dead";
    const float dim = flash && comfort ? comfort->FlashScale() : 1.0f;
    if (dim >= 1) {
        FigureRenderer::Draw(context);
        return;
    }
    // The dimming lasts for this draw only. If the own colour were not put back, the next frame
    // would dim the dimmed value: 0.5, then 0.25, and so on.
    const engine::Color own = color();
    SetAlpha(own.a * dim);
    FigureRenderer::Draw(context);
    SetColor(own);
}

}  // namespace game

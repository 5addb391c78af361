/*
 * Paints the tutorial hand afresh from a pose's animation name and normalized time, with no state
 * kept between frames. Awake attaches a FigureArt that is shared by the hands and calls PaintHand
 * to draw. PaintHand takes the depth of the press from PressOf, so finger, button and tap ring
 * move together, and times the verdict mark by itself.
 */
#include "game/mechanisms/mover/TutorialHandArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ArtCanvas.h"
#include "game/mechanisms/mover/TutorialJump.h"

namespace game {

namespace {

using engine::Color;
using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

// Pixels per world unit: the 1.6-unit square becomes 160 pixels a side, and the shapes below are
// placed as fractions of that.
constexpr float PPU = 100;

const Color SKIN = Hex(0xffd7b5), SKIN_LOW = Hex(0xf0b48a), SKIN_LINE = Hex(0x8a5a3c);
const Color CUFF = Hex(0x5b7c99), CUFF_LOW = Hex(0x3d566d);
const Color BUTTON = Hex(0x3fb6e8), BUTTON_LOW = Hex(0x1f7fb0), BUTTON_LINE = Hex(0x164a66);
const Color RIGHT = Hex(0x46c24a), WRONG = Hex(0xe2432f);

// Eases 0 to 1 with a flat start and end: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp lets
// callers pass times before or after their ramp.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// Later shapes cover earlier ones, so the order of the calls matters. The y axis grows downwards:
// the button sits at 0.8 of the height, below the hand.
void PaintHand(engine::ArtCanvas& c, const engine::FigurePose& pose) {
    const float w = TutorialHandArt::SIZE * PPU, h = w;
    const float press = TutorialHandArt::PressOf(pose);
    const float t = std::clamp(pose.normalized(), 0.0f, 1.0f);
    // The jump button, pushed in while pressed.
    const Vector2 button{w * 0.5f, h * 0.8f};
    // At full press the button top sinks 160 × 0.025 = 4 pixels, half of the 8 by which the dark
    // base is set lower, so some of the base still shows.
    const float sink = press * h * 0.025f;
    c.Ellipse({button.x, button.y + h * 0.05f}, {w * 0.22f, h * 0.09f}, ShapeStyle::Flat(BUTTON_LINE));
    c.Ellipse({button.x, button.y + sink}, {w * 0.22f, h * 0.09f},
              {BUTTON, true, BUTTON_LOW, BUTTON_LINE, 3});
    c.Polygon({{button.x, button.y + sink - h * 0.06f},
               {button.x + w * 0.07f, button.y + sink + h * 0.02f},
               {button.x - w * 0.07f, button.y + sink + h * 0.02f}},
              ShapeStyle::Flat(Hex(0xffffff, 0.95f)));
    // The hand, its index finger pointing down at the button; it comes down to press.
    const float y = h * (0.08f + 0.2f * press);
    const float x = w * 0.5f;
    const ShapeStyle skin{SKIN, true, SKIN_LOW, SKIN_LINE, 3};
    // The finger is drawn before the palm, which covers its upper end. The tip lies 0.54h below y:
    // at full press y is 0.28h, so the tip reaches 0.82h, about the centre of the sunk button at
    // 0.825h.
    c.RoundedBox({x + w * 0.02f, y + h * 0.41f}, {w * 0.09f, h * 0.26f}, w * 0.045f, skin);
    c.RoundedBox({x + w * 0.06f, y + h * 0.22f}, {w * 0.3f, h * 0.24f}, w * 0.08f, skin);
    for (int i = 0; i < 2; ++i)
        c.Line({x + w * (0.1f + 0.08f * i), y + h * 0.28f}, {x + w * (0.1f + 0.08f * i), y + h * 0.33f}, 2.5f,
               SKIN_LINE);
    c.Ellipse({x - w * 0.1f, y + h * 0.27f}, {w * 0.05f, h * 0.08f}, skin);
    c.RoundedBox({x + w * 0.06f, y + h * 0.06f}, {w * 0.32f, h * 0.1f}, w * 0.03f,
                 {CUFF, true, CUFF_LOW, SKIN_LINE, 3});
    // A tap ring round the fingertip while it presses.
    if (press > 0.9f) c.Arc({x + w * 0.02f, y + h * 0.54f}, w * 0.12f, 200, 340, 3, Hex(0xffffff, 0.8f));
    // After the press the verdict pops up beside the hand.
    const float mark = Smooth((t - 0.5f) / 0.15f);
    // The mark grows from t = 0.5 to 0.65, so it starts while the finger is still held down. Its
    // radius ends at 160 × 0.13 = 20.8 pixels.
    if (mark > 0) {
        const Vector2 o{w * 0.8f, h * 0.3f};
        const float r = w * 0.13f * mark;
        const bool right = pose.animation == TutorialJump::ANIMATION_JUMP_RIGHT;
        c.Circle(o, r, {right ? RIGHT : WRONG, false, right ? RIGHT : WRONG, Hex(0xffffff), 3});
        // The floor of 2 keeps the strokes visible while the mark is small; it applies until the
        // radius passes about 7 pixels.
        const float stroke = std::max(2.0f, r * 0.28f);
        if (right) {
            c.Line({o.x - r * 0.5f, o.y}, {o.x - r * 0.1f, o.y + r * 0.45f}, stroke, Hex(0xffffff));
            c.Line({o.x - r * 0.1f, o.y + r * 0.45f}, {o.x + r * 0.55f, o.y - r * 0.45f}, stroke,
                   Hex(0xffffff));
        } else {
            c.Line({o.x - r * 0.45f, o.y - r * 0.45f}, {o.x + r * 0.45f, o.y + r * 0.45f}, stroke,
                   Hex(0xffffff));
            c.Line({o.x - r * 0.45f, o.y + r * 0.45f}, {o.x + r * 0.45f, o.y - r * 0.45f}, stroke,
                   Hex(0xffffff));
        }
    }
}

// Built on the first call and kept for the life of the program, so the hands share one art and
// differ only in their poses.
std::shared_ptr<engine::FigureArt> Art() {
    static std::shared_ptr<engine::FigureArt> art;
    if (!art) {
        engine::FigureArt::Settings settings;
        settings.size = {TutorialHandArt::SIZE, TutorialHandArt::SIZE};
        settings.pixelsPerUnit = PPU;
        settings.pivot = {0.5f, 0.5f};
        settings.framesPerSecond = 24;
        art = std::make_shared<engine::FigureArt>(settings, PaintHand);
    }
    return art;
}

}  // namespace

float TutorialHandArt::PressOf(const engine::FigurePose& pose) {
    if (pose.animation != TutorialJump::ANIMATION_JUMP_RIGHT &&
        pose.animation != TutorialJump::ANIMATION_JUMP_WRONG)
        return 0;
    // Down from 0.25 to 0.4 of the play, held, and up again from 0.6 to 0.75.
    const float t = pose.normalized();
    // A rising ramp times a falling one: at t = 0.325 it gives 0.5 × 1, at 0.5 it gives 1, and at
    // 0.675 it gives 1 × 0.5. Smooth clamps both, so the result stays within 0 to 1.
    return Smooth((t - 0.25f) / 0.15f) * (1 - Smooth((t - 0.6f) / 0.15f));
}

void TutorialHandArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<TutorialHandArt>("TutorialHandArt")
        .Setter("sortingOrder", &TutorialHandArt::SetSortingOrder);
}

void TutorialHandArt::Awake() {
    // Art that was set before Awake is kept.
    if (!art()) SetArt(Art());
}

}  // namespace game

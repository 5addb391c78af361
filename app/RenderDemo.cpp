/*
 * Builds a self-running side-scrolling scene that exercises cameras, sprites, lines, particles and
 * text. Pictures are painted in code, and one height function places terrain, ball, coins and
 * lasers, so they agree on where the ground is. Each frame the ball moves first in the shared
 * state's time, coins and lasers react to its position, and the director turns shake requests into
 * camera noise and slides the hills under the new view. The objects live in the runtime but refer
 * to state owned by the returned demo, so no frame may run once that demo is destroyed.
 */
#include "app/RenderDemo.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner2D.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenRandom.h"

namespace rollick {

using namespace engine;

namespace {

// Pixels per world unit for the painted art; sizes in pixels below divide by this to give world
// sizes.
constexpr float PPU = 100.0f;
// The ball starts over at x = 0 past this point, about every 31 seconds at its speed. The terrain
// is built further on, so the view never runs out of ground before the jump.
constexpr float LEVEL_LENGTH = 112.0f;
constexpr float BALL_RADIUS = 0.55f;
constexpr float BALL_SPEED = 3.6f;
constexpr int BACKGROUND_LAYER = 8;  // object layer seen only by the background camera

// The grass world's palette.
constexpr Color SKY_TOP = Hex(0x4aa3e6), SKY_BOTTOM = Hex(0xc4ecfb);
constexpr Color HILL_FAR = Hex(0xa9dcd0), HILL_MID = Hex(0x80c99b), HILL_NEAR = Hex(0x5fb371);
constexpr Color GRASS = Hex(0x84d14b), GRASS_DARK = Hex(0x4f9d34), GRASS_LIGHT = Hex(0xb4ec7a);
constexpr Color SOIL = Hex(0x7a5436), SOIL_DARK = Hex(0x664429), SOIL_LIGHT = Hex(0x8f6644);
constexpr Color LEAF = Hex(0x48a84d), LEAF_DARK = Hex(0x34823b), LEAF_LIGHT = Hex(0x6cc95e);
constexpr Color BARK = Hex(0x8a5a35), INK = Hex(0x1f3a2b);

// Height of the grass line, within 1.53 of -2.6; at x = 0 it is about -2.13. What stands on the
// ground asks this function instead of using physics.
float Ground(float x) {
    return -2.6f + 0.9f * std::sin(x * 0.21f) + 0.45f * std::sin(x * 0.53f + 1.1f) +
           0.18f * std::sin(x * 1.37f + 0.4f);
}
// The derivative of Ground, term by term. Change both together, or the terrain edges and the tilt
// of the face no longer fit the hills.
float GroundSlope(float x) {
    return 0.9f * 0.21f * std::cos(x * 0.21f) + 0.45f * 0.53f * std::cos(x * 0.53f + 1.1f) +
           0.18f * 1.37f * std::cos(x * 1.37f + 0.4f);
}

std::shared_ptr<Sprite> MakeSprite(ArtCanvas& canvas, const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
    return Sprite::Create(canvas.TakeImage(), name, PPU, pivot);
}

// One stretch of ground: grass over soil, cut along the height function with clean edges.
std::shared_ptr<Sprite> TerrainChunk(float x0, float width, float& top, float& bottom, TweenRandom& random) {
    // Samples the stretch to size the image: 0.1 unit of air over the highest point and 1.2 units
    // of soil under the lowest. Both edges are handed back because the caller needs the bottom to
    // place the chunk.
    float lo = 1e9f, hi = -1e9f;
    for (float x = x0; x <= x0 + width; x += 0.05f)
        lo = std::min(lo, Ground(x)), hi = std::max(hi, Ground(x));
    top = hi + 0.1f;
    bottom = lo - 1.2f;
    int w = static_cast<int>(width * PPU), h = static_cast<int>((top - bottom) * PPU);
    ArtCanvas c(w, h);
    // Canvas y grows downward, so the highest ground point sits 10 pixels from the top. The
    // lambdas copy top, so they can only be made once it is set.
    auto surfaceY = [=](float px) { return (top - Ground(x0 + px / PPU)) * PPU; };
    auto cosSlope = [=](float px) {
        // Turns a vertical gap into the distance across the slope, so edges stay equally sharp on
        // steep parts. At slope 0.5 the factor is 0.894, and a gap of 10 pixels counts as 8.9.
        return 1.0f / std::sqrt(1 + GroundSlope(x0 + px / PPU) * GroundSlope(x0 + px / PPU));
    };
    // Shapes are negative inside: a point deeper than the surface plus depthPx has the larger y
    // and falls below zero.
    auto below = [=](float depthPx) {
        return [=](Vector2 p) { return (surfaceY(p.x) + depthPx - p.y) * cosSlope(p.x); };
    };
    auto band = [=](float fromPx, float toPx, float wave) {
        return [=](Vector2 p) {
            float s = surfaceY(p.x);
            float bottomEdge =
                s + toPx + wave * std::sin(p.x * 0.09f) + wave * 0.5f * std::sin(p.x * 0.23f + 1.0f);
            // Taking the larger of two distances keeps only what lies inside both: under the upper
            // edge and above the wavy lower one.
            return std::max((s + fromPx - p.y) * cosSlope(p.x), p.y - bottomEdge);
        };
    };
    Vector2 all0{0, 0}, all1{float(w), float(h)};
    c.Shape(below(0), all0, all1, ShapeStyle::Flat(SOIL));
    for (int i = 0; i < width * 5; ++i) {
        float px = random.Range(8, w - 8.0f);
        // Pebbles begin 52 pixels down, clear of the grass, whose lower edge reaches at most 38 +
        // 7.5. Even at the lowest point there are 120 pixels of soil, so they have 60 pixels to
        // spread over.
        float py = random.Range(surfaceY(px) + 52, h - 8.0f);
        if (py >= h - 8) continue;
        float r = random.Range(3, 7);
        c.Ellipse({px, py}, {r * 1.4f, r},
                  ShapeStyle::Flat(random.NextFloat() < 0.6f ? SOIL_DARK : SOIL_LIGHT));
    }
    // The widest and darkest band goes first. The next is 6 pixels shorter with the same wave,
    // which leaves a dark rim along the bottom of the grass.
    c.Shape(band(0, 38, 5), all0, all1, ShapeStyle::Flat(GRASS_DARK));
    c.Shape(band(0, 32, 5), all0, all1, ShapeStyle::Flat(GRASS));
    c.Shape(band(0, 7, 0), all0, all1, ShapeStyle::Flat(GRASS_LIGHT));
    // The pivot is the bottom-left corner, matching the x0 and bottom the caller places it at.
    return Sprite::Create(c.TakeImage(), "terrain", PPU, {0, 0});
}

// A strip of hills whose two ends meet, so copies side by side make an endless range.
std::shared_ptr<Sprite> HillStrip(Color color, float height, float amplitude, int k1, int k2, float phase) {
    // 1920 pixels are 19.2 units, the tile width DemoDirector::UpdateCameras steps by; change the
    // two together.
    constexpr int W = 1920;
    int h = static_cast<int>(height * PPU);
    ArtCanvas c(W, h);
    float twoPi = 2 * PI;
    auto crest = [=](float px) {
        float u = px / W;
        // Adding the amplitude keeps the sum from going negative, so the crest stays 8 pixels or
        // more below the top. With amplitude 2.2 it runs between 8 and 228.
        return (amplitude * 0.6f * std::sin(twoPi * k1 * u + phase) +
                amplitude * 0.4f * std::sin(twoPi * k2 * u + phase * 2.3f) + amplitude) *
                   PPU * 0.5f +
               8;
    };
    c.Shape([=](Vector2 p) { return (crest(p.x) - p.y) * 0.9f; }, {0, 0}, {float(W), float(h)},
            ShapeStyle::Flat(color));
    return Sprite::Create(c.TakeImage(), "hills", PPU, {0, 1});
}

// Draws from the shared generator, so each call gives differently placed highlights and moves on
// the sequence for what is built later.
std::shared_ptr<Sprite> TreeSprite(TweenRandom& random) {
    ArtCanvas c(240, 320);
    c.RoundedBox({120, 250}, {34, 150}, 14, ShapeStyle::Outlined(BARK, Hex(0x6b4226), 4));
    const Vector2 blobs[] = {{120, 110}, {72, 150}, {168, 150}, {120, 175}, {85, 95}, {155, 100}};
    // All dark discs are laid before any lighter one, so the shade shows only around the outline
    // of the crown and not between its blobs.
    for (auto b : blobs) c.Circle(b + Vector2{0, 4}, 58, ShapeStyle::Flat(LEAF_DARK));
    for (auto b : blobs) c.Circle(b, 54, ShapeStyle::Flat(LEAF));
    for (int i = 0; i < 5; ++i)
        c.Circle({random.Range(70, 170), random.Range(70, 150)}, random.Range(10, 18),
                 ShapeStyle::Flat(LEAF_LIGHT));
    return MakeSprite(c, "tree", {0.5f, 0.02f});
}

// Uses the tree's two-pass shading, with the lighter discs moved up so that the dark rim is
// thickest underneath.
std::shared_ptr<Sprite> BushSprite() {
    ArtCanvas c(260, 130);
    const Vector2 blobs[] = {{60, 90}, {110, 70}, {165, 72}, {205, 95}, {130, 100}};
    for (auto b : blobs) c.Circle(b, 46, ShapeStyle::Flat(Hex(0x2f7d3a)));
    for (auto b : blobs) c.Circle(b - Vector2{0, 4}, 40, ShapeStyle::Flat(Hex(0x3f9a48)));
    c.Circle({100, 55}, 12, ShapeStyle::Flat(Hex(0x5bb85a)));
    c.Circle({170, 58}, 9, ShapeStyle::Flat(Hex(0x5bb85a)));
    return MakeSprite(c, "bush", {0.5f, 0.1f});
}

std::shared_ptr<Sprite> FlowerSprite(Color petal) {
    ArtCanvas c(40, 60);
    c.Line({20, 58}, {20, 24}, 4, Hex(0x3f9a48));
    // Five petals 72 degrees apart on a ring of radius 8. The yellow centre is painted after them
    // to cover where they meet.
    for (int i = 0; i < 5; ++i) {
        float a = i * 72 * DEG2RAD;
        c.Circle({20 + 8 * std::cos(a), 18 + 8 * std::sin(a)}, 7, ShapeStyle::Flat(petal));
    }
    c.Circle({20, 18}, 5, ShapeStyle::Flat(Hex(0xffc93c)));
    return MakeSprite(c, "flower", {0.5f, 0.02f});
}

std::shared_ptr<Sprite> CloudSprite() {
    ArtCanvas c(360, 170);
    // The third value is the puff's radius, not a depth.
    const Vector3 puffs[] = {{90, 110, 50}, {160, 80, 68}, {240, 95, 58}, {290, 120, 40}, {180, 125, 45}};
    for (auto p : puffs) c.Circle({p.x, p.y + 6}, p.z, ShapeStyle::Flat(Hex(0xdcefff)));
    for (auto p : puffs) c.Circle({p.x, p.y}, p.z, ShapeStyle::Flat(Hex(0xffffff)));
    return MakeSprite(c, "cloud");
}

std::shared_ptr<Sprite> SunSprite() {
    ArtCanvas c(300, 300);
    // Two translucent discs under the solid one make a halo that grows stronger towards the
    // middle.
    c.Circle({150, 150}, 148, ShapeStyle::Flat(Hex(0xfff6c8, 0.18f)));
    c.Circle({150, 150}, 115, ShapeStyle::Flat(Hex(0xfff2b0, 0.3f)));
    c.Circle({150, 150}, 82, ShapeStyle::Flat(Hex(0xfff3a6)));
    return MakeSprite(c, "sun");
}

// Painted apart from the face so that it can turn while the face stays upright. The canvas is 114
// pixels for a ball of 110, leaving 2 pixels around it for the soft edge.
std::shared_ptr<Sprite> BallBody() {
    int d = static_cast<int>(BALL_RADIUS * 2 * PPU) + 4;
    float r = BALL_RADIUS * PPU, m = d / 2.0f;
    ArtCanvas c(d, d);
    c.Circle({m, m}, r, ShapeStyle::Outlined(Hex(0xff8a3d), Hex(0xcf4f24), 5));
    // Two pale spots on opposite sides show the roll.
    c.Circle({m + r * 0.5f, m - r * 0.42f}, r * 0.2f, ShapeStyle::Flat(Hex(0xffb27a)));
    c.Circle({m - r * 0.5f, m + r * 0.42f}, r * 0.2f, ShapeStyle::Flat(Hex(0xffb27a)));
    c.Circle({m - r * 0.55f, m - r * 0.45f}, r * 0.1f, ShapeStyle::Flat(Hex(0xffb27a)));
    return MakeSprite(c, "ball");
}

std::shared_ptr<Sprite> BallFace() {
    // Same canvas size as the body, so both sprites share a centre and line up when placed at the
    // same point.
    int d = static_cast<int>(BALL_RADIUS * 2 * PPU) + 4;
    float r = BALL_RADIUS * PPU, m = d / 2.0f;
    ArtCanvas c(d, d);
    c.Ellipse({m - r * 0.38f, m - r * 0.48f}, {r * 0.22f, r * 0.13f}, ShapeStyle::Flat(Hex(0xffffff, 0.45f)));
    for (float side : {-1.0f, 1.0f}) {
        // The added r * 0.12 shifts the features to the right, the way the ball travels. With r =
        // 55 and the middle at 57, the eyes sit at x = 47.1 and 80.1.
        Vector2 eye{m + side * r * 0.3f + r * 0.12f, m - r * 0.12f};
        c.Ellipse(eye, {r * 0.17f, r * 0.22f}, ShapeStyle::Outlined(Hex(0xffffff), INK, 3));
        c.Circle(eye + Vector2{r * 0.06f, r * 0.03f}, r * 0.09f, ShapeStyle::Flat(INK));
        c.Circle(eye + Vector2{r * 0.09f, -r * 0.03f}, r * 0.03f, ShapeStyle::Flat(Hex(0xffffff)));
        c.Circle({m + side * r * 0.55f + r * 0.1f, m + r * 0.25f}, r * 0.11f,
                 ShapeStyle::Flat(Hex(0xff5d6c, 0.45f)));
    }
    c.Arc({m + r * 0.12f, m + r * 0.12f}, r * 0.3f, 25, 155, 5, INK);
    return MakeSprite(c, "face");
}

// Every measure scales with size, so the coins in the level and the larger icon in the HUD come
// from the same drawing.
std::shared_ptr<Sprite> CoinSprite(int size) {
    ArtCanvas c(size, size);
    float m = size / 2.0f, r = m - 2;
    c.Circle({m, m}, r, ShapeStyle::Outlined(Hex(0xffd23f), Hex(0xe0930f), size * 0.07f));
    c.Arc({m, m}, r * 0.62f, 0, 360, size * 0.05f, Hex(0xf2b51f));
    c.RoundedBox({m, m}, {r * 0.22f, r * 0.7f}, r * 0.1f, ShapeStyle::Flat(Hex(0xf2b51f)));
    c.Ellipse({m - r * 0.38f, m - r * 0.42f}, {r * 0.16f, r * 0.1f}, ShapeStyle::Flat(Hex(0xffffff, 0.7f)));
    return MakeSprite(c, "coin");
}

std::shared_ptr<Sprite> LaserHead() {
    ArtCanvas c(120, 110);
    c.RoundedBox({60, 42}, {104, 70}, 16, ShapeStyle::Outlined(Hex(0x5d7e9c), Hex(0x3b5571), 5));
    c.RoundedBox({60, 34}, {84, 14}, 6, ShapeStyle::Flat(Hex(0xff9a1f)));
    for (int i = 0; i < 4; ++i)
        c.Polygon({{26.0f + i * 20, 27}, {34.0f + i * 20, 27}, {28.0f + i * 20, 41}, {20.0f + i * 20, 41}},
                  ShapeStyle::Flat(Hex(0x2e3d4d)));
    c.RoundedBox({60, 84}, {36, 30}, 8, ShapeStyle::Outlined(Hex(0x8aa3ba), Hex(0x3b5571), 4));
    c.Circle({60, 92}, 9, ShapeStyle::Flat(Hex(0xff4b4b)));
    // The pivot lies 22 pixels above the bottom, at y = 88 and inside the red lens. The beam
    // starts at the object's position and so leaves from the lens.
    return MakeSprite(c, "laser-head", {0.5f, 0.2f});
}

std::shared_ptr<Sprite> GlowSprite(Color color) {
    ArtCanvas c(96, 96);
    // Six discs with radii from 46 down to 11 overlap, so the faint colour builds up towards the
    // centre.
    for (int i = 0; i < 6; ++i) {
        Color ring = color;
        ring.a = 0.16f;
        c.Circle({48, 48}, 46.0f - i * 7, ShapeStyle::Flat(ring));
    }
    c.Circle({48, 48}, 9, ShapeStyle::Flat(Hex(0xfff6f0)));
    return MakeSprite(c, "glow");
}

std::shared_ptr<Sprite> SignSprite() {
    ArtCanvas c(300, 240);
    c.RoundedBox({150, 180}, {22, 130}, 6, ShapeStyle::Outlined(BARK, Hex(0x6b4226), 4));
    c.RoundedBox({150, 80}, {280, 120}, 18, ShapeStyle::Outlined(Hex(0xd39a5c), Hex(0x8a5a2e), 6));
    c.Line({40, 60}, {260, 60}, 3, Hex(0xc18749));
    c.Line({40, 100}, {260, 100}, 3, Hex(0xc18749));
    // The pivot is at the very bottom and the board's centre 160 pixels above it; the position of
    // the sign's text relies on this.
    return MakeSprite(c, "sign", {0.5f, 0.0f});
}

// One pixel per unit, because panels are placed in screen space, where positions are in pixels.
std::shared_ptr<Sprite> Panel(int w, int h) {
    ArtCanvas c(w, h);
    c.RoundedBox({w / 2.0f, h / 2.0f}, {float(w - 2), float(h - 2)}, h * 0.45f,
                 ShapeStyle::Outlined(Hex(0x1f3a2b, 0.55f), Hex(0xffffff, 0.35f), 3));
    return Sprite::Create(c.TakeImage(), "panel", 1, {0, 1});  // pivot at the top-left corner on screen
}

// Four pixels at four per unit make a sprite one unit square, meant to be stretched with SetSize.
std::shared_ptr<Sprite> Flat(Color color) {
    return Sprite::Create(PixelImage(4, 4, Color32::From(color)), "flat", 4);
}

// The state shared by the demo's little behaviours.
struct DemoState {
    GameObject* ball = nullptr;
    VirtualCamera* vcam = nullptr;
    TextRenderer* coinCounter = nullptr;
    int coins = 0;
    // Starts below zero so that no shake is running at time 0.
    float shakeUntil = -1;
    // Advanced only by RollingBall::Update; coins, lasers and the director read it as their clock.
    double time = 0;
    // Keeps the later end time, so a short shake cannot cut off a longer one already running.
    void Shake(float seconds) { shakeUntil = std::max(shakeUntil, static_cast<float>(time) + seconds); }
};

// Moves along the height function and drives the shared clock, so without this component the coins
// stop spinning and the lasers stop pulsing.
class RollingBall : public Component {
public:
    RollingBall(DemoState& state, GameObject& face, ParticleSystem& dust)
        : state_(state), face_(face), dust_(dust) {}
    void Update() override {
        float dt = runtime().time().deltaTime;
        state_.time += dt;
        x_ += BALL_SPEED * dt;
        if (x_ > LEVEL_LENGTH) {
            // The camera is told of the jump, or its damping would make it glide back over the
            // whole level. At x_ = 112.05 the reported shift is -112.05. Only x is passed on; the
            // difference in ground height is left to the camera's normal following.
            float delta = -x_;
            x_ = 0;
            state_.vcam->OnTargetObjectWarped({delta, 0});
            // Collected coins come back for the next lap, while the counter keeps its total.
            for (auto* coin : coins) coin->SetActive(true);
        }
        // A hop every few seconds; a puff and a little shake on landing.
        float phase = std::fmod(static_cast<float>(state_.time), 3.2f);
        // The ball rolls for 2.4 seconds, then spends 0.8 on half a sine wave. At phase 2.8 the
        // sine is 1 and the hop peaks at 1.6 units.
        float hop = phase > 2.4f ? std::sin((phase - 2.4f) / 0.8f * PI) * 1.6f : 0.0f;
        bool onGround = hop <= 0;
        // True only in the first frame back on the ground. wasOnGround_ starts as true, so the run
        // does not open with a landing puff.
        if (onGround && !wasOnGround_) {
            dust_.Emit(14);
            state_.Shake(0.25f);
        }
        wasOnGround_ = onGround;
        dust_.rateOverTime = onGround ? 22.0f : 0.0f;
        float y = Ground(x_) + BALL_RADIUS + hop;
        transform().SetPosition({x_, y, 0});
        // Distance over radius is the angle in radians, negative to turn clockwise when going
        // right. One full turn takes about 3.46 units.
        transform().SetRotation(-x_ / BALL_RADIUS * RAD2DEG);
        // The face leans by half the slope's angle: a slope of 0.5 is 26.6 degrees, so it tilts
        // 13.3.
        face_.transform().SetRotation(std::atan(GroundSlope(x_)) * RAD2DEG * 0.5f);
        dust_.transform().SetPosition({x_ - BALL_RADIUS * 0.4f, y - BALL_RADIUS * 0.85f, 0});
    }
    // Not owned; BuildRenderDemo fills it with each coin it creates.
    std::vector<GameObject*> coins;

private:
    DemoState& state_;
    GameObject& face_;
    ParticleSystem& dust_;
    float x_ = 0;
    bool wasOnGround_ = true;
};

// Fakes a spin by squeezing the sprite sideways and checks for the ball by distance, without any
// collider.
class SpinningCoin : public Component {
public:
    SpinningCoin(DemoState& state, ParticleSystem& sparkle, TextRenderer& text)
        : state_(state), sparkle_(sparkle), text_(text) {}
    void Update() override {
        float t = static_cast<float>(state_.time);
        // Adding x to the angle puts neighbouring coins out of step with each other.
        float s = std::cos(t * 3.0f + transform().position().x);
        // The lower limit keeps a thin edge visible when the coin is side-on instead of letting it
        // vanish.
        transform().SetLocalScale({std::max(0.12f, std::abs(s)), 1});
        Vector2 d = state_.ball->transform().position().XY() - transform().position().XY();
        // The reach is 0.9. A coin hangs 1.25 above the ground and a rolling ball's centre 0.55,
        // so on level ground they are 0.7 apart and the ball collects it without hopping.
        if (d.Length() < BALL_RADIUS + 0.35f) {
            // One particle system serves every coin, so it has to be moved here before it emits.
            sparkle_.transform().SetPosition(transform().position());
            sparkle_.Emit(16);
            // Switching the text on restarts its age through FloatingText::OnEnable. Its place and
            // alpha must be set again, since the last flight left it higher up and faded.
            text_.gameObject().SetActive(true);
            text_.transform().SetPosition(transform().position() + Vector3{0, 0.4f, 0});
            text_.SetAlpha(1);
            state_.coins++;
            state_.coinCounter->SetText("\u00d7 " + std::to_string(state_.coins));
            // The coin is only switched off, not destroyed, because RollingBall keeps a pointer to
            // it for the next lap.
            gameObject().SetActive(false);
        }
    }

private:
    DemoState& state_;
    ParticleSystem& sparkle_;
    TextRenderer& text_;
};

// The floating "+1": rises and fades, then hides.
class FloatingText : public Component {
public:
    // Lets the same object be reused: without the reset, a second showing would begin at an
    // expired age and hide at once.
    void OnEnable() override { age_ = 0; }
    void Update() override {
        float dt = runtime().time().deltaTime;
        age_ += dt;
        transform().SetPosition(transform().position() + Vector3{0, 1.4f * dt, 0});
        auto* text = gameObject().GetComponent<TextRenderer>();
        // Fades evenly over 0.9 seconds, so alpha is 0.5 at 0.45 seconds. In that time the text
        // climbs about 1.26 units. The object must carry a TextRenderer, as the pointer is not
        // checked.
        text->SetAlpha(Clamp01(1.0f - age_ / 0.9f));
        if (age_ > 0.9f) gameObject().SetActive(false);
    }

private:
    float age_ = 0;
};

// Redraws the beam each frame from the head straight down to the height function, and moves the
// sparks and the glow to where it lands.
class Laser : public Component {
public:
    Laser(DemoState& state, LineRenderer& glow, LineRenderer& core, ParticleSystem& sparks,
          SpriteRenderer& impact)
        : state_(state), glow_(glow), core_(core), sparks_(sparks), impact_(impact) {}
    void Update() override {
        Vector2 head = transform().position().XY();
        Vector2 hit{head.x, Ground(head.x)};
        float t = static_cast<float>(state_.time);
        // Swings between 0 and 1 nearly three times a second, offset by the tower's x so that
        // towers do not pulse together. It drives the beam width, 0.30 to 0.38, and the impact
        // glow.
        float pulse = 0.5f + 0.5f * std::sin(t * 18 + head.x);
        glow_.startWidth = glow_.endWidth = 0.30f + 0.08f * pulse;
        for (LineRenderer* line : {&glow_, &core_}) {
            line->SetPosition(0, {head.x, head.y, 0});
            line->SetPosition(1, {hit.x, hit.y, 0});
        }
        sparks_.transform().SetPosition({hit.x, hit.y + 0.05f, 0});
        impact_.transform().SetPosition({hit.x, hit.y + 0.04f, 0});
        float glowScale = 0.85f + 0.3f * pulse;
        impact_.transform().SetLocalScale({glowScale * 1.3f, glowScale * 0.8f});
        float dx = std::abs(state_.ball->transform().position().x - head.x);
        // touching_ limits this to one shake per pass instead of one per frame. Only the
        // horizontal distance counts, so a hopping ball sets it off too.
        if (dx < BALL_RADIUS && !touching_) state_.Shake(0.45f);
        touching_ = dx < BALL_RADIUS;
    }

private:
    DemoState& state_;
    LineRenderer& glow_;
    LineRenderer& core_;
    ParticleSystem& sparks_;
    SpriteRenderer& impact_;
    bool touching_ = false;
};

// Moves left and wraps around, for clouds in front of a camera that stands at x = 0.
class Drift : public Component {
public:
    explicit Drift(float speed) : speed_(speed) {}
    void Update() override {
        Vector3 p = transform().position();
        p.x -= speed_ * runtime().time().deltaTime;
        // The sky is 20 wide and ends at -10, so the jump happens out of sight. Adding 26 rather
        // than setting 13 keeps any overshoot, and with it the spacing between clouds.
        if (p.x < -13) p.x += 26;
        transform().SetPosition(p);
    }

private:
    float speed_;
};

struct ParallaxLayer {
    GameObject* root;
    // The share of the camera's movement the layer follows. At 0.85 it nearly keeps up and looks
    // far away; at 0.38 it slips past faster and looks near.
    float factor;
    float baseY;
    std::vector<GameObject*> tiles;
};

// Runs in the camera step after the CameraSystem, so backgrounds follow this frame's view.
class DemoDirector : public FrameSystem {
public:
    DemoDirector(Runtime& runtime, DemoState& state) : runtime_(runtime), state_(state) {
        runtime_.AddSystem(*this);
    }
    ~DemoDirector() override { runtime_.RemoveSystem(*this); }
    void Animate(Runtime&, float) override {
        // Shake requests only move an end time; this is the one place that turns them into camera
        // noise, and back to none afterwards.
        state_.vcam->noiseAmplitude = state_.time < state_.shakeUntil ? 2.2f : 0.0f;
    }
    void UpdateCameras(Runtime& runtime) override {
        auto* cameras = runtime.FindSystem<CameraSystem>();
        Camera* main = cameras ? cameras->mainCamera() : nullptr;
        if (!main) return;
        Vector2 cam = main->position();
        constexpr float W = 19.2f;
        for (auto& layer : layers) {
            float rootX = cam.x * layer.factor;
            layer.root->transform().SetPosition({rootX, cam.y * layer.factor + layer.baseY, 0});
            // Counts the whole tiles between the layer's root and the camera, so three tiles are
            // enough for any distance. With the camera at 50 and factor 0.62 the root is at 31,
            // the offset 19 and k = 1. The tiles then start at -9.6, 9.6 and 28.8, and the middle
            // one contains the offset.
            float k = std::floor((cam.x - rootX) / W + 0.5f);
            for (std::size_t i = 0; i < layer.tiles.size(); ++i)
                layer.tiles[i]->transform().SetLocalPosition({(k + float(i) - 1) * W - W / 2, 0, 0});
        }
    }
    std::vector<ParallaxLayer> layers;

private:
    Runtime& runtime_;
    DemoState& state_;
};

// state is declared before director because the director is built with a reference to it and must
// be destroyed first.
class Demo : public RenderDemo {
public:
    explicit Demo(Runtime& runtime) : director(runtime, state) {}
    DemoState state;
    DemoDirector director;
};

// With a parent, the position is relative to it; without one, it is a world position, or pixels
// once the caller switches the sprite to screen space.
SpriteRenderer& AddSprite(Runtime& runtime, const std::string& name, std::shared_ptr<Sprite> sprite,
                          Vector3 at, const char* layer, int order, Transform* parent = nullptr) {
    GameObject& o = runtime.CreateObject(name, parent);
    if (parent)
        o.transform().SetLocalPosition(at);
    else
        o.transform().SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>(std::move(sprite));
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

TextRenderer& AddScreenText(Runtime& runtime, const std::string& name, const std::string& text, Vector2 at,
                            float size, TextAlignment align) {
    GameObject& o = runtime.CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    auto& t = o.AddComponent<TextRenderer>(text, size);
    t.SetSpace(RenderSpace::Screen);
    t.alignment = align;
    t.SetOutline(0.07f, INK);
    t.SetSortingLayerName("UI");
    // Above the panels at 0 and the coin icon at 1 in the same sorting layer.
    t.SetSortingOrder(2);
    return t;
}

}  // namespace

// Ownership is split: the runtime keeps the objects, while the caller gets the state and the
// director. The caller must hold on to the result for as long as the scene runs.
std::unique_ptr<RenderDemo> BuildRenderDemo(Runtime& runtime, RenderSystem& render) {
    auto demo = std::make_unique<Demo>(runtime);
    DemoState& state = demo->state;
    // One generator with a fixed seed feeds the terrain, the trees and the scattering of plants in
    // turn. Adding or removing a draw changes everything built after it.
    TweenRandom random(20261223);
    // Listed from back to front. The names given to SetSortingLayerName below have to match these.
    render.sortingLayers().Configure({"Sky", "FarHills", "Hills", "Trees", "Terrain", "Element",
                                      "FrontCharacter", "Effects", "Foreground", "UI"});

    // Background camera: the sky, the sun and the clouds, drawn first and never moving.
    GameObject& bgCam = runtime.CreateObject("BackgroundCamera");
    bgCam.transform().SetPosition({0, 0, -10});
    auto& background = bgCam.AddComponent<Camera>();
    background.depth = -1;
    // Takes only the sky's object layer, and the main camera takes all but that one. A sky object
    // without the SetLayer call would be drawn by the main camera and scroll with the level.
    background.cullingMask = 1u << BACKGROUND_LAYER;
    background.backgroundColor = SKY_BOTTOM;
    {
        ArtCanvas sky(4, 256);
        // Only the vertical gradient matters, so a strip 4 pixels wide is stretched over the whole
        // sky.
        sky.VerticalGradient(SKY_TOP, SKY_BOTTOM);
        auto& r = AddSprite(runtime, "Sky", Sprite::Create(sky.TakeImage(), "sky", 4), {0, 0}, "Sky", 0);
        r.SetSize({20, 11});
        r.gameObject().SetLayer(BACKGROUND_LAYER);
        auto& sun = AddSprite(runtime, "Sun", SunSprite(), {-2.4f, 2.7f}, "Sky", 1);
        sun.gameObject().SetLayer(BACKGROUND_LAYER);
        auto cloud = CloudSprite();
        // The third value is the scale and also sets the drift: 1.0 moves at 0.30 units a second
        // and 0.6 at 0.24, so larger clouds seem nearer.
        const Vector3 clouds[] = {{-6, 3.2f, 0.9f}, {1.5f, 3.9f, 0.7f}, {9, 2.4f, 1.0f}, {-11, 1.9f, 0.6f}};
        for (auto c : clouds) {
            auto& cr = AddSprite(runtime, "Cloud", cloud, {c.x, c.y}, "Sky", 2);
            cr.transform().SetLocalScale({c.z, c.z});
            cr.gameObject().SetLayer(BACKGROUND_LAYER);
            cr.gameObject().AddComponent<Drift>(0.15f + 0.15f * c.z);
        }
    }

    // Main camera, driven by a brain that shows the follow camera.
    GameObject& mainCam = runtime.CreateObject("MainCamera");
    mainCam.SetTag(Camera::MAIN_CAMERA_TAG);
    mainCam.transform().SetPosition({0, 0, -10});
    auto& camera = mainCam.AddComponent<Camera>();
    // Clearing here would wipe out the sky that the background camera has just drawn.
    camera.clearBackground = false;
    camera.cullingMask = ~(1u << BACKGROUND_LAYER);
    mainCam.AddComponent<CameraBrain>();

    // Parallax hills: three ranges, the farther the slower.
    struct HillDef {
        Color color;
        float factor = 0, baseY = 0, amplitude = 0;
        int k1 = 0, k2 = 0;
        const char* layer = nullptr;
    };
    const HillDef hills[] = {{HILL_FAR, 0.85f, 0.9f, 2.2f, 2, 5, "FarHills"},
                             {HILL_MID, 0.62f, -0.2f, 1.8f, 3, 7, "Hills"},
                             {HILL_NEAR, 0.38f, -1.2f, 1.4f, 4, 9, "Hills"}};
    // The middle and near ranges share one sorting layer, so this order is what puts the near one
    // in front.
    int hillOrder = 0;
    for (auto& h : hills) {
        auto strip = HillStrip(h.color, 7.0f, h.amplitude, h.k1, h.k2, h.factor * 5);
        GameObject& root = runtime.CreateObject("Parallax");
        ParallaxLayer layer{&root, h.factor, h.baseY, {}};
        for (int i = 0; i < 3; ++i) {
            auto& tile = AddSprite(runtime, "HillTile", strip, {0, 0}, h.layer, hillOrder, &root.transform());
            layer.tiles.push_back(&tile.gameObject());
        }
        ++hillOrder;
        // The layer is copied into the director, so its tiles have to be complete by now.
        demo->director.layers.push_back(layer);
    }

    // Terrain chunks with solid soil below them.
    auto soil = Flat(SOIL);
    // Chunks are 6.02 wide but 6 apart, so neighbours overlap by 2 pixels and no seam shows. They
    // begin and end well outside the camera's bounds.
    for (float x0 = -12; x0 < LEVEL_LENGTH + 24; x0 += 6) {
        float top = 0, bottom = 0;
        auto chunk = TerrainChunk(x0, 6.02f, top, bottom, random);
        AddSprite(runtime, "Ground", chunk, {x0, bottom}, "Terrain", 0);
        // A plain block 10 units deep whose top edge reaches 0.01 into the chunk, drawn behind it
        // so that the overlap cannot be seen.
        auto& below = AddSprite(runtime, "Soil", soil, {x0 + 3, bottom - 5 + 0.01f}, "Terrain", -1);
        below.SetSize({6.02f, 10});
    }

    // Trees behind, flowers on the grass, bushes in front.
    auto bush = BushSprite();
    std::shared_ptr<Sprite> treeSprites[] = {TreeSprite(random), TreeSprite(random)};
    std::shared_ptr<Sprite> flowers[] = {FlowerSprite(Hex(0xffffff)), FlowerSprite(Hex(0xff8fb1)),
                                         FlowerSprite(Hex(0xfff07a))};
    // The roots are sunk 0.25 into the ground, since the image's flat bottom would otherwise show
    // a gap on a slope. A negative x scale mirrors about half the trees, to get more variety from
    // two pictures.
    for (float x = -6; x < LEVEL_LENGTH + 20; x += random.Range(5, 9)) {
        float scale = random.Range(0.8f, 1.15f);
        auto& t =
            AddSprite(runtime, "Tree", treeSprites[random.Next() % 2], {x, Ground(x) - 0.25f}, "Trees", 0);
        t.transform().SetLocalScale({scale * (random.NextFloat() < 0.5f ? -1.0f : 1.0f), scale});
    }
    for (float x = -8; x < LEVEL_LENGTH + 20; x += random.Range(0.7f, 2.2f))
        AddSprite(runtime, "Flower", flowers[random.Next() % 3], {x, Ground(x) - 0.12f}, "Element", 0);
    for (float x = -4; x < LEVEL_LENGTH + 20; x += random.Range(9, 15)) {
        // The Foreground layer lies in front of the ball's, so the ball passes behind the bushes.
        auto& b = AddSprite(runtime, "Bush", bush, {x, Ground(x) - 0.35f, -1}, "Foreground", 0);
        b.transform().SetLocalScale({random.Range(0.9f, 1.2f), random.Range(0.8f, 1.0f)});
    }

    // The sign at the start, with world-space text.
    AddSprite(runtime, "Sign", SignSprite(), {2.2f, Ground(2.2f) - 0.1f}, "Trees", 5);
    {
        GameObject& label = runtime.CreateObject("SignText");
        // The board's centre is 1.6 above the sign's foot, and the foot is sunk by 0.1, which
        // gives 1.5.
        label.transform().SetPosition({2.2f, Ground(2.2f) + 1.5f});
        auto& t = label.AddComponent<TextRenderer>("GRASS 1-1", 0.42f);
        t.SetColor(Hex(0xffffff));
        t.SetOutline(0.09f, Hex(0x6b4226));
        t.SetSortingLayerName("Trees");
        t.SetSortingOrder(6);
    }

    // The ball: a rolling body, an upright face, a dust trail.
    GameObject& ball = runtime.CreateObject("Ball");
    auto& body = ball.AddComponent<SpriteRenderer>(BallBody());
    body.SetSortingLayerName("FrontCharacter");
    // Made without a parent, because a child would take on the rolling body's rotation.
    auto& face = AddSprite(runtime, "Face", BallFace(), {0, 0}, "FrontCharacter", 1);
    GameObject& dustObject = runtime.CreateObject("Dust");
    auto& dust = dustObject.AddComponent<ParticleSystem>();
    dust.SetSortingLayerName("Effects");
    dust.startColor = Hex(0xf3ead2, 0.8f);
    dust.startLifetime = {0.4f, 0.8f};
    dust.startSpeed = {0.3f, 1.1f};
    dust.startSize = {0.14f, 0.26f};
    dust.sizeOverLifeEnd = 2.2f;
    dust.direction = 150;
    dust.spread = 50;
    // Slightly negative, so the dust drifts up rather than falling.
    dust.gravityModifier = -0.02f;
    dust.drag = 1.5f;
    state.ball = &ball;
    auto& roller = ball.AddComponent<RollingBall>(state, face.gameObject(), dust);
    {
        // The face follows the ball but not its roll.
        class Stick : public Component {
        public:
            explicit Stick(GameObject& ball) : ball_(ball) {}
            // Runs after the updates, so the face copies the ball's position from this frame and
            // does not trail behind. The small negative z sets it just in front of the body.
            void LateUpdate() override {
                transform().SetPosition(ball_.transform().position() + Vector3{0, 0, -0.1f});
            }

        private:
            GameObject& ball_;
        };
        face.gameObject().AddComponent<Stick>(ball);
    }

    // Coins along the way, each with its sparkle and floating "+1".
    auto coinSprite = CoinSprite(64);
    GameObject& sparkleObject = runtime.CreateObject("Sparkle");
    auto& sparkle = sparkleObject.AddComponent<ParticleSystem>();
    // Emits nothing by itself; bursts come only from SpinningCoin.
    sparkle.playOnAwake = false;
    sparkle.SetSortingLayerName("Effects");
    sparkle.startColor = Hex(0xffe066);
    sparkle.colorOverLifeEnd = {1, 0.8f, 0.4f, 0};
    sparkle.startLifetime = {0.35f, 0.6f};
    sparkle.startSpeed = {2, 4.5f};
    sparkle.startSize = {0.08f, 0.16f};
    sparkle.sizeOverLifeEnd = 0.2f;
    sparkle.spread = 360;
    sparkle.gravityModifier = 0.4f;
    for (float x = 5; x < LEVEL_LENGTH - 2; x += 1.6f) {
        // Groups the coins: 12 units with coins, then 6 without. The one at 11.4 stays, those from
        // 13 to 17.8 are left out, and 19.4 starts the next group.
        if (std::fmod(x, 18.0f) > 12) continue;
        GameObject& coin = runtime.CreateObject("Coin");
        coin.transform().SetPosition({x, Ground(x) + 1.25f});
        auto& r = coin.AddComponent<SpriteRenderer>(coinSprite);
        r.SetSortingLayerName("Element");
        r.SetSortingOrder(4);
        GameObject& plus = runtime.CreateObject("PlusOne");
        auto& text = plus.AddComponent<TextRenderer>("+1", 0.5f);
        text.SetColor(Hex(0xfff3a0));
        text.SetOutline(0.1f, Hex(0x9a5b00));
        text.SetSortingLayerName("Effects");
        text.SetSortingOrder(2);
        plus.AddComponent<FloatingText>();
        // Hidden until its coin is taken; switching it on then is what triggers OnEnable.
        plus.SetActive(false);
        coin.AddComponent<SpinningCoin>(state, sparkle, text);
        // Without this entry the coin would stay gone after the first lap.
        roller.coins.push_back(&coin);
    }

    // Laser towers: a glowing beam and a core from the head down to the ground, sparks where it lands.
    auto head = LaserHead();
    auto glowSprite = GlowSprite(Hex(0xff5040));
    for (float x = 14; x < LEVEL_LENGTH; x += 17) {
        float y = Ground(x) + 4.3f;
        GameObject& laser = runtime.CreateObject("Laser");
        laser.transform().SetPosition({x, y});
        auto& h = laser.AddComponent<SpriteRenderer>(head);
        h.SetSortingLayerName("Element");
        h.SetSortingOrder(8);
        // Both lines start with no end points of their own; Laser::Update sets these each frame.
        // The head's order of 8 lies above both lines and hides where the beam begins.
        auto makeLine = [&](const char* name, float width, Color color, int order) -> LineRenderer& {
            GameObject& o = runtime.CreateObject(name);
            auto& line = o.AddComponent<LineRenderer>();
            line.startWidth = line.endWidth = width;
            line.startColor = color;
            line.endColor = color;
            line.SetSortingLayerName("Element");
            line.SetSortingOrder(order);
            return line;
        };
        auto& glow = makeLine("LaserGlow", 0.34f, Hex(0xff3b3b, 0.75f), 6);
        auto& core = makeLine("LaserCore", 0.1f, Hex(0xfff2f0), 7);
        GameObject& sparksObject = runtime.CreateObject("LaserSparks");
        auto& sparks = sparksObject.AddComponent<ParticleSystem>();
        sparks.SetSortingLayerName("Effects");
        sparks.rateOverTime = 70;
        sparks.startColor = Hex(0xffc15c);
        sparks.colorOverLifeEnd = {1, 0.35f, 0.2f, 0};
        sparks.startLifetime = {0.3f, 0.6f};
        sparks.startSpeed = {2.0f, 4.5f};
        sparks.startSize = {0.09f, 0.16f};
        sparks.sizeOverLifeEnd = 0.4f;
        sparks.spread = 120;
        sparks.gravityModifier = 0.8f;
        // Seeding from the position, 14000 for the first tower and 31000 for the next, gives each
        // its own pattern of sparks that repeats from run to run.
        sparks.Seed(static_cast<std::uint64_t>(x * 1000));
        auto& impact = AddSprite(runtime, "LaserImpact", glowSprite, {x, Ground(x)}, "Effects", -1);
        laser.AddComponent<Laser>(state, glow, core, sparks, impact);
    }

    // The follow camera: damped, with a dead zone, held inside the level's bounds.
    GameObject& rig = runtime.CreateObject("FollowCamera");
    auto& vcam = rig.AddComponent<VirtualCamera>();
    // Half the view's height: 10.8 units tall, and 19.2 wide on a 16:9 screen, which is the width
    // of one hill tile.
    vcam.orthographicSize = 5.4f;
    vcam.Follow(&ball);
    // Looks ahead of the ball and above it, leaving more room on the side it is heading for.
    vcam.followOffset = {2.6f, 2.3f};
    vcam.damping = {0.35f, 0.7f};
    vcam.deadZone = {0.06f, 0.2f};
    auto& confiner = rig.AddComponent<CameraConfiner2D>();
    // The right-hand bound lies 12 past the point where the ball starts over, and still inside the
    // terrain.
    confiner.SetBoundingShape({{-5, -6.6f}, {LEVEL_LENGTH + 12, -6.6f}, {LEVEL_LENGTH + 12, 9}, {-5, 9}});
    state.vcam = &vcam;

    // Screen-space HUD.
    auto& panel = AddSprite(runtime, "CoinPanel", Panel(300, 96), {36, 30}, "UI", 0);
    panel.SetSpace(RenderSpace::Screen);
    auto& icon = AddSprite(runtime, "CoinIcon", CoinSprite(72), {92, 78}, "UI", 1);
    icon.SetSpace(RenderSpace::Screen);
    // Shows the same format that SpinningCoin writes, so the text does not change shape at the
    // first coin.
    state.coinCounter = &AddScreenText(runtime, "CoinCount", "\u00d7 0", {148, 78}, 56, TextAlignment::Left);
    // The middle is at x = 1264 + 310 = 1574 and y = 36 + 42 = 78, where the centred title goes.
    // These positions assume a 1920 by 1080 layout.
    auto& titlePanel = AddSprite(runtime, "TitlePanel", Panel(620, 84), {1264, 36}, "UI", 0);
    titlePanel.SetSpace(RenderSpace::Screen);
    AddScreenText(runtime, "Title", "Rollick \u00b7 render demo", {1574, 78}, 46, TextAlignment::Center);
    AddScreenText(runtime, "Hint", "F11 fullscreen    Esc quit", {1880, 1036}, 30, TextAlignment::Right);
    return demo;
}

}  // namespace rollick

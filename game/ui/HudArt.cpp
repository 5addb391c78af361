#include "game/ui/HudArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

const Color INK{0.16f, 0.22f, 0.33f, 1};
const Color WHITE{1, 1, 1, 1};
const Color SHADOW{0.05f, 0.08f, 0.16f, 0.35f};
const Color HEART_RED{0.95f, 0.22f, 0.3f, 1};
const Color HEART_DARK{0.62f, 0.07f, 0.16f, 1};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Add(engine::SpriteLibrary& sprites, const char* name, ArtCanvas& art) {
    sprites.Add(name, engine::Sprite::Create(art.TakeImage(), name));
}

// A round glossy key: a soft drop shadow, a coloured rim, a light face with a gradient and a gloss
// highlight across its top, so it reads as a physical button under the thumb.
void RoundKey(ArtCanvas& art, float radius, Color rim, Color faceTop, Color faceBottom) {
    Vector2 c{art.width() / 2.0f, art.height() / 2.0f - 4};
    art.Circle({c.x, c.y + 8}, radius, ShapeStyle::Flat(SHADOW));
    art.Circle(c, radius, ShapeStyle::Gradient(Mix(rim, WHITE, 0.15f), rim));
    art.Circle({c.x, c.y - 3}, radius - 12, ShapeStyle::Gradient(faceTop, faceBottom));
    art.Ellipse({c.x, c.y - radius * 0.45f}, {radius * 0.62f, radius * 0.3f},
                ShapeStyle::Flat({1, 1, 1, 0.35f}));
}

// A chunky arrow pointing along +x (dir 1) or -x (dir -1); its edges are traced with round lines so
// every corner comes out soft.
void SideArrow(ArtCanvas& art, Vector2 c, float size, float dir, Color color) {
    float h = size * 0.42f, round = size * 0.14f;
    Vector2 tip{c.x + dir * size * 0.42f, c.y};
    Vector2 top{c.x - dir * size * 0.08f, c.y - h}, bottom{c.x - dir * size * 0.08f, c.y + h};
    art.Polygon({tip, top, bottom}, ShapeStyle::Flat(color));
    art.Line(tip, top, round, color);
    art.Line(top, bottom, round, color);
    art.Line(bottom, tip, round, color);
    art.Line({c.x - dir * size * 0.42f, c.y}, {c.x, c.y}, size * 0.3f, color);
}

std::vector<Vector2> HeartOutline(Vector2 c, float scale) {
    std::vector<Vector2> points;
    const int STEPS = 96;
    for (int i = 0; i < STEPS; ++i) {
        float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / STEPS;
        float s = std::sin(t);
        float x = 16 * s * s * s;
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({c.x + x * scale, c.y - y * scale});
    }
    return points;
}

std::vector<Vector2> DropOutline(Vector2 tip, float radius, float length) {
    // A circle at the bottom whose tangents meet at the tip above it.
    Vector2 c{tip.x, tip.y + length};
    float a = std::acos(radius / length);
    std::vector<Vector2> points{tip};
    const int STEPS = 48;
    // Screen angles (y down): the tip is straight up from the centre, at -90 degrees.
    float from = -std::numbers::pi_v<float> / 2 + a, to = 3 * std::numbers::pi_v<float> / 2 - a;
    for (int i = 0; i <= STEPS; ++i) {
        float t = from + (to - from) * static_cast<float>(i) / STEPS;
        points.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
    return points;
}

void MakeMoveButton(engine::SpriteLibrary& sprites, const char* name, float dir) {
    ArtCanvas art(256, 256);
    RoundKey(art, 112, {0.24f, 0.45f, 0.78f, 1}, {0.98f, 0.99f, 1, 1}, {0.8f, 0.87f, 0.96f, 1});
    SideArrow(art, {128 + dir * 4, 126}, 118, dir, {0.2f, 0.4f, 0.75f, 1});
    Add(sprites, name, art);
}

void MakeJumpButton(engine::SpriteLibrary& sprites) {
    ArtCanvas art(288, 288);
    RoundKey(art, 128, {0.93f, 0.45f, 0.1f, 1}, {1, 0.86f, 0.36f, 1}, {1, 0.62f, 0.16f, 1});
    // Two stacked chevrons pointing up: "up, and again".
    Color ink{0.65f, 0.24f, 0.02f, 1};
    for (float y : {112.0f, 158.0f}) {
        art.Line({96, y + 30}, {144, y - 12}, 22, ink);
        art.Line({144, y - 12}, {192, y + 30}, 22, ink);
    }
    Add(sprites, HudSprites::BUTTON_JUMP, art);
}

void MakePauseButton(engine::SpriteLibrary& sprites) {
    ArtCanvas art(160, 160);
    art.RoundedBox({80, 86}, {136, 136}, 36, ShapeStyle::Flat(SHADOW));
    art.RoundedBox({80, 78}, {136, 136}, 36,
                   ShapeStyle::Gradient({0.36f, 0.62f, 0.95f, 1}, {0.2f, 0.42f, 0.8f, 1}));
    art.RoundedBox({80, 74}, {112, 112}, 28,
                   ShapeStyle::Gradient({0.5f, 0.74f, 1, 1}, {0.3f, 0.53f, 0.9f, 1}));
    art.RoundedBox({80, 48}, {90, 30}, 15, ShapeStyle::Flat({1, 1, 1, 0.25f}));
    art.RoundedBox({62, 76}, {20, 58}, 8, ShapeStyle::Flat(WHITE));
    art.RoundedBox({98, 76}, {20, 58}, 8, ShapeStyle::Flat(WHITE));
    Add(sprites, HudSprites::BUTTON_PAUSE, art);
}

void MakeHeart(engine::SpriteLibrary& sprites) {
    ArtCanvas art(128, 120);
    art.Polygon(HeartOutline({64, 64}, 3.6f), ShapeStyle::Flat(SHADOW));
    art.Polygon(HeartOutline({64, 58}, 3.6f), ShapeStyle::Outlined(HEART_DARK, WHITE, 6));
    art.Polygon(HeartOutline({64, 56}, 2.9f), ShapeStyle::Gradient({1, 0.42f, 0.46f, 1}, HEART_RED));
    art.Ellipse({42, 38}, {14, 9}, ShapeStyle::Flat({1, 1, 1, 0.6f}));
    Add(sprites, HudSprites::HEART, art);
}

void MakeDrop(engine::SpriteLibrary& sprites, const char* name, bool full) {
    ArtCanvas art(64, 84);
    auto outline = DropOutline({32, 6}, 22, 48);
    if (full) {
        art.Polygon(outline, ShapeStyle::Outlined(HEART_RED, WHITE, 4));
        art.Ellipse({24, 52}, {6, 9}, ShapeStyle::Flat({1, 1, 1, 0.55f}));
    } else {
        art.Polygon(outline, ShapeStyle::Outlined({0.1f, 0.12f, 0.2f, 0.35f}, {1, 1, 1, 0.7f}, 4));
    }
    Add(sprites, name, art);
}

void MakePanel(engine::SpriteLibrary& sprites) {
    ArtCanvas art(420, 132);
    art.RoundedBox({210, 70}, {412, 120}, 56, ShapeStyle::Flat(SHADOW));
    art.RoundedBox({210, 64}, {412, 120}, 56,
                   ShapeStyle::Gradient({0.15f, 0.2f, 0.35f, 0.72f}, {0.1f, 0.13f, 0.25f, 0.72f}));
    Add(sprites, HudSprites::PANEL, art);
}

void MakeHint(engine::SpriteLibrary& sprites) {
    // A bright downward arrow that points at the key or pad button to press.
    ArtCanvas art(120, 130);
    std::vector<Vector2> arrow{{60, 122}, {10, 66}, {40, 66}, {40, 10}, {80, 10}, {80, 66}, {110, 66}};
    art.Polygon(arrow, ShapeStyle::Outlined({1, 0.85f, 0.2f, 1}, INK, 7));
    Add(sprites, HudSprites::HINT, art);
}

void MakeHintRing(engine::SpriteLibrary& sprites) {
    // A glowing ring around an on-screen button: "press this one".
    ArtCanvas art(300, 300);
    art.Arc({150, 150}, 136, 0, 360, 22, {1, 0.85f, 0.2f, 0.35f});
    art.Arc({150, 150}, 136, 0, 360, 12, {1, 0.87f, 0.25f, 1});
    art.Arc({150, 150}, 143, 0, 360, 3, INK);
    art.Arc({150, 150}, 129, 0, 360, 3, INK);
    Add(sprites, HudSprites::HINT_RING, art);
}

// A keyboard key seen from above: a light cap on a darker base.
void KeyCap(ArtCanvas& art) {
    const float w = static_cast<float>(art.width()), h = static_cast<float>(art.height());
    art.RoundedBox({w / 2, h / 2 + 6}, {w - 8, h - 14}, 22, ShapeStyle::Flat(SHADOW));
    art.RoundedBox({w / 2, h / 2}, {w - 8, h - 14}, 22,
                   ShapeStyle::Outlined({0.72f, 0.77f, 0.86f, 1}, INK, 5));
    art.RoundedBox({w / 2, h / 2 - 6}, {w - 30, h - 38}, 16,
                   ShapeStyle::Gradient({1, 1, 1, 1}, {0.86f, 0.9f, 0.96f, 1}));
}

void MakeArrowKey(engine::SpriteLibrary& sprites, const char* name, float dir) {
    ArtCanvas art(128, 128);
    KeyCap(art);
    SideArrow(art, {64, 58}, 60, dir, INK);
    Add(sprites, name, art);
}

void MakeSpaceKey(engine::SpriteLibrary& sprites) {
    ArtCanvas art(256, 112);
    KeyCap(art);
    // The space bar's sign: a wide bracket open at the top.
    art.Line({78, 44}, {78, 66}, 9, INK);
    art.Line({78, 66}, {178, 66}, 9, INK);
    art.Line({178, 66}, {178, 44}, 9, INK);
    Add(sprites, HudSprites::KEY_SPACE, art);
}

// A gamepad's cross with the arm that rolls the ball lit.
void MakePadCross(engine::SpriteLibrary& sprites, const char* name, float dir) {
    ArtCanvas art(128, 128);
    const Color body{0.25f, 0.29f, 0.38f, 1}, lit{1, 0.85f, 0.2f, 1};
    art.Circle({64, 70}, 58, ShapeStyle::Flat(SHADOW));
    art.Circle({64, 64}, 58, ShapeStyle::Outlined({0.9f, 0.92f, 0.96f, 1}, INK, 5));
    art.RoundedBox({64, 64}, {96, 32}, 8, ShapeStyle::Flat(body));
    art.RoundedBox({64, 64}, {32, 96}, 8, ShapeStyle::Flat(body));
    art.RoundedBox({64 + dir * 32, 64}, {32, 30}, 6, ShapeStyle::Flat(lit));
    SideArrow(art, {64 + dir * 32, 64}, 22, dir, INK);
    Add(sprites, name, art);
}

// The pad's bottom face button, green with its letter A.
void MakePadA(engine::SpriteLibrary& sprites) {
    ArtCanvas art(128, 128);
    art.Circle({64, 70}, 56, ShapeStyle::Flat(SHADOW));
    art.Circle({64, 64}, 56, ShapeStyle::Outlined({0.32f, 0.78f, 0.36f, 1}, INK, 5));
    art.Ellipse({64, 40}, {34, 14}, ShapeStyle::Flat({1, 1, 1, 0.35f}));
    const Color letter = WHITE;
    art.Line({42, 94}, {64, 32}, 13, letter);
    art.Line({64, 32}, {86, 94}, 13, letter);
    art.Line({50, 74}, {78, 74}, 11, letter);
    Add(sprites, HudSprites::PAD_A, art);
}

}  // namespace

void AddHudSprites(engine::SpriteLibrary& sprites) {
    if (sprites.Find(HudSprites::HEART)) return;
    // What a level shows from its first frame.
    MakePauseButton(sprites);
    MakeHeart(sprites);
    MakeDrop(sprites, HudSprites::BLOOD, true);
    MakeDrop(sprites, HudSprites::BLOOD_EMPTY, false);
    MakePanel(sprites);
    // The controls and their hints show once the player touches the screen, presses a key or takes
    // up a pad: each is painted when first drawn.
    using Paint = void (*)(engine::SpriteLibrary&);
    const std::pair<const char*, Paint> later[] = {
        {HudSprites::BUTTON_LEFT,
         [](engine::SpriteLibrary& s) { MakeMoveButton(s, HudSprites::BUTTON_LEFT, -1); }},
        {HudSprites::BUTTON_RIGHT,
         [](engine::SpriteLibrary& s) { MakeMoveButton(s, HudSprites::BUTTON_RIGHT, 1); }},
        {HudSprites::BUTTON_JUMP, MakeJumpButton},
        {HudSprites::HINT, MakeHint},
        {HudSprites::HINT_RING, MakeHintRing},
        {HudSprites::KEY_LEFT, [](engine::SpriteLibrary& s) { MakeArrowKey(s, HudSprites::KEY_LEFT, -1); }},
        {HudSprites::KEY_RIGHT, [](engine::SpriteLibrary& s) { MakeArrowKey(s, HudSprites::KEY_RIGHT, 1); }},
        {HudSprites::KEY_SPACE, MakeSpaceKey},
        {HudSprites::PAD_LEFT, [](engine::SpriteLibrary& s) { MakePadCross(s, HudSprites::PAD_LEFT, -1); }},
        {HudSprites::PAD_RIGHT, [](engine::SpriteLibrary& s) { MakePadCross(s, HudSprites::PAD_RIGHT, 1); }},
        {HudSprites::PAD_A, MakePadA}};
    for (const auto& [name, paint] : later) sprites.Defer(name, paint);
}

}  // namespace game

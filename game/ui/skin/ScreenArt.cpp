/*
 * Paints eight sprites with vector shapes and stores them in the sprite library under the
 * ScreenArt names. AddSprites is the single way in: it runs one drawing function per picture, and
 * each makes its own canvas and ends by passing it to Add. The functions share no state besides
 * the library and the ink colour, so their order is free. Within a function order matters, since
 * later shapes cover earlier ones.
 */
#include "game/ui/skin/ScreenArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

using engine::ArtCanvas;
using engine::ShapeStyle;
using engine::Vector2;

namespace {

const engine::Color INK = engine::Hex(0x2b3a55);

// Takes the finished image out of the canvas, so it comes after the last shape.
void Add(engine::SpriteLibrary& sprites, const char* name, ArtCanvas& art) {
    sprites.Add(name, engine::Sprite::Create(art.TakeImage(), name));
}

void Tile(engine::SpriteLibrary& sprites) {
    ArtCanvas art(240, 280);
    // The shadow goes down first, 8 units lower than the box (y grows downward here), so just its
    // lower edge stays visible.
    art.RoundedBox({120, 146}, {224, 256}, 30, ShapeStyle::Flat({0.05f, 0.08f, 0.16f, 0.25f}));
    art.RoundedBox({120, 138}, {224, 256}, 30, ShapeStyle::Outlined({1, 1, 1, 1}, INK, 6));
    Add(sprites, ScreenArt::TILE, art);
}

void Glow(engine::SpriteLibrary& sprites) {
    ArtCanvas art(260, 300);
    // The middle lies under all six translucent boxes and the rim under fewer, so opacity builds
    // inward, to about 1 - 0.84^6 = 0.65 with ordinary alpha blending.
    for (int i = 0; i < 6; ++i) {
        const float grow = 6.0f * static_cast<float>(i);
        art.RoundedBox({130, 150}, {220 + grow * 2, 260 + grow * 2}, 34 + grow,
                       ShapeStyle::Flat({1, 1, 1, 0.16f}));
    }
    Add(sprites, ScreenArt::GLOW, art);
}

void Check(engine::SpriteLibrary& sprites) {
    ArtCanvas art(120, 120);
    art.Circle({60, 60}, 54, ShapeStyle::Outlined(engine::Hex(0x2d6a4f), {1, 1, 1, 1}, 6));
    // Both strokes share the point (53, 82), which joins them into one tick.
    art.Line({34, 62}, {53, 82}, 13, {1, 1, 1, 1});
    art.Line({53, 82}, {88, 40}, 13, {1, 1, 1, 1});
    Add(sprites, ScreenArt::CHECK, art);
}

void Disc(engine::SpriteLibrary& sprites) {
    ArtCanvas art(200, 200);
    art.Circle({100, 100}, 96, ShapeStyle::Flat({1, 1, 1, 1}));
    Add(sprites, ScreenArt::DISC, art);
}

void Wheel(engine::SpriteLibrary& sprites) {
    constexpr int SIZE = 640;
    constexpr float R = 300;
    const Vector2 c{SIZE / 2.0f, SIZE / 2.0f};
    // One colour per sector: raising WHEEL_SECTORS without adding colours would leave the extra
    // sectors with a default colour, and lowering it would not compile.
    const engine::Color colours[ScreenArt::WHEEL_SECTORS] = {
        engine::Hex(0xe76f51), engine::Hex(0xf4a261), engine::Hex(0xe9c46a), engine::Hex(0x8ac926),
        engine::Hex(0x2a9d8f), engine::Hex(0x4cc9f0), engine::Hex(0x4361ee), engine::Hex(0x9d4edd)};
    ArtCanvas art(SIZE, SIZE);
    art.Circle({c.x, c.y + 8}, R + 16, ShapeStyle::Flat({0.05f, 0.08f, 0.16f, 0.3f}));
    art.Circle(c, R + 16, ShapeStyle::Outlined(engine::Hex(0xffd166), INK, 6));
    // Sector 0 is centred straight up (the pointer's place at rest); the others follow clockwise.
    const float step = 360.0f / ScreenArt::WHEEL_SECTORS;
    for (int i = 0; i < ScreenArt::WHEEL_SECTORS; ++i) {
        std::vector<Vector2> wedge{c};
        // With 8 sectors a step is 45 degrees, so sector 0 runs from -112.5 to -67.5, centred on
        // -90.
        const float from = -90 - step / 2 + step * static_cast<float>(i);
        // The centre plus 17 rim points approximates the arc; including both ends makes
        // neighbouring wedges share an edge.
        for (int k = 0; k <= 16; ++k) {
            const float a = (from + step * static_cast<float>(k) / 16) * std::numbers::pi_v<float> / 180;
            wedge.push_back({c.x + R * std::cos(a), c.y + R * std::sin(a)});
        }
        art.Polygon(wedge, ShapeStyle::Flat(colours[i]));
    }
    // The dividers need their own loop: drawn along with the wedges, each would be half covered by
    // a neighbour painted later.
    for (int i = 0; i < ScreenArt::WHEEL_SECTORS; ++i) {
        const float a = (-90 - step / 2 + step * static_cast<float>(i)) * std::numbers::pi_v<float> / 180;
        art.Line(c, {c.x + R * std::cos(a), c.y + R * std::sin(a)}, 5, {1, 1, 1, 0.9f});
        art.Circle({c.x + (R + 8) * std::cos(a), c.y + (R + 8) * std::sin(a)}, 7,
                   ShapeStyle::Flat({1, 1, 1, 1}));
    }
    // The hub is painted last to hide where the dividers meet.
    art.Circle(c, 56, ShapeStyle::Outlined(engine::Hex(0xfdf6e3), INK, 6));
    Add(sprites, ScreenArt::WHEEL, art);
}

void Pointer(engine::SpriteLibrary& sprites) {
    ArtCanvas art(120, 150);
    art.Polygon({{14, 20}, {106, 20}, {60, 140}}, ShapeStyle::Outlined(engine::Hex(0xe63946), INK, 6));
    art.Circle({60, 34}, 16, ShapeStyle::Flat({1, 1, 1, 0.85f}));
    Add(sprites, ScreenArt::POINTER, art);
}

void Lock(engine::SpriteLibrary& sprites) {
    ArtCanvas art(100, 120);
    art.Arc({50, 48}, 26, 180, 360, 12, INK);
    art.RoundedBox({50, 82}, {84, 64}, 12, ShapeStyle::Outlined(engine::Hex(0xffd166), INK, 5));
    art.Circle({50, 78}, 8, ShapeStyle::Flat(INK));
    Add(sprites, ScreenArt::LOCK, art);
}

void BadgeNew(engine::SpriteLibrary& sprites) {
    ArtCanvas art(80, 80);
    art.Circle({40, 40}, 34, ShapeStyle::Outlined(engine::Hex(0xe63946), {1, 1, 1, 1}, 5));
    art.Line({40, 20}, {40, 46}, 9, {1, 1, 1, 1});
    art.Circle({40, 59}, 5, ShapeStyle::Flat({1, 1, 1, 1}));
    Add(sprites, ScreenArt::BADGE_NEW, art);
}

}  // namespace

void ScreenArt::AddSprites(engine::SpriteLibrary& sprites) {
    // The wheel stands for the whole set: once it is found, none of the eight is drawn again.
    if (sprites.Find(WHEEL) != nullptr) return;
    Tile(sprites);
    Glow(sprites);
    Check(sprites);
    Disc(sprites);
    Wheel(sprites);
    Pointer(sprites);
    Lock(sprites);
    BadgeNew(sprites);
}

}  // namespace game

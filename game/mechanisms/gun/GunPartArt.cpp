/*
 * Paints small pictures out of canvas shapes and turns them into sprites on first request, keeping
 * each in a cache so that later requests share it. SpriteOf is the way in: it picks the painter by
 * kind, and Start calls it for a component that has no sprite yet, with the look of the current
 * map type. The painters count pixels from the top, while a sprite's pivot is a fraction of the
 * height counted from the bottom.
 */
#include "game/mechanisms/gun/GunPartArt.h"

#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Sprite.h"
#include "game/core/GameStatic.h"

namespace game {

namespace {

using engine::Color;
using engine::Hex;
using engine::ShapeStyle;

// Canvas size and sprite scale both rest on this number: the bullet is painted 50 px wide and its
// sprite is created with the same 100, so changing it keeps the bullet's size in the world.
constexpr float PPU = 100;
const Color LINE = Hex(0x2c323a);

engine::PixelImage Bullet(bool red) {
    const float s = 0.5f * PPU;
    engine::ArtCanvas canvas(static_cast<int>(s), static_cast<int>(s));
    const Color glow = red ? Hex(0xff4a2e, 0.35f) : Hex(0x52ff5e, 0.35f);
    const Color body = red ? Hex(0xff5b3a) : Hex(0x49e255), low = red ? Hex(0xb3200f) : Hex(0x1f9a2e);
    const engine::Vector2 c{s / 2, s / 2};
    // Shapes are laid back to front: the translucent halo first, then the body, the pale core and
    // last the small highlight up and left of the centre.
    canvas.Circle(c, s * 0.48f, ShapeStyle::Flat(glow));
    canvas.Circle(c, s * 0.3f, {body, true, low, red ? Hex(0x6e1208) : Hex(0x115c1a), 2});
    canvas.Circle({c.x, c.y}, s * 0.14f, ShapeStyle::Flat(Hex(0xfffbe8, 0.95f)));
    canvas.Circle({c.x - s * 0.08f, c.y - s * 0.09f}, s * 0.05f, ShapeStyle::Flat(Hex(0xffffff)));
    return canvas.TakeImage();
}

engine::PixelImage Emitter(bool factory) {
    const int w = 70, h = 62;
    engine::ArtCanvas canvas(w, h);
    // Body, a darker collar and the glowing lens at the bottom centre.
    canvas.RoundedBox({35, 22}, {64, 40}, 9, {Hex(0xc9d2db), true, Hex(0x7d8996), LINE, 3});
    canvas.RoundedBox({35, 24}, {64, 9}, 2, ShapeStyle::Flat(Hex(0xf39321)));
    // Five slanted stripes 13 px apart, starting at x 8, 21, 34, 47 and 60; the last ends at 66,
    // just within the body, which spans 3 to 67.
    for (int i = 0; i < 5; ++i)
        canvas.Line({float(8 + i * 13), 28.5f}, {float(14 + i * 13), 19.5f}, 3.5f, Hex(0x33373d));
    if (!factory) canvas.RoundedBox({35, 5}, {60, 7}, 3, ShapeStyle::Flat(Hex(0x6cbf45)));
    canvas.RoundedBox({35, 45}, {30, 12}, 3, {Hex(0x4b535d), true, Hex(0x353b43), LINE, 2.5f});
    canvas.Circle({35, 54}, 7.5f, {Hex(0xffb3a6), true, Hex(0xe2261b), Hex(0x6e1208), 2});
    canvas.Circle({33, 52}, 2.2f, ShapeStyle::Flat(Hex(0xffffff)));
    for (float x : {10.0f, 60.0f})
        canvas.Circle({x, 10}, 3, {Hex(0xdbe3ea), true, Hex(0x8e9aa7), LINE, 1.5f});
    return canvas.TakeImage();
}

// The hot spot where a beam ends: a white core fading through yellow to a red haze.
engine::PixelImage Glow() {
    const int s = 64;
    engine::ArtCanvas canvas(s, s);
    const engine::Vector2 c{s / 2.0f, s / 2.0f};
    // Eight translucent discs shrink from a radius of 32 px to 4 px, so the layers pile up towards
    // the middle while the colour moves from red to seven eighths of the way to yellow.
    for (int i = 0; i < 8; ++i) {
        const float f = 1 - i / 8.0f;
        canvas.Circle(c, s * 0.5f * f,
                      ShapeStyle::Flat(engine::Lerp(Hex(0xff3b2e, 0.12f), Hex(0xfff2c0, 0.5f), 1 - f)));
    }
    canvas.Circle(c, s * 0.12f, ShapeStyle::Flat(Hex(0xffffff)));
    return canvas.TakeImage();
}

}  // namespace

std::shared_ptr<engine::Sprite> GunPartArt::SpriteOf(std::string_view kind, bool factory) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
    // The world is part of the key for each kind, though only the "lazer" picture differs by it.
    // An unknown kind returns before the cache is written, so no null is stored.
    const std::string key = std::string(kind) + (factory ? " factory" : " grass");
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<engine::Sprite> sprite;
    if (kind == "bullet-green" || kind == "bullet-red") {
        sprite = engine::Sprite::Create(Bullet(kind == "bullet-red"), "gun " + key, PPU, {0.5f, 0.5f});
    } else if (kind == "glow") {
        sprite = engine::Sprite::Create(Glow(), "gun " + key, PPU * 1.1f, {0.5f, 0.5f});
    } else if (kind == "lazer") {
        // The lens centre, 54 px down a 62 px picture, is the origin the beam leaves from.
        sprite = engine::Sprite::Create(Emitter(factory), "gun " + key, PPU, {0.5f, 8.0f / 62});
    } else {
        return nullptr;
    }
    cache[key] = sprite;
    return sprite;
}

void GunPartArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunPartArt>("GunPartArt")
        .Field("kind", &GunPartArt::kind)
        .Setter("sortingOrder", &GunPartArt::SetSortingOrder);
}

void GunPartArt::Start() {
    // A map type that is not set counts as grass. A kind that SpriteOf does not know leaves the
    // component without a sprite.
    const bool factory =
        GameStatic::CURRENT_TYPE_MAP.value_or(GameStatic::TYPEMAP::Grass) == GameStatic::TYPEMAP::Factory;
    // A bullet is given its colour before its first frame; that picture stays.
    if (sprite()) return;
    if (auto picture = SpriteOf(kind, factory)) SetSprite(picture);
}

}  // namespace game

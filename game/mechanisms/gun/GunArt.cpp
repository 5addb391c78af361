/*
 * Paints the gun figure in code and picks the picture for its direction and world. ArtFor keeps
 * one shared FigureArt for each mix of barrel direction and factory look, and its callback runs
 * PaintGun for a pose. Paint maps gun coordinates to canvas pixels, so one set of drawing calls
 * serves both directions. Awake sets a first picture, and Start replaces it by the one for the
 * current map and corrects mirrored guns.
 */
#include "game/mechanisms/gun/GunArt.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtCanvas.h"
#include "game/core/GameStatic.h"

namespace game {

namespace {

using engine::Color;
using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

constexpr float PPU = 100;
constexpr float PI = 3.14159265f;

const Color STEEL_TOP = Hex(0xc9d2db), STEEL_BOTTOM = Hex(0x7d8996), LINE = Hex(0x2c323a);
const Color DARK = Hex(0x4b535d), DARK_LOW = Hex(0x353b43), BLUE = Hex(0x5a7fa6), BLUE_LOW = Hex(0x3d5a7a);
const Color WARN = Hex(0xf39321), WARN_DARK = Hex(0x33373d);
const Color MOSS = Hex(0x6cbf45);

std::string_view BaseName(std::string_view animation) {
    // Cuts a suffix in brackets, so "shoot(2)" is treated as "shoot".
    const auto paren = animation.find('(');
    return paren == std::string_view::npos ? animation : animation.substr(0, paren);
}

struct Paint {
    engine::ArtCanvas& canvas;
    bool up;
    bool factory;
    // Gun coordinates: u along the barrel from the object's origin, v across it (to the left of u).
    Vector2 P(float u, float v) const {
        // The object's origin, P(0, 0), must land on the pivot set in ArtFor: with the barrel up
        // that is half the width across and BACK from the bottom. The return line measures y from
        // the opposite edge. If BACK changes its meaning here, the pivot has to follow.
        const float w = up ? GunArt::WIDTH : GunArt::LENGTH, h = up ? GunArt::LENGTH : GunArt::WIDTH;
        const float x = up ? -v + w / 2 : u + GunArt::BACK;
        const float y = up ? u + GunArt::BACK : v + h / 2;
        return {x * PPU, (h - y) * PPU};
    }
    void Box(float u0, float v0, float u1, float v1, float radius, const ShapeStyle& style) {
        // Turning and flipping can swap which corner is smaller, so the box is built from its
        // centre and absolute sizes.
        const Vector2 a = P(u0, v0), b = P(u1, v1);
        canvas.RoundedBox({(a.x + b.x) / 2, (a.y + b.y) / 2}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)},
                          radius * PPU, style);
    }
    void Circle(float u, float v, float r, const ShapeStyle& style) {
        canvas.Circle(P(u, v), r * PPU, style);
    }
    void Line(float u0, float v0, float u1, float v1, float width, Color c) {
        canvas.Line(P(u0, v0), P(u1, v1), width * PPU, c);
    }
};

void PaintGun(engine::ArtCanvas& canvas, const engine::FigurePose& pose, bool up, bool factory) {
    Paint p{canvas, up, factory};
    // Any skin other than "red" is painted green.
    const bool red = pose.skin == "red";
    const Color band = red ? Hex(0xe2432f) : Hex(0x46c24a), bandLow = red ? Hex(0x9c2218) : Hex(0x2b8a31);
    const Color lamp = red ? Hex(0xff8a6e) : Hex(0xa8ff8f);
    const std::string_view anim = BaseName(pose.animation);
    const float t = pose.normalized();
    // The kick is over before the animation is: it peaks at 0.14 when t is 0.3125 (half a sine
    // wave) and is back to 0 from t = 0.625 on.
    const float recoil = anim == "shoot" ? 0.14f * std::sin(PI * std::fmin(t * 1.6f, 1.0f)) : 0;
    const float shutter = GunArt::ShutterOf(pose);
    // The wall plate with its bolts; grass maps show a little moss on it.
    p.Box(-0.45f, -0.48f, -0.3f, 0.48f, 0.04f, {DARK, true, DARK_LOW, LINE, 2.5f});
    for (float v : {-0.36f, 0.36f}) p.Circle(-0.375f, v, 0.035f, {STEEL_TOP, true, STEEL_BOTTOM, LINE, 1.5f});
    if (!factory) p.Box(-0.45f, -0.48f, -0.3f, -0.4f, 0.03f, ShapeStyle::Flat(MOSS));
    // Barrel, kicked back by a shot.
    const float b0 = 0.2f - recoil, b1 = 0.9f - recoil;
    // Drawn before the housing, which hides its rear end: that end lies at 0.2 at rest and 0.06 at
    // full recoil, both behind the housing's front edge at 0.32.
    p.Box(b0, -0.13f, b1, 0.13f, 0.05f, {STEEL_TOP, true, STEEL_BOTTOM, LINE, 2.5f});
    p.Line(b0 + 0.05f, 0.06f, b1 - 0.1f, 0.06f, 0.03f, Hex(0xeef3f7, 0.8f));
    p.Box(b1 - 0.1f, -0.17f, b1 + 0.03f, 0.17f, 0.04f, {DARK, true, DARK_LOW, LINE, 2.5f});
    // Housing with the colour band and its lamp.
    p.Box(-0.33f, -0.38f, 0.32f, 0.38f, 0.14f,
          {factory ? BLUE : STEEL_TOP, true, factory ? BLUE_LOW : STEEL_BOTTOM, LINE, 3});
    p.Box(-0.12f, -0.38f, 0.04f, 0.38f, 0.02f, {band, true, bandLow, LINE, 2});
    // Idle pulses between 0.3 and 1. Otherwise the lamp is fully lit, and dims to 0.25 once the
    // shutter is more than half closed.
    const float glow =
        anim == "idle" ? 0.65f + 0.35f * std::sin(2 * PI * t) : (shutter > 0.5f ? 0.25f : 1.0f);
    p.Circle(0.18f, 0.18f, 0.085f,
             {engine::Lerp(bandLow, lamp, glow), true, engine::Lerp(bandLow, band, glow), LINE, 2});
    p.Circle(0.2f, 0.2f, 0.025f, ShapeStyle::Flat(Hex(0xffffff, 0.5f + 0.5f * glow)));
    for (float v : {-0.26f, 0.26f}) p.Circle(-0.24f, v, 0.03f, {STEEL_TOP, true, STEEL_BOTTOM, LINE, 1.5f});
    // Muzzle flash at the start of a shot.
    if (anim == "shoot" && t < 0.4f) {
        // Shrinks from 1 to 0 over the first 40% of the shot; at t = 0.2 it is 0.5 and the outer
        // flash has radius 0.12.
        const float s = 1 - t / 0.4f;
        p.Circle(b1 + 0.12f, 0, 0.16f * s + 0.04f, ShapeStyle::Flat(Hex(0xffe27a, 0.85f)));
        p.Circle(b1 + 0.1f, 0, 0.08f * s + 0.02f, ShapeStyle::Flat(Hex(0xffffff, 0.95f)));
    }
    // The shutter, a striped plate, slides across the muzzle from one side.
    if (shutter > 0) {
        // One edge stays at -0.27 while the other travels: half closed it is at 0, fully closed at
        // 0.27.
        const float v0 = -0.27f, v1 = v0 + 0.54f * shutter;
        p.Box(0.74f, v0, 0.95f, v1, 0.03f, {WARN, false, WARN, LINE, 2});
        // Stripes appear as the plate grows and stop short of its moving edge: two when half
        // closed, four when closed.
        for (float v = v0 + 0.04f; v < v1 - 0.05f; v += 0.14f)
            p.Line(0.78f, v, 0.91f, v + 0.06f, 0.045f, WARN_DARK);
    }
}

std::shared_ptr<engine::FigureArt> ArtFor(bool up, bool factory) {
    // Filled on first use and kept until the program ends, so all guns of one variant share a
    // picture.
    static std::shared_ptr<engine::FigureArt> arts[2][2];
    auto& art = arts[up ? 1 : 0][factory ? 1 : 0];
    if (!art) {
        engine::FigureArt::Settings settings;
        settings.size = up ? Vector2{GunArt::WIDTH, GunArt::LENGTH} : Vector2{GunArt::LENGTH, GunArt::WIDTH};
        settings.pixelsPerUnit = PPU;
        settings.pivot =
            up ? Vector2{0.5f, GunArt::BACK / GunArt::LENGTH} : Vector2{GunArt::BACK / GunArt::LENGTH, 0.5f};
        settings.framesPerSecond = 24;
        art = std::make_shared<engine::FigureArt>(
            settings, [up, factory](engine::ArtCanvas& canvas, const engine::FigurePose& pose) {
                PaintGun(canvas, pose, up, factory);
            });
    }
    return art;
}

bool FactoryWorld() {
    // With no map type set, the grass look is used.
    return GameStatic::CURRENT_TYPE_MAP.value_or(GameStatic::TYPEMAP::Grass) == GameStatic::TYPEMAP::Factory;
}

}  // namespace

float GunArt::ShutterOf(const engine::FigurePose& pose) {
    const std::string_view anim = BaseName(pose.animation);
    // Clamped so the shutter stays between 0 and 1. The three states join without a jump: lock
    // ends at 1, lock-idle holds 1, and unlock starts there, so at t = 0.25 lock gives 0.25 and
    // unlock 0.75.
    const float t = std::fmin(std::fmax(pose.normalized(), 0.0f), 1.0f);
    if (anim == "lock") return t;
    if (anim == "lock-idle") return 1;
    if (anim == "unlock") return 1 - t;
    return 0;
}

void GunArt::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunArt>("GunArt")
        .Field("barrelUp", &GunArt::barrelUp)
        .Setter("sortingOrder", &GunArt::SetSortingOrder);
}

void GunArt::Awake() {
    // Gives the figure a picture before Start; the map is not asked yet, so it is the non-factory
    // one. Art that is already set stays.
    if (!art()) SetArt(ArtFor(barrelUp, false));
}

void GunArt::Start() {
    SetArt(ArtFor(barrelUp, FactoryWorld()));
    // A mirrored gun keeps its barrel where the mirror puts it, but the figure itself is flipped
    // across its barrel once more: drawn turned rather than mirrored, it comes out right at every
    // angle its gun turns it to.
    engine::Transform* parent = transform().parent();
    if (parent && parent->IsMirrored()) {
        const engine::Vector2 s = transform().localScale();
        // The axis across the barrel is x for an upward barrel and y for a sideways one. The sign
        // is toggled, not set, so a second run would undo it.
        transform().SetLocalScale(barrelUp ? engine::Vector2{-s.x, s.y} : engine::Vector2{s.x, -s.y});
    }
}

}  // namespace game

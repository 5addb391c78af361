/*
 * Paints the menu pictures onto canvases and stores them in the sprite library under fixed names,
 * by which the interface's images refer to them. AddSprites draws the shared pictures once and
 * then one picture per ball figure data set. BallPicture later points an Image at the picture of
 * the figure beside it. Both sides build the name with BallSprite, so a figure's data set must
 * have gone through AddSprites for its picture to exist.
 */
#include "game/scenes/MenuArt.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "game/ball/look/BallLook.h"
#include "game/ui/menu/RewardItemUI.h"

namespace game {

using engine::ArtCanvas;
using engine::Color;
using engine::ShapeStyle;

namespace {

constexpr int BALL_PIXELS = 72;  // the ball's radius in its picture

// Call it last for a canvas, as TakeImage takes the drawing out of it.
void Add(engine::SpriteLibrary& sprites, const std::string& name, ArtCanvas& art) {
    sprites.Add(name, engine::Sprite::Create(art.TakeImage(), name));
}

void Background(engine::SpriteLibrary& sprites) {
    // A quarter of 1920 by 1080 each way, so the picture keeps that shape when stretched over the
    // screen.
    ArtCanvas art(480, 270);
    art.VerticalGradient(engine::Hex(0x7fd0f0), engine::Hex(0xd8f3dc));
    // Soft round clouds of light: a few fixed spots, the same every start.
    const float spots[][3] = {{60, 50, 34},  {170, 90, 22},  {300, 40, 40}, {420, 110, 26},
                              {90, 200, 30}, {250, 210, 18}, {380, 220, 36}};
    // Each row is x, y and radius: {60, 50, 34} is a circle of radius 34 around (60, 50).
    for (const auto& s : spots) art.Circle({s[0], s[1]}, s[2], ShapeStyle::Flat({1, 1, 1, 0.22f}));
    Add(sprites, MenuArt::BACKGROUND, art);
}

void TitleCard(engine::SpriteLibrary& sprites) {
    ArtCanvas art(900, 300);
    // The shadow is the card's own box moved 8 pixels down. It is drawn first, so the card covers
    // all but its lower edge.
    art.RoundedBox({450, 158}, {860, 250}, 60, ShapeStyle::Flat({0.05f, 0.08f, 0.16f, 0.25f}));
    art.RoundedBox({450, 150}, {860, 250}, 60,
                   ShapeStyle::Gradient(engine::Hex(0xffd166), engine::Hex(0xf4a261)));
    // The fill is transparent so the gradient shows through; the line runs 20 pixels inside the
    // card's edge, as (860 - 820) / 2 and (250 - 210) / 2 both give 20.
    art.RoundedBox({450, 150}, {820, 210}, 44, ShapeStyle::Outlined({0, 0, 0, 0}, {1, 1, 1, 0.8f}, 6));
    Add(sprites, MenuArt::TITLE_CARD, art);
}

void Button(engine::SpriteLibrary& sprites) {
    ArtCanvas art(420, 130);
    art.RoundedBox({210, 70}, {400, 110}, 50, ShapeStyle::Flat({0.05f, 0.08f, 0.16f, 0.3f}));
    art.RoundedBox({210, 63}, {400, 110}, 50,
                   ShapeStyle::Gradient(engine::Hex(0x52b788), engine::Hex(0x2d6a4f)));
    // A faint shine from y 20 to 60, within the upper half of a button that spans y 8 to 118.
    art.RoundedBox({210, 40}, {360, 40}, 20, ShapeStyle::Flat({1, 1, 1, 0.18f}));
    Add(sprites, MenuArt::BUTTON, art);
}

void Ring(engine::SpriteLibrary& sprites) {
    ArtCanvas art(220, 220);
    art.Arc({110, 110}, 92, 0, 360, 24, {1, 1, 1, 1});
    Add(sprites, MenuArt::RING, art);
}

// A soft pool of stage light for the ball's little show.
void Spotlight(engine::SpriteLibrary& sprites) {
    ArtCanvas art(600, 200);
    for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        // The ellipses share a centre and shrink from 290 by 90 to 87 by 27 (t = 0.875 gives a
        // factor of 0.3), so the faint layers build up towards the middle.
        art.Ellipse({300, 100}, {290 * (1 - t * 0.8f), 90 * (1 - t * 0.8f)},
                    ShapeStyle::Flat({1, 0.95f, 0.7f, 0.08f}));
    }
    Add(sprites, MenuArt::SPOTLIGHT, art);
}

void Star(engine::SpriteLibrary& sprites) {
    ArtCanvas art(160, 160);
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer and the inner radius, which
        // makes five points. The first lies at -90 degrees, at (80, 10), so the star stands
        // upright.
        const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? 74.0f : 31.0f;
        points.push_back({80 + std::cos(angle) * r, 84 + std::sin(angle) * r});
    }
    art.Polygon(points, ShapeStyle::Outlined(engine::Hex(0xffd23f), engine::Hex(0xe09f3e), 6));
    Add(sprites, MenuArt::STAR, art);
}

// A spin ticket: a slip with a tear line and a star.
void Ticket(engine::SpriteLibrary& sprites) {
    ArtCanvas art(200, 130);
    art.RoundedBox({100, 68}, {184, 108}, 16, ShapeStyle::Flat({0.05f, 0.08f, 0.16f, 0.3f}));
    art.RoundedBox({100, 62}, {184, 108}, 16, ShapeStyle::Outlined(engine::Hex(0xe76f51), engine::Hex(0x9d3b22), 5));
    art.Line({60, 20}, {60, 104}, 4, {1, 1, 1, 0.6f});
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // The same star at a smaller size, centred at x 122 to stay right of the tear line at x
        // 60.
        const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? 32.0f : 14.0f;
        points.push_back({122 + std::cos(angle) * r, 64 + std::sin(angle) * r});
    }
    art.Polygon(points, ShapeStyle::Flat(engine::Hex(0xffd23f)));
    Add(sprites, RewardItemUI::TICKET, art);
}

}  // namespace

void MenuArt::AddSprites(engine::SpriteLibrary& sprites, const BallSpineInstaller::BallSpineData* balls) {
    // The background stands for the whole set: the seven pictures are added together, so finding
    // it means the others are there too.
    if (sprites.Find(BACKGROUND) == nullptr) {
        Background(sprites);
        TitleCard(sprites);
        Button(sprites);
        Ring(sprites);
        Spotlight(sprites);
        Star(sprites);
        Ticket(sprites);
    }
    // The shared pictures do not need ball data. A later call that has it adds just the balls.
    if (balls == nullptr) return;
    for (const auto& data : balls->ballSpines) {
        // Of two data sets with the same name, the first one supplies the picture.
        if (data == nullptr || sprites.Find(BallSprite(data->name)) != nullptr) continue;
        const float r = BALL_PIXELS;
        ArtCanvas art(static_cast<int>(r * (BallLook::LEFT + BallLook::RIGHT)),
                      static_cast<int>(r * (BallLook::BELOW + BallLook::ABOVE)));
        engine::FigurePose pose;
        pose.data = data.get();
        pose.skin = data->defaultSkin;
        pose.animation = "Laugh";
        const auto* laugh = data->FindAnimation("Laugh");
        // Without a "Laugh" animation the duration counts as 1, so the pose is taken at 0.3; a
        // laugh lasting 2 would be caught at 0.6.
        pose.duration = laugh != nullptr ? laugh->duration : 1;
        pose.time = pose.duration * 0.3f;
        BallLook::PaintFitted(art, pose);
        Add(sprites, BallSprite(data->name), art);
    }
}

void BallPicture::LateUpdate() {
    const auto* figure = gameObject().GetComponent<engine::SkeletonFigure>();
    auto* image = gameObject().GetComponent<engine::Image>();
    // Until the figure has its data, the Image keeps whatever sprite it had.
    if (figure == nullptr || image == nullptr || figure->skeletonData() == nullptr) return;
    image->sprite = MenuArt::BallSprite(figure->skeletonData()->name);
}

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    // Makes a repeated call harmless, since several installers may want the same components.
    if (registry.IsRegistered("BallPicture")) return;
    registry.Register<BallPicture>("BallPicture");
}

}  // namespace game

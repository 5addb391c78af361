#include "game/scenes/FactoryBackdrop.h"

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/FactoryCreateLoopBackGround.h"
#include "game/camera/ParallaxController.h"
#include "game/camera/SawBackGroundController.h"
#include "game/core/GameStatic.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SceneryScroll.h"

namespace game {

namespace {

using engine::Hex;
using engine::ShapeStyle;
using engine::Vector2;

constexpr float PIXELS_PER_UNIT = 40;
// Each layer's picture repeats every this many units.
constexpr float LAYER_WIDTH = 48;
// Degrees per second of the background gears; neighbours turn opposite ways.
constexpr float GEAR_SPEED = 14;
// Where the first gear stands from the view's centre, and how high the gears hang in the view.
constexpr float GEAR_LEAD = -4;
constexpr float GEAR_HEIGHT = 2.4f;

// Both worlds' backdrops are built for every level, so a picture is painted only once it is drawn.
std::shared_ptr<engine::Sprite> Painted(int w, int h, const char* name, Vector2 pivot,
                                        std::function<void(engine::ArtCanvas&)> paint) {
    auto sprite = engine::Sprite::CreatePainted(
        w, h,
        [w, h, paint = std::move(paint)] {
            engine::ArtCanvas c(w, h);
            paint(c);
            return c.TakeImage();
        },
        name, PIXELS_PER_UNIT, pivot);
    sprite->texture()->SetReleasable(true);
    return sprite;
}

std::shared_ptr<engine::Sprite> WallSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        engine::ArtCanvas wall(4, 256);
        wall.VerticalGradient(Hex(0x8a939c), Hex(0x5a636c));
        return engine::Sprite::Create(wall.TakeImage(), "factory wall", 4);
    }();
    return sprite;
}

// The far wall's pilasters, with a row of dim windows high up, hung from its top edge.
std::shared_ptr<engine::Sprite> PanelsSprite() {
    constexpr int w = static_cast<int>(LAYER_WIDTH * PIXELS_PER_UNIT), h = 560;
    static std::shared_ptr<engine::Sprite> sprite =
        Painted(w, h, "factory panels", {0.5f, 1}, [](engine::ArtCanvas& c) {
            for (int i = 0; i < 8; ++i) {
                const float x = (i + 0.5f) * w / 8.0f;
                c.RoundedBox({x, h * 0.5f}, {46, float(h)}, 4,
                             ShapeStyle::Outlined(Hex(0x6b747d), Hex(0x5b636b), 3));
                const float wx = x + w / 16.0f;
                c.RoundedBox({wx, 110}, {120, 70}, 6, ShapeStyle::Outlined(Hex(0xa8c4cf), Hex(0x4e565e), 5));
                c.Line({wx, 78}, {wx, 142}, 4, Hex(0x4e565e));
                c.Line({wx - 58, 110}, {wx + 58, 110}, 4, Hex(0x4e565e));
            }
        });
    return sprite;
}

// A truss of steel-blue girders: a top and bottom chord with diagonal braces and columns down.
std::shared_ptr<engine::Sprite> GirdersSprite() {
    constexpr int w = static_cast<int>(LAYER_WIDTH * PIXELS_PER_UNIT), h = 520;
    static std::shared_ptr<engine::Sprite> sprite =
        Painted(w, h, "factory girders", {0.5f, 1}, [](engine::ArtCanvas& c) {
            const auto steel = Hex(0x4d7294), edge = Hex(0x34516b);
            const float top = 24, bottom = 96, bay = w / 16.0f;
            for (int i = 0; i < 16; ++i) {
                const float x0 = i * bay, x1 = x0 + bay;
                c.Line({x0, i % 2 ? top : bottom}, {x1, i % 2 ? bottom : top}, 9, steel);
            }
            c.Line({0, top}, {float(w), top}, 16, edge);
            c.Line({0, top}, {float(w), top}, 10, steel);
            c.Line({0, bottom}, {float(w), bottom}, 16, edge);
            c.Line({0, bottom}, {float(w), bottom}, 10, steel);
            for (int i = 0; i < 4; ++i) {
                const float x = (i + 0.25f) * w / 4.0f;
                c.RoundedBox({x, (bottom + h) * 0.5f}, {30, h - bottom}, 3,
                             ShapeStyle::Outlined(steel, edge, 4));
                for (float y = bottom + 40; y < h; y += 70)
                    c.Circle({x, y}, 4, ShapeStyle::Flat(Hex(0x8fb0cc)));
            }
        });
    return sprite;
}

// Two long pipes with flanges and a valve wheel, bending down into the floor here and there.
std::shared_ptr<engine::Sprite> PipesSprite() {
    constexpr int w = static_cast<int>(LAYER_WIDTH * PIXELS_PER_UNIT), h = 300;
    static std::shared_ptr<engine::Sprite> sprite =
        Painted(w, h, "factory pipes", {0.5f, 1}, [](engine::ArtCanvas& c) {
            const unsigned colours[] = {0x7b8d6a, 0x9a6f4c};
            for (int k = 0; k < 2; ++k) {
                const float y = 40.0f + k * 48.0f;
                c.Line({0, y}, {float(w), y}, 26, Hex(0x3f4740));
                c.Line({0, y}, {float(w), y}, 20, Hex(colours[k]));
                c.Line({0, y - 5}, {float(w), y - 5}, 4, Hex(0xd9dccf));
                for (float x = 60.0f + k * 90; x < w; x += 240)
                    c.RoundedBox({x, y}, {14, 34}, 3,
                                 ShapeStyle::Outlined(Hex(colours[k]), Hex(0x3f4740), 3));
            }
            // Valves on the pipes that go down, high enough to be seen over the floor.
            for (int i = 0; i < 3; ++i) {
                const float x = (i + 0.6f) * w / 3.0f;
                c.Line({x, 88}, {x, float(h)}, 26, Hex(0x3f4740));
                c.Line({x, 88}, {x, float(h)}, 20, Hex(colours[1]));
                c.Circle({x + 40, 130}, 20, ShapeStyle::Outlined({0, 0, 0, 0}, Hex(0xb23a2a), 6));
                c.Line({x, 130}, {x + 40, 130}, 6, Hex(0x3f4740));
            }
        });
    return sprite;
}

// A big cog of dark steel with a hub and spokes, the shape of the background saws.
std::shared_ptr<engine::Sprite> GearSprite() {
    constexpr int size = 200;
    static std::shared_ptr<engine::Sprite> sprite =
        Painted(size, size, "factory gear", {0.5f, 0.5f}, [](engine::ArtCanvas& c) {
            const Vector2 centre{size * 0.5f, size * 0.5f};
            std::vector<Vector2> outline;
            const int teeth = 12;
            for (int i = 0; i < teeth * 4; ++i) {
                const float a = static_cast<float>(i) / (teeth * 4) * 2 * engine::PI;
                const float r = (i % 4 < 2) ? 96.0f : 80.0f;
                outline.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
            }
            c.Polygon(outline, ShapeStyle::Outlined(Hex(0x545c64), Hex(0x3a4047), 4));
            c.Circle(centre, 62, ShapeStyle::Outlined(Hex(0x4a5158), Hex(0x3a4047), 3));
            for (int i = 0; i < 5; ++i) {
                const float a = i * 2 * engine::PI / 5;
                c.Circle({centre.x + 38 * std::cos(a), centre.y + 38 * std::sin(a)}, 13,
                         ShapeStyle::Flat(Hex(0x6c747c)));
            }
            c.Circle(centre, 18, ShapeStyle::Outlined(Hex(0x8a939c), Hex(0x3a4047), 3));
        });
    return sprite;
}

// The view as the level is played, for spacing the gears: at start the follow camera still has the
// opening close-up's size, which would space them several screens apart.
class PlayingView : public IFollowCamera {
  public:
    float currentSize() const override { return GameplayScene::VIEW_SIZE; }
    float defautSize() const override { return GameplayScene::VIEW_SIZE; }
    float GetWidth() const override { return GameplayScene::VIEW_SIZE * 2 * 16.0f / 9.0f; }
    std::pair<float, float> ScaleSizeWithDeFault() const override { return {16.0f / 9.0f, 16.0f / 9.0f}; }
};

engine::SpriteRenderer& AddPicture(engine::Runtime& runtime, engine::Scene& scene, engine::Transform& parent,
                                   const char* name, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Vector3 at, const char* layer, int order) {
    engine::GameObject& o = runtime.CreateUnderConstruction(name, &parent, &scene);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

}  // namespace

void BuildFactoryBackdrop(engine::Runtime& runtime, engine::Scene& scene, engine::Transform& holder) {
    AddPicture(runtime, scene, holder, "Wall", WallSprite(), {0, 0, 20}, "Sky", 0).SetSize({80, 45});
    struct Layer {
        const char* name;
        std::shared_ptr<engine::Sprite> sprite;
        float top, follow;
    };
    const Layer layers[] = {{"Panels", PanelsSprite(), 6.5f, 0.9f},
                            {"Girders", GirdersSprite(), 4.6f, 0.72f},
                            {"Pipes", PipesSprite(), 0.6f, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& layer = runtime.CreateUnderConstruction(layers[i].name, &holder, &scene);
        layer.transform().SetLocalPosition({0, layers[i].top, 12.0f - static_cast<float>(i)});
        auto& scroll = layer.AddComponent<SceneryScroll>();
        scroll.follow = layers[i].follow;
        scroll.width = LAYER_WIDTH;
        for (float dx : {-LAYER_WIDTH, 0.0f, LAYER_WIDTH})
            AddPicture(runtime, scene, layer.transform(), "Picture", layers[i].sprite, {dx, 0, 0},
                       i == 0 ? "BackGround" : "Hills", i);
    }
    // The gears: a strip in the world that the parallax moves with half the camera's travel, so it
    // drifts back slowly, far behind the girders. Its y keeps up with the camera, so the gears stay
    // high in the view; they are made only on factory maps.
    engine::GameObject& strip = runtime.CreateUnderConstruction("GearStrip", nullptr, &scene);
    strip.transform().SetLocalPosition({0, 0, 14});
    auto& parallax = strip.AddComponent<ParallaxController>();
    parallax.parallaxEffectMutiplier = {0.5f, 1.0f};
    // The holder hangs on the main camera, which may not be the scene's main camera yet at start.
    parallax.cameraTransform = holder.parent();
    auto& loop = strip.AddComponent<FactoryCreateLoopBackGround>();
    static PlayingView playing;
    loop.mvCam = &playing;
    // Seeded by the level, so each level has its own gears and shows the same ones every time.
    auto generator =
        std::make_shared<std::minstd_rand>(static_cast<unsigned>(GameStatic::CUR_LEVEL) * 7919u + 17u);
    loop.randomInt = [generator] { return std::uniform_int_distribution<int>(0, 9999)(*generator); };
    int made = 0;
    engine::Scene* at = &scene;
    engine::Transform* camera = &holder;
    loop.createSaw = [&runtime, at, made, camera](engine::Transform& parent) mutable {
        // The strip starts where the view is when the level starts, so the gears hang high in it.
        if (made == 0) {
            const engine::Vector3 view = camera->position();
            parent.SetPosition({view.x - GEAR_LEAD, view.y + GEAR_HEIGHT - 3.6f, parent.position().z});
        }
        engine::GameObject& gear = runtime.CreateUnderConstruction("BackGroundSaw", &parent, at);
        auto& r = gear.AddComponent<engine::SpriteRenderer>(GearSprite());
        r.SetSortingLayerName("BackGround");
        r.SetSortingOrder(1);
        r.SetSize({4.2f, 4.2f});
        gear.AddComponent<SawBackGroundController>().speed = (made++ % 2 ? -GEAR_SPEED : GEAR_SPEED);
        runtime.FinishConstruction(gear, nullptr);
        return &gear;
    };
}

}  // namespace game

/*
 * Plays a scripted stretch of the real ball stage without a window and saves the last picture as a
 * PNG. The level, camera, hills, HUD and caption are built once, then a fixed loop feeds input and
 * steps the stage, so the frame count alone decides where the ball ends up. The statics for the
 * store, the text measurer and the UI painter point at locals of the run, which makes the order of
 * setup and teardown matter. The exit code is 0, or 2 when the backend or the screenshot fails.
 */
#include "app/LevelDemo.h"

#include <cmath>
#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/Ball.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/scenes/BallStage.h"
#include "game/ui/ControlsForDevice.h"
#include "game/ui/HudArt.h"
#include "game/ui/InGameHud.h"
#include "game/core/InputController.h"

namespace rollick {

using namespace engine;

namespace {

// A block of ground: soil with pebbles under a lip of grass, drawn at 100 pixels per unit.
std::shared_ptr<Sprite> GroundSprite(float width, float height) {
    int w = static_cast<int>(width * 100), h = static_cast<int>(height * 100);
    ArtCanvas c(w, h);
    c.RoundedBox({w / 2.0f, h / 2.0f + 10}, {float(w), float(h - 20)}, 18, ShapeStyle::Flat(Hex(0x7a5436)));
    // Pebbles are spread by fixed strides wrapped to the block, so a block of a given size looks
    // the same each time. At 500 pixels wide there are 12, and number 4 lands at x = 548 - 500 =
    // 48. The height must exceed 60 pixels for the second wrap to have a range.
    for (int i = 0; i < w / 40; ++i) {
        float x = std::fmod(i * 137.0f, float(w)), y = 50 + std::fmod(i * 53.0f, float(h - 60));
        c.Ellipse({x, y}, {8, 5}, ShapeStyle::Flat(Hex(i % 3 ? 0x664429 : 0x8f6644)));
    }
    c.RoundedBox({w / 2.0f, 20}, {float(w), 40}, 20, ShapeStyle::Flat(Hex(0x4f9d34)));
    c.RoundedBox({w / 2.0f, 15}, {float(w - 4), 30}, 15, ShapeStyle::Flat(Hex(0x84d14b)));
    c.RoundedBox({w / 2.0f, 8}, {float(w - 16), 10}, 5, ShapeStyle::Flat(Hex(0xb4ec7a)));
    return Sprite::Create(c.TakeImage(), "ground", 100);
}

// The crest swings between 40 and 40 + 2 * amplitude pixels below the top edge, so amplitude 70
// gives at most 180 of the 500 rows. The pivot is at the top centre, so an object's y places the
// top of the image.
std::shared_ptr<Sprite> HillsSprite(Color color, float amplitude, float phase) {
    const int w = 2400, h = 500;
    ArtCanvas c(w, h);
    c.Shape(
        [=](Vector2 p) {
            float u = p.x / w;
            float crest = 40 + amplitude * (1 + 0.6f * std::sin(2 * PI * 3 * u + phase) + 0.4f * std::sin(2 * PI * 5 * u));
            return (crest - p.y) * 0.9f;
        },
        {0, 0}, {float(w), float(h)}, ShapeStyle::Flat(color));
    return Sprite::Create(c.TakeImage(), "hills", 100, {0.5f, 1});
}

// The sprite is given the same size as the box it is drawn on, so the visible edges match the ones
// the ball touches.
void Decorate(GameObject& block, float width, float height) {
    auto& r = block.AddComponent<SpriteRenderer>(GroundSprite(width, height));
    r.SetSize({width, height});
    r.SetSortingLayerName("Terrain");
}

// Keeps the camera on the ball horizontally, a little ahead of it, at a fixed height.
class FollowBall : public Component {
public:
    explicit FollowBall(Transform& ball) : ball_(ball) {}
    // Done in LateUpdate so that the ball has already moved when its position is read.
    void LateUpdate() override { transform().SetPosition({ball_.position().x + 2.5f, 2.2f, -10}); }

private:
    Transform& ball_;
};

}  // namespace

int RunLevelDemo(const std::string& screenshot, long frames) {
    KeyValueStore store;
    game::PlayerPrefsHelper::SetStore(&store);
    game::GameStatic::ResetForNewProcess();
    game::GameStatic::HEART.Set(5);
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(1920, 1080, error);
    if (!backend) {
        std::fprintf(stderr, "rollick: %s\n", error.c_str());
        return 2;
    }
    // The inner block ends the render system, which holds the backend's raw pointer, before the
    // backend itself goes.
    int code = 0;
    {
        UiSystem ui;
        SpriteLibrary sprites;
        game::AddHudSprites(sprites);
        game::BallStage stage;
        Runtime& rt = stage.runtime();
        rt.AddSystem(ui);
        CameraSystem cameras(rt);
        RenderSystem render(rt, backend.get());
        render.sortingLayers().Configure({"Sky", "Hills", "Terrain", "Element", "FrontCharacter", "UI"});
        UiRenderPainter painter(render, sprites);
        ui.SetPainter(&painter);
        // The measurer is static and captures the painter by reference, so it may not outlive this
        // block.
        Text::SetMeasurer([&painter](std::string_view text, float size) { return painter.MeasureText(text, size); });

        // A grass stretch, a step up, a gap and a landing: enough to roll and hop across.
        stage.Load({-6, 1.2f}, [](game::BallStage& s, Scene& scene) {
            struct Block {
                float x, top, width;
            };
            // The tops lie at 0, 0.8 and 0. The blocks span x -12 to 4, 4 to 9 and 10.5 to 18.5,
            // which leaves a gap 1.5 wide after the step.
            for (Block b : {Block{-4, 0, 16}, Block{6.5f, 0.8f, 5}, Block{14.5f, 0, 8}}) {
                // Deep enough to reach below the view: ground, not blocks hanging in the air.
                const float height = 6;
                GameObject& g = s.Box("Ground", {b.x, b.top - height / 2}, {b.width, height});
                Decorate(g, b.width, height);
            }
            // The level opens from the ball once it rests on the grass.
            TemplateLoader loader(Resources::Default(), ComponentRegistry::Default());
            // A missing or faulty intro only logs a warning; the demo runs on without it.
            TemplateResult intro = loader.Load("Scene/LevelIntro");
            std::vector<TemplateError> errors;
            if (intro) intro.value->Build(s.runtime(), scene, nullptr, errors);
            if (!intro || !errors.empty()) Log::Warning("level demo: the intro cannot be built");
        });

        GameObject& ball = stage.ball().gameObject();
        // The child is looked up by this exact spelling. If it is not found, the look is skipped
        // without an error.
        if (GameObject* display = ball.transform().Find("DataBiding") ? &ball.transform().Find("DataBiding")->gameObject()
                                                                       : nullptr) {
            auto& look = display->AddComponent<game::BallLookRenderer>();
            look.SetSortingLayerName("FrontCharacter");
        }
        GameObject& cam = rt.CreateObject("Main Camera");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        auto& camera = cam.AddComponent<Camera>();
        camera.orthographicSize = 4.5f;
        camera.backgroundColor = Hex(0x8fd3f7);
        cam.AddComponent<FollowBall>(ball.transform());
        // Both ranges are children of the camera, so they stand still on the screen while the
        // ground passes. The last value sets the drawing order and also shifts the wave, so the
        // two crests do not line up.
        for (auto [color, amplitude, y, depth] : {std::tuple{Hex(0xa9dcd0), 70.0f, 1.6f, 0},
                                                   std::tuple{Hex(0x80c99b), 55.0f, 0.6f, 1}}) {
            GameObject& hills = rt.CreateObject("Hills", &cam.transform());
            hills.transform().SetLocalPosition({0, y, 10});
            auto& r = hills.AddComponent<SpriteRenderer>(HillsSprite(color, amplitude, depth * 1.7f));
            r.SetSortingLayerName("Hills");
            r.SetSortingOrder(depth);
        }
        // The demo shows the controls as a phone player sees them.
        game::InGameHud hud = game::InGameHud::Build(rt, &stage.scene());
        hud.device->Use(game::InputDevice::Touch);
        GameObject& caption = rt.CreateObject("Caption");
        caption.transform().SetPosition({960, 62, 0});
        auto& text = caption.AddComponent<TextRenderer>(
            "The ball on a test level: roll, hop the step, jump the gap", 30);
        text.SetSpace(RenderSpace::Screen);
        text.SetOutline(0.08f, Hex(0x1f3a2b));
        text.SetSortingLayerName("UI");

        // The player holds right, hops onto the step and over the gap.
        auto& input = stage.input();
        for (long i = 0; i < frames; ++i) {
            input.SetHorizontal(1);
            // Up is held for four frames in every 45, at 26 to 29, then 71 to 74, and so on.
            // Changing the level or the ball's speed shifts where these hops fall.
            input.SetVertical((i % 45) > 25 && (i % 45) < 30 ? 1 : 0);
            stage.Step();
        }
        PixelImage frame;
        // A failure only sets the code, so the unhooking below still runs.
        if (!backend->ReadPixels(frame, error) || !SavePng(frame, screenshot, error)) {
            std::fprintf(stderr, "rollick: screenshot: %s\n", error.c_str());
            code = 2;
        }
        Text::SetMeasurer(nullptr);
        ui.SetPainter(nullptr);
    }
    // By now the stage and its runtime are gone, so nothing in them can still reach for the store.
    game::PlayerPrefsHelper::SetStore(nullptr);
    return code;
}

}  // namespace rollick

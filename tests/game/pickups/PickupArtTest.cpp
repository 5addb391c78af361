#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/pickups/CoinArt.h"
#include "game/pickups/TVArt.h"
#include "game/scenes/GameplayScene.h"
#include "support/PickupFixture.h"

namespace game::testing {
namespace {

// The coins and TV sets painted off-screen in a full-size frame, over a grass or a factory backdrop.
// With ROLLICK_PICKUP_SHOT set to a path prefix, each frame is also written as <prefix>_<name>.png.
class PickupArtTest : public PickupTest {
  protected:
    void SetUp() override {
        PickupTest::SetUp();
        std::string error;
        backend = engine::SdlRenderBackend::Offscreen(1920, 1080, error);
        ASSERT_TRUE(backend) << error;
        cameras = std::make_unique<engine::CameraSystem>(stage->runtime());
        // Frames are drawn only for a shot.
        render = std::make_unique<engine::RenderSystem>(stage->runtime());
        GameplayScene::ConfigureSortingLayers(*render);
    }
    void TearDown() override {
        // The renderers leave with the scene, then the systems leave the runtime, then it goes.
        stage->runtime().scenes().UnloadActive();
        render.reset();
        cameras.reset();
        stage.reset();
        backend.reset();
        PickupTest::TearDown();
    }

    // Opens the scene on `level` (its world gives the sets their look) with a backdrop and a camera.
    void Show(int level, engine::Vector2 centre, float size) {
        Open({-40, 0.5f}, false, level);
        const bool factory = level > 20;
        // Just over the view: the software renderer is slow (and fragile) with huge quads.
        const engine::Vector2 view{size * 3.6f, size * 2.1f};
        Backdrop("Backdrop", centre, view, factory ? engine::Hex(0x9aa1aa) : engine::Hex(0x8fd3f7));
        const float floorTop = std::min(0.0f, centre.y + view.y / 2);
        const float floorBottom = centre.y - view.y / 2;
        if (floorTop > floorBottom)
            Backdrop("Floor", {centre.x, (floorTop + floorBottom) / 2}, {view.x, floorTop - floorBottom},
                     factory ? engine::Hex(0x5d636c) : engine::Hex(0x5fb83a));
        engine::GameObject& cam =
            stage->runtime().CreateObject("Main Camera", nullptr, &stage->loadingScene());
        cam.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cam.transform().SetPosition({centre.x, centre.y, -10});
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->orthographicSize = size;
        centre_ = centre;
        size_ = size;
    }
    void Backdrop(const std::string& name, engine::Vector2 at, engine::Vector2 size, engine::Color color) {
        engine::ArtCanvas flat(4, 4, color);
        engine::GameObject& o = stage->runtime().CreateObject(name, nullptr, &stage->loadingScene());
        o.transform().SetPosition({at.x, at.y, 5});
        auto& sprite =
            o.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(flat.TakeImage(), name, 4));
        sprite.SetSize(size);
        sprite.SetSortingLayerName("Sky");
    }
    engine::PixelImage Shot(const std::string& name) {
        render->SetBackend(backend.get());
        stage->Step();
        render->SetBackend(nullptr);
        engine::PixelImage frame;
        std::string error;
        EXPECT_TRUE(backend->ReadPixels(frame, error)) << error;
        if (const char* prefix = std::getenv("ROLLICK_PICKUP_SHOT")) {
            EXPECT_TRUE(engine::SavePng(frame, std::string(prefix) + "_" + name + ".png", error)) << error;
        }
        return frame;
    }
    engine::Color32 At(const engine::PixelImage& frame, engine::Vector2 world) const {
        const float scale = 540 / size_;
        return frame.At(static_cast<int>(960 + (world.x - centre_.x) * scale),
                        static_cast<int>(540 - (world.y - centre_.y) * scale));
    }
    static int Light(engine::Color32 c) { return c.r + c.g + c.b; }
    static bool Gold(engine::Color32 c) { return c.r > 200 && c.g > 120 && c.g < 235 && c.b < 120; }

    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Vector2 centre_;
    float size_ = 1;
    engine::Camera* camera_ = nullptr;
};

TEST_F(PickupArtTest, ACoinIsGoldWithADarkerRimAndGlintsAsItTurns) {
    placed = {{"Coin", {0, 1}}};
    Show(2, {0, 1}, 0.5f);
    CoinArt& art = *Coins().at(0)->gameObject().FindChild(Coin::ART_NAME)->GetComponent<CoinArt>();
    // Still, so the picture can be measured; its frames are chosen by the time.
    stage->runtime().tweens().KillByOwner(&art.gameObject());
    art.transform().SetLocalRotation(0);
    engine::PixelImage frame = Shot("coin");
    const float r = art.radius;
    EXPECT_TRUE(Gold(At(frame, {0, 1}))) << "the star at its heart";
    // Between two star points: the face, then the rim further out.
    // Lower left, away from the twinkle.
    const engine::Vector2 between{std::sin(0.63f + 3.1416f), std::cos(0.63f + 3.1416f)};
    const engine::Color32 face = At(frame, engine::Vector2{0, 1} + between * (r * 0.62f));
    const engine::Color32 rim = At(frame, engine::Vector2{0, 1} + between * (r * 0.84f));
    const engine::Color32 edge = At(frame, engine::Vector2{0, 1} + between * (r * 0.96f));
    EXPECT_TRUE(Gold(face));
    EXPECT_LT(Light(rim), Light(face)) << "the rim is darker than the face";
    EXPECT_LT(Light(edge), Light(rim) - 150) << "and edged darker still";
    // The glint crosses the face and the twinkle comes and goes: the frames differ.
    int changed = 0;
    std::set<int> frames{art.frame()};
    for (int i = 0; i < 8; ++i) {
        stage->Step(15);
        frames.insert(art.frame());
        engine::PixelImage later = Shot("coin_" + std::to_string(i + 1));
        for (float f : {-0.4f, 0.0f, 0.4f})
            changed += Light(At(later, {f * r, 1 + f * r})) != Light(At(frame, {f * r, 1 + f * r})) ? 1 : 0;
    }
    EXPECT_GT(frames.size(), 6u);
    EXPECT_GT(changed, 0);
}

TEST_F(PickupArtTest, TVSetsShowTheirGiftInWoodOnGrassAndInSteelInTheFactory) {
    for (int level : {2, 22}) {
        const bool factory = level > 20;
        SCOPED_TRACE(factory ? "factory" : "grass");
        placed = {{"Coin", {-4.2f, 1.0f}},
                  {"TVCoin", {-2.6f, 0}},
                  {"TVHeart", {-0.85f, 0}},
                  {"TVMagnet", {0.9f, 0}},
                  {"TVSkin", {2.65f, 0}}};
        Show(level, {-0.6f, 1.2f}, 2.4f);
        engine::PixelImage frame = Shot(factory ? "factory" : "grass");
        EXPECT_TRUE(Gold(At(frame, {-4.2f, 1.0f}))) << "the coin";
        for (float x : {-2.6f, -0.85f, 0.9f, 2.65f}) {
            // The side of the set, between its edge and the screen.
            const engine::Color32 side = At(frame, {x - 0.64f, 0.65f});
            if (factory) {
                EXPECT_GT(side.b, side.r + 20) << "steel blue at " << x;
            } else {
                EXPECT_GT(side.r, side.b + 40) << "wood at " << x;
            }
        }
        if (factory) {
            int orange = 0;
            for (int i = 0; i < 20; ++i) {
                engine::Color32 c = At(frame, {-2.6f - 0.6f + 0.06f * static_cast<float>(i), 0.165f});
                orange += c.r > 200 && c.g > 90 && c.g < 180 && c.b < 90 ? 1 : 0;
            }
            EXPECT_GT(orange, 4) << "warning-orange trim";
        }
        // The screens: a coin over "+1000", a heart over "3", the magnet, and the offered ball.
        EXPECT_TRUE(Gold(At(frame, {-2.6f + TVArt::SCREEN_X, 0.83f})));
        const engine::Color32 heart = At(frame, {-0.85f + TVArt::SCREEN_X, 0.8f});
        EXPECT_GT(heart.r, heart.g + 80);
        int white = 0;
        for (int i = 0; i < 30; ++i) {
            engine::Color32 c =
                At(frame, {-2.6f + TVArt::SCREEN_X - 0.3f + 0.02f * static_cast<float>(i), 0.47f});
            white += c.r > 235 && c.g > 235 && c.b > 235 ? 1 : 0;
        }
        EXPECT_GT(white, 2) << "the amount is written on the screen";
        const engine::Color32 magnet = At(frame, {0.9f + TVArt::SCREEN_X, 0.6f - 0.27f * 0.55f - 0.05f});
        EXPECT_GT(magnet.r, magnet.b + 60) << "the red horseshoe";
        const engine::Color32 glass = At(frame, {2.65f + TVArt::SCREEN_X - 0.33f, 0.98f});
        const engine::Color32 ball = At(frame, {2.65f + TVArt::SCREEN_X, 0.62f});
        EXPECT_GT(std::abs(Light(glass) - Light(ball)) + std::abs(glass.b - ball.b), 60)
            << "the ball covers the screen";
    }
}

// Coin frames are painted no finer than they show: the close-up the level opens with gets the finest,
// the playing view and small windows coarser ones, and the coin keeps its size in the world.
TEST_F(PickupArtTest, CoinFramesFollowTheScaleTheyAreShownAt) {
    struct Case {
        float shown, frames;
    } cases[] = {{40, 200 / 3.0f},  {66, 200 / 3.0f}, {67, 100},  {100, 100},
                 {121, 400 / 3.0f}, {182, 200},       {1080, 200}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CoinArt::FramePixelsPerUnit(c.shown), c.frames) << c.shown;

    placed = {{"Coin", {0, 1}}};
    // The playing view on the full-size screen: 100 pixels a unit.
    Show(2, {0, 1}, 5.4f);
    CoinArt& art = *Coins().at(0)->gameObject().FindChild(Coin::ART_NAME)->GetComponent<CoinArt>();
    engine::PixelImage frame = Shot("coin_far");
    EXPECT_FLOAT_EQ(art.framesPixelsPerUnit(), 100);
    EXPECT_NEAR(art.size().x, 0.99f, 0.01f) << "the same coin in the world";
    EXPECT_TRUE(Gold(At(frame, {0, 1})));
    // Zoomed in to the close-up's scale the finest frames come back.
    camera_->orthographicSize = 2.4f;
    Shot("coin_near");
    EXPECT_FLOAT_EQ(art.framesPixelsPerUnit(), 200);
    EXPECT_NEAR(art.size().x, 0.99f, 0.01f);
}

}  // namespace
}  // namespace game::testing

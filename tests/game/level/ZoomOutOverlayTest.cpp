#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ZoomOutOverlay.h"

namespace game::testing {
namespace {

// The cover over a striped world, painted off-screen. Opaque and reaching past the view, it skips
// what it hides and fills the screen outside its opening in bands; the picture must be the one the
// plain ring of wedges gives (a cover a shade short of opaque still draws that way).
class ZoomOutOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        backend = engine::SdlRenderBackend::Offscreen(480, 270, error);
        ASSERT_TRUE(backend) << error;
        render = std::make_unique<engine::RenderSystem>(runtime, backend.get());
        render->sortingLayers().Configure({"Default", "UI"});
        engine::GameObject& cam = runtime.CreateObject("Main");
        cam.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cam.AddComponent<engine::Camera>();
        // Drawn at its own scale, as the level's art is at the playing view.
        engine::ArtCanvas stripes(520, 300);
        for (int x = -300; x < 520; x += 12)
            stripes.Line({float(x), 0}, {float(x) + 150, 300}, 4, engine::Hex(0xd94a3a));
        engine::GameObject& world = runtime.CreateObject("World");
        world.AddComponent<engine::SpriteRenderer>(engine::Sprite::Create(stripes.TakeImage(), "stripes", 25));
        engine::GameObject& o = runtime.CreateObject("Cover");
        o.transform().SetPosition({-1.3f, 0.4f, 0});
        overlay = &o.AddComponent<ZoomOutOverlay>();
        overlay->SetSortingLayerName("UI");
    }
    engine::PixelImage Shot(float alpha, float scale) {
        overlay->SetAlpha(alpha);
        overlay->transform().SetLocalScale({scale, scale});
        runtime.Frame(1 / 60.0f);
        engine::PixelImage frame;
        std::string error;
        EXPECT_TRUE(backend->ReadPixels(frame, error)) << error;
        return frame;
    }

    engine::Runtime runtime;
    engine::CameraSystem cameras{runtime};
    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::RenderSystem> render;
    ZoomOutOverlay* overlay = nullptr;
};

TEST_F(ZoomOutOverlayTest, TheCutCoverLooksAsTheWholeRing) {
    for (float scale : {0.3f, 1.0f, 2.5f, 8.0f}) {
        SCOPED_TRACE(scale);
        engine::Bounds2D opening;
        engine::Bounds2D view = engine::Bounds2D::FromCenter({0, 0}, {19.2f, 10.8f});
        overlay->SetAlpha(1);
        overlay->transform().SetLocalScale({scale, scale});
        EXPECT_TRUE(overlay->HidesAllBut(view, opening));
        EXPECT_FALSE(overlay->HidesAllBut(engine::Bounds2D::FromCenter({0, 0}, {200, 100}), opening))
            << "a view past the cover's reach is not all covered";
        const engine::PixelImage cut = Shot(1, scale);
        const engine::PixelImage whole = Shot(0.9999f, scale);
        int differ = 0, covered = 0, open = 0;
        const engine::Color32 dark = engine::Color32::From(overlay->color());
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x) {
                const engine::Color32 a = cut.At(x, y), b = whole.At(x, y);
                (a.r == dark.r && a.g == dark.g && a.b == dark.b ? covered : open) += 1;
                differ += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(covered, 0);
        EXPECT_GT(open, 0) << "the world shows in the opening";
    }
}

}  // namespace
}  // namespace game::testing

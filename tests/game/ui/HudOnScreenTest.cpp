#include <cstdlib>

#include "HudFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "game/ui/BtnPauseGame.h"
#include "game/ui/HudArt.h"
#include "game/ui/MobileInputController.h"

namespace game::testing {
namespace {

// The HUD painted off-screen at half the virtual screen over a plain sky. With ROLLICK_HUD_SHOT set to a
// file name, the frame is also written there as a PNG to look at.
class HudOnScreenTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        std::string error;
        backend = engine::SdlRenderBackend::Offscreen(960, 540, error);
        ASSERT_TRUE(backend) << error;
        render = std::make_unique<engine::RenderSystem>(*runtime, backend.get());
        render->clearColor = SKY;
        AddHudSprites(sprites);
        painter = std::make_unique<engine::UiRenderPainter>(*render, sprites);
        ui.SetPainter(painter.get());
    }
    void TearDown() override {
        runtime->DestroySceneObjects(runtime->activeScene());
        ui.SetPainter(nullptr);
        painter.reset();
        render.reset();
        HudTest::TearDown();
    }
    engine::PixelImage Shot() {
        Frame();
        engine::PixelImage frame;
        std::string error;
        EXPECT_TRUE(backend->ReadPixels(frame, error)) << error;
        if (const char* path = std::getenv("ROLLICK_HUD_SHOT")) {
            EXPECT_TRUE(engine::SavePng(frame, path, error)) << error;
        }
        return frame;
    }
    static engine::Color32 At(const engine::PixelImage& img, engine::Vector2 v) {
        return img.At(static_cast<int>(v.x / 2), static_cast<int>(v.y / 2));
    }
    static bool IsSky(engine::Color32 c) {
        engine::Color32 s = engine::Color32::From(SKY);
        return std::abs(c.r - s.r) < 6 && std::abs(c.g - s.g) < 6 && std::abs(c.b - s.b) < 6;
    }

    static constexpr engine::Color SKY{0.45f, 0.75f, 0.98f, 1};
    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::RenderSystem> render;
    engine::SpriteLibrary sprites;
    std::unique_ptr<engine::UiRenderPainter> painter;
};

TEST_F(HudOnScreenTest, TheControlsAreDrawnWhereTheyAreTouchedAndLightUpWhenHeld) {
    GameStatic::HEART = 5;
    BuildHud(2);
    engine::Vector2 jump = CentreOf(*hud.jump);
    // Just inside the jump key's rim, clear of its chevrons.
    engine::Vector2 face{jump.x - 90, jump.y};
    engine::PixelImage desktop = Shot();
    for (auto* control : {hud.left, hud.right, hud.jump})
        EXPECT_TRUE(IsSky(At(desktop, CentreOf(*control))))
            << control->gameObject().name() << ": nothing covers the level before the screen is touched";
    EXPECT_FALSE(IsSky(At(desktop, CentreOf(*hud.pause))));

    // A touch in the middle of the screen, away from every control, brings them in.
    input.pointers().Press(0, {960, 540});
    input.pointers().Release(0, {960, 540});
    engine::PixelImage idle = Shot();
    for (auto* control : {hud.left, hud.right, hud.jump})
        EXPECT_FALSE(IsSky(At(idle, CentreOf(*control)))) << control->gameObject().name();
    EXPECT_TRUE(IsSky(At(idle, {960, 540}))) << "the middle of the screen is left to the level";

    input.pointers().Press(1, jump);
    engine::PixelImage held = Shot();
    engine::Color32 before = At(idle, face), after = At(held, face);
    // Held, the key is drawn opaque: its warm face no longer lets the blue sky through.
    EXPECT_GT(after.r - after.b, before.r - before.b + 20);

    input.keys().KeyDown(engine::Key::Right);
    engine::PixelImage keys = Shot();
    for (auto* control : {hud.left, hud.right, hud.jump})
        EXPECT_TRUE(IsSky(At(keys, CentreOf(*control)))) << control->gameObject().name() << " after a key";
}

}  // namespace
}  // namespace game::testing

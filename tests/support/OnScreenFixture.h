/*
 * Gives a test a full set of drawing systems and an off-screen 1920 by 1080 target. SetUp makes
 * only the target; the derived fixture calls BuildRuntime and then installs its game. Frames steps
 * the game without painting, and Shot attaches the target for a single frame and reads the picture
 * back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LevelSession.h"
#include "support/ProfileFixture.h"

namespace game::testing {

// The game painted off-screen at full size, as a window shows it, for the frames a test looks at.
// With the environment variable a test names set to a path prefix, those frames are kept as
// <prefix>_<name>.png.
class OnScreenTest : public ProfileTest {
  protected:
    explicit OnScreenTest(const char* keepVariable) : keepVariable_(keepVariable) {}

    void SetUp() override {
        ProfileTest::SetUp();
        std::string error;
        backend = engine::SdlRenderBackend::Offscreen(1920, 1080, error);
        ASSERT_TRUE(backend) << error;
    }
    void TearDown() override {
        if (runtime) {
            // Objects go first, while the systems they use still exist. The text measurer and the
            // painter pointer are cleared before the painter is freed, the painter goes before the
            // render system it draws with, and the systems built on the runtime go before the
            // runtime.
            runtime->DestroyAllObjects();
            session.reset();
            engine::Text::SetMeasurer(nullptr);
            ui.SetPainter(nullptr);
            painter.reset();
            render.reset();
            cameras.reset();
            physics.reset();
            runtime.reset();
        }
        ProfileTest::TearDown();
    }

    // The runtime with the systems a window draws with; the test installs the game and its scenes.
    void BuildRuntime() {
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime);
        painter = std::make_unique<engine::UiRenderPainter>(*render, sprites);
        ui.SetPainter(painter.get());
        // The measurer is set for the whole Text class and captures this fixture, so it must not
        // outlive it; TearDown clears it.
        engine::Text::SetMeasurer(
            [this](std::string_view text, float size) { return painter->MeasureText(text, size); });
        GameplayScene::ConfigureSortingLayers(*render);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1 / 60.0f);
    }
    // The next frame, painted.
    engine::PixelImage Shot(const std::string& name) {
        render->SetBackend(backend.get());
        // A shot moves the game on by 1/60 second, which counts towards the timing of a test.
        Frames(1);
        render->SetBackend(nullptr);
        engine::PixelImage frame;
        std::string error;
        EXPECT_TRUE(backend->ReadPixels(frame, error)) << error;
        // Without the variable nothing is written. With it set to "out/a", a shot named "rest" is
        // saved as out/a_rest.png.
        if (const char* prefix = std::getenv(keepVariable_)) {
            EXPECT_TRUE(engine::SavePng(frame, std::string(prefix) + "_" + name + ".png", error)) << error;
        }
        return frame;
    }

    std::unique_ptr<engine::SdlRenderBackend> backend;
    engine::SpriteLibrary sprites;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::UiRenderPainter> painter;
    // Left empty by this fixture; one set by a derived test is released after the objects are
    // destroyed.
    std::unique_ptr<LevelSession> session;

  private:
    const char* keepVariable_;
};

}  // namespace game::testing

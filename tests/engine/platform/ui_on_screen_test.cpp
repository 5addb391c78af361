/*
 * Builds real widgets, renders them into an off-screen image and reads pixels back, and sends
 * pointer events through the input system to buttons. The fixture connects input, bridge, UI,
 * renderer and painter once per test. Tests add widgets below a shared canvas, run a frame and
 * then sample the image at virtual screen points, or count clicks. Widget positions are relative
 * to the centre of the parent with y up, while sample and pointer positions start at the top left
 * with y down.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The widget layer, painted by the render back end off-screen at a quarter of the virtual screen
// (480x270: one target pixel per 4 virtual pixels), and driven through the input layer.
struct UiOnScreen : ::testing::Test {
    // Members are destroyed in reverse order. The back end comes first because the renderer keeps
    // a raw pointer to it and must go before it.
    std::unique_ptr<SdlRenderBackend> backend;
    SpriteLibrary sprites;
    InputSystem input;
    UiSystem ui;
    Runtime runtime;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiRenderPainter> painter;
    std::unique_ptr<UiInputBridge> bridge;
    GameObject* canvas = nullptr;

    // Input, bridge and UI are registered in the order in which pointer data passes through them.
    // The asserted back end stops the setup early, since the renderer needs it.
    void SetUp() override {
        std::string error;
        backend = SdlRenderBackend::Offscreen(480, 270, error);
        ASSERT_TRUE(backend) << error;
        runtime.AddSystem(input);
        bridge = std::make_unique<UiInputBridge>(input, ui.events());
        runtime.AddSystem(*bridge);
        runtime.AddSystem(ui);
        render = std::make_unique<RenderSystem>(runtime, backend.get());
        // A black background lets the tests read any spot with no widget on it as 0.
        render->clearColor = {0, 0, 0, 1};
        painter = std::make_unique<UiRenderPainter>(*render, sprites);
        ui.SetPainter(painter.get());
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // Objects go while the systems and the painter still exist. The painter is declared after ui
    // and so dies before it, which is why the UI's pointer to it is cleared here.
    void TearDown() override {
        runtime.DestroySceneObjects(runtime.activeScene());
        ui.SetPainter(nullptr);
    }

    // The centre is an offset from the parent's centre with y up: {-600, 0} on the canvas shows at
    // virtual (360, 540), and {0, -400} at (960, 940).
    GameObject& Rect(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
        GameObject& o = runtime.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(centre);
        return o;
    }
    // Virtual screen point (origin top left) to target pixel.
    static Color32 At(const PixelImage& img, float vx, float vy) {
        // For example, virtual (360, 540) reads target pixel (90, 135).
        return img.At(static_cast<int>(vx / 4), static_cast<int>(vy / 4));
    }
};

TEST_F(UiOnScreen, WidgetsReachThePixelsWithSpritesGreyLookAndClipping) {
    ArtCanvas art(16, 16, {1, 0.5f, 0, 1});
    sprites.Add("orange", Sprite::Create(art.TakeImage(), "orange"));
    // A red panel at the left, an orange sprite image in the middle, its grey twin on the right, and a
    // green child that sticks out of a masked parent at the bottom.
    Rect("Panel", *canvas, {-600, 0}, {200, 200}).AddComponent<Image>().color = {1, 0, 0, 1};
    auto& sprite = Rect("Sprite", *canvas, {0, 0}, {200, 200}).AddComponent<Image>();
    sprite.sprite = "orange";
    auto& grey = Rect("Grey", *canvas, {600, 0}, {200, 200}).AddComponent<Image>();
    grey.sprite = "orange";
    grey.grey = true;
    GameObject& mask = Rect("Mask", *canvas, {0, -400}, {400, 100});
    mask.AddComponent<RectMask2D>();
    // The child is 1200 wide and would cover x 360 to 1560, but the mask leaves x 760 to 1160. The
    // sample at x = 600 is therefore inside the child and outside the mask, and has to stay black.
    Rect("Wide", mask, {0, 0}, {1200, 80}).AddComponent<Image>().color = {0, 1, 0, 1};

    runtime.Frame(1 / 60.0f);
    PixelImage frame;
    std::string error;
    ASSERT_TRUE(backend->ReadPixels(frame, error)) << error;
    // Allows 3 steps per channel for rounding in the renderer; alpha is not compared.
    auto expect = [&](float vx, float vy, Color32 want, const char* what) {
        Color32 got = At(frame, vx, vy);
        EXPECT_NEAR(got.r, want.r, 3) << what;
        EXPECT_NEAR(got.g, want.g, 3) << what;
        EXPECT_NEAR(got.b, want.b, 3) << what;
    };
    expect(360, 540, {255, 0, 0, 255}, "panel");
    expect(960, 540, {255, 128, 0, 255}, "sprite");
    // Weighted brightness of the orange sprite, rounded: 76.5 + 75.52 + 0 + 0.5, cut to 152 in all
    // three channels.
    auto g = static_cast<std::uint8_t>(0.30 * 255 + 0.59 * 128 + 0.11 * 0 + 0.5);
    expect(1560, 540, {g, g, g, 255}, "grey look");
    expect(960, 940, {0, 255, 0, 255}, "inside the mask");
    expect(600, 940, {0, 0, 0, 255}, "clipped by the mask");
}

TEST_F(UiOnScreen, ClicksAndTouchesFromTheInputLayerReachButtons) {
    int clicks = 0;
    // The button covers x 810 to 1110 and y 465 to 615 on the virtual screen, which decides the
    // hits and misses below.
    GameObject& o = Rect("Play", *canvas, {0, 0}, {300, 150});
    o.AddComponent<Image>();
    o.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    runtime.Frame(1 / 60.0f);

    PointerInput& pointers = input.pointers();
    pointers.MouseMove({960, 540});
    pointers.MouseButton(true, {960, 540});
    pointers.MouseButton(false, {960, 540});
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ(clicks, 1);

    // A finger that slides off before lifting does not click.
    pointers.Press(0, {960, 540});
    // x = 1500 is well past the button's right edge at 1110, so the release happens outside it.
    pointers.Move(0, {1500, 540});
    pointers.Release(0, {1500, 540});
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ(clicks, 1);

    pointers.Press(1, {1000, 560});
    pointers.Release(1, {1000, 560});
    // No frame runs after this release, so the click must be counted during the pointer call
    // itself. The new finger id also shows that the cancelled touch left nothing behind.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiOnScreen, TextIsDrawnAndMeasuredWithTheRealFont) {
    auto& text = Rect("Label", *canvas, {0, 0}, {1600, 300}).AddComponent<Text>();
    text.text = "Rollick";
    text.fontSize = 160;
    text.color = {1, 1, 1, 1};
    Vector2 size = painter->MeasureText("Rollick", 160);
    EXPECT_GT(size.x, 300);
    EXPECT_GT(size.y, 120);
    // Two words and a space should be a little over twice as wide; 1.8 leaves room for font
    // metrics but rejects a measurement that ignores part of the text.
    EXPECT_GT(painter->MeasureText("Rollick Rollick", 160).x, size.x * 1.8f);
    runtime.Frame(1 / 60.0f);
    PixelImage frame;
    std::string error;
    ASSERT_TRUE(backend->ReadPixels(frame, error)) << error;
    // Counts pixels that are nearly white, so the soft edges of glyphs are mostly left out and the
    // total does not depend on them.
    int lit = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) lit += frame.At(x, y).r > 200 ? 1 : 0;
    // Glyphs cover part of the label's box, and nothing is drawn outside it.
    EXPECT_GT(lit, 200);
    // Target pixel (10, 10) is virtual (40, 40), while the label's box starts at (160, 390).
    EXPECT_EQ(frame.At(10, 10).r, 0);
}

}  // namespace

namespace {

TEST_F(UiOnScreen, RadialFillCoversItsShareClockwiseFromTheTop) {
    ArtCanvas art(16, 16, {1, 1, 1, 1});
    sprites.Add("white", Sprite::Create(art.TakeImage(), "white"));
    // The image covers x 560 to 1360 and y 140 to 940. The sampled points are all inside it, so a
    // dark one is due to the fill and not to the widget's edge.
    auto& ring = Rect("Ring", *canvas, {0, 0}, {800, 800}).AddComponent<Image>();
    ring.sprite = "white";
    ring.type = ImageType::Filled;
    ring.fillMethod = ImageFillMethod::Radial360;
    ring.SetFillAmount(0.7f);
    runtime.Frame(1 / 60.0f);
    PixelImage frame;
    std::string error;
    ASSERT_TRUE(backend->ReadPixels(frame, error)) << error;
    // The sprite is white on black, so half brightness separates filled from empty.
    auto lit = [&](float vx, float vy) { return At(frame, vx, vy).r > 128; };
    // Angles run clockwise from the top (centre 960, 540): 70% of the turn ends at 252 degrees, between
    // straight down (180) and straight left (270).
    EXPECT_TRUE(lit(1160, 340));   // 45
    EXPECT_TRUE(lit(1160, 740));   // 135
    EXPECT_TRUE(lit(760, 740));    // 225
    // Just 14 degrees past the end of the fill at 252, so this point catches a fill that runs on
    // to the left axis.
    EXPECT_FALSE(lit(660, 560));   // 266
    EXPECT_FALSE(lit(760, 240));   // 326
}

}  // namespace

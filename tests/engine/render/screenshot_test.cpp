#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

void ExpectColor(const PixelImage& img, int x, int y, Color32 want, int tolerance = 2) {
    Color32 got = img.At(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

// A known scene, drawn off-screen by the software renderer (no display needed):
// a 320×180 target, a camera of size 1 (view 3.556 × 2 units: 90 px per unit), a sky-blue
// background, a red box at the left, a green circle on the right, and a half-transparent white
// box over the green one in a front sorting layer.
TEST(Screenshot, KnownSceneHasTheExpectedColoursAtKnownPixels) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(320, 180, error);
    ASSERT_TRUE(backend) << error;
    Runtime runtime;
    CameraSystem cameras(runtime);
    RenderSystem render(runtime, backend.get());
    render.sortingLayers().Configure({"Default", "Front"});
    GameObject& cam = runtime.CreateObject("Main");
    cam.SetTag(Camera::MAIN_CAMERA_TAG);
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 1;
    camera.backgroundColor = {0.4f, 0.7f, 1.0f, 1};

    GameObject& box = runtime.CreateObject("RedBox");
    box.transform().SetPosition({-1, 0});
    box.AddComponent<SpriteRenderer>(Sprite::Create(ArtCanvas(50, 50, {1, 0, 0, 1}).TakeImage(), "red", 100));

    ArtCanvas disc(80, 80);
    disc.Circle({40, 40}, 40, ShapeStyle::Flat({0, 0.8f, 0, 1}));
    GameObject& ball = runtime.CreateObject("GreenBall");
    ball.transform().SetPosition({1, 0});
    ball.AddComponent<SpriteRenderer>(Sprite::Create(disc.TakeImage(), "green", 100));

    GameObject& veil = runtime.CreateObject("Veil");
    veil.transform().SetPosition({1.2f, 0.2f});
    auto& veilRenderer = veil.AddComponent<SpriteRenderer>(
        Sprite::Create(ArtCanvas(20, 20, {1, 1, 1, 1}).TakeImage(), "veil", 100));
    veilRenderer.SetSortingLayerName("Front");
    veilRenderer.SetAlpha(0.5f);

    runtime.Frame(1.0f / 60.0f);
    PixelImage frame;
    ASSERT_TRUE(backend->ReadPixels(frame, error)) << error;
    ASSERT_EQ(frame.width(), 320);
    ASSERT_EQ(frame.height(), 180);

    // World (x, y) lands on pixel (160 + 90x, 90 - 90y).
    ExpectColor(frame, 5, 5, {102, 178, 255});  // background
    ExpectColor(frame, 70, 90, {255, 0, 0});    // the red box's centre (-1, 0)
    ExpectColor(frame, 70 - 20, 90 - 20, {255, 0, 0});
    ExpectColor(frame, 70 - 25, 90, {102, 178, 255}, 60);  // just beside it: background or an edge blend
    ExpectColor(frame, 70 - 30, 90, {102, 178, 255});
    ExpectColor(frame, 250, 120, {0, 204, 0});               // the green disc, below the veil
    ExpectColor(frame, 250 + 36, 90 + 36, {102, 178, 255});  // outside the disc's rim, inside its square
    ExpectColor(frame, 268, 72, {128, 230, 128}, 3);         // veil: half white over green

    // The same pixels survive a PNG round trip.
    auto path = (std::filesystem::temp_directory_path() / "rollick_screenshot_test.png").string();
    ASSERT_TRUE(SavePng(frame, path, error)) << error;
    PixelImage back;
    ASSERT_TRUE(LoadPng(path, back, error)) << error;
    std::remove(path.c_str());
    ASSERT_EQ(back.width(), 320);
    EXPECT_EQ(back.At(70, 90), frame.At(70, 90));
    EXPECT_EQ(back.At(268, 72), frame.At(268, 72));
}

// Opaque pictures are written without alpha, others with it; either way every pixel comes back, and
// a file that cannot be written is said so.
TEST(Screenshot, PngKeepsEveryPixelWithOrWithoutAlpha) {
    for (std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{128}}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        PixelImage picture(37, 21);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 37; ++x)
                picture.Set(x, y,
                            {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 12),
                             static_cast<std::uint8_t>((x * y) & 255), x == 3 ? alpha : std::uint8_t{255}});
        auto path = (std::filesystem::temp_directory_path() / "rollick_png_round_trip.png").string();
        std::string error;
        ASSERT_TRUE(SavePng(picture, path, error)) << error;
        PixelImage back;
        ASSERT_TRUE(LoadPng(path, back, error)) << error;
        std::remove(path.c_str());
        ASSERT_EQ(back.width(), 37);
        ASSERT_EQ(back.height(), 21);
        int differing = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 37; ++x) differing += back.At(x, y) == picture.At(x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }
    std::string error;
    EXPECT_FALSE(SavePng(PixelImage(4, 4, {1, 2, 3, 255}), "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

TEST(Screenshot, ScreenTextIsDrawnWithTheSystemFont) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(480, 270, error);
    ASSERT_TRUE(backend) << error;
    Runtime runtime;
    CameraSystem cameras(runtime);
    RenderSystem render(runtime, backend.get());
    render.clearColor = {0, 0, 0, 1};
    GameObject& label = runtime.CreateObject("Label");
    label.transform().SetPosition({960, 540});
    auto& text = label.AddComponent<TextRenderer>("HELLO", 200.0f);
    text.SetSpace(RenderSpace::Screen);
    text.SetColor({1, 1, 0, 1});
    runtime.Frame(1.0f / 60.0f);
    PixelImage frame;
    ASSERT_TRUE(backend->ReadPixels(frame, error));
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color32 c = frame.At(x, y);
            bool lit = c.r > 200 && c.g > 200 && c.b < 60;
            bool centre = std::abs(x - 240) < 120 && std::abs(y - 135) < 40;
            if (lit) (centre ? yellow : elsewhere)++;
        }
    EXPECT_GT(yellow, 500);
    EXPECT_EQ(elsewhere, 0);
    Vector2 size = text.textSize();
    EXPECT_GT(size.x, 400);
    EXPECT_GT(size.y, 150);
}

TEST(Screenshot, MissingFontIsAClearError) {
    setenv("ROLLICK_FONT", "/nonexistent/font.ttf", 1);
    std::string path, error;
    EXPECT_FALSE(FontLibrary::FindSystemFont(FontLibrary::DEFAULT_PATTERN, path, error));
    unsetenv("ROLLICK_FONT");
    EXPECT_NE(error.find("ROLLICK_FONT"), std::string::npos);
    EXPECT_TRUE(FontLibrary::FindSystemFont(FontLibrary::DEFAULT_PATTERN, path, error)) << error;
}

}  // namespace

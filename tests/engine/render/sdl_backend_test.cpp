#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {

constexpr int W = 320, H = 180;

// Red grows from left to right, blue from top to bottom; every pixel opaque.
std::shared_ptr<Texture> Gradient(int w, int h) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Set(x, y,
                    {static_cast<std::uint8_t>(255 * x / (w - 1)), 60,
                     static_cast<std::uint8_t>(255 * y / (h - 1)), 255});
    return Texture::Create(std::move(img), "gradient");
}

void DrawRect(RenderBackend& b, const Texture* t, float x0, float y0, float x1, float y1,
              Color tint = {1, 1, 1, 1}, bool flipX = false) {
    const float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    const Vertex2D q[4] = {{{x0, y0}, {u0, 0}, tint},
                           {{x1, y0}, {u1, 0}, tint},
                           {{x1, y1}, {u1, 1}, tint},
                           {{x0, y1}, {u0, 1}, tint}};
    b.DrawQuad(t, q, {});
}

PixelImage Frame(SdlRenderBackend& b, const Texture& t, float x0, float y0, float x1, float y1, bool flipX) {
    b.BeginFrame();
    b.Clear({0.5f, 0.5f, 0.5f, 1});
    DrawRect(b, &t, x0, y0, x1, y1, {1, 1, 1, 1}, flipX);
    b.EndFrame();
    PixelImage out;
    std::string error;
    EXPECT_TRUE(b.ReadPixels(out, error)) << error;
    return out;
}

struct FitCase {
    const char* name;
    float x0, y0, x1, y1;  // where the 512 x 512 picture goes, in target pixels
    bool flipX;
};

class FittedPictureTest : public ::testing::TestWithParam<FitCase> {};

// A large picture drawn at the same size twice is copied from a resampled picture from then on; the
// frames look as they did when SDL scaled it, and pixels show the part of the picture they should.
TEST_P(FittedPictureTest, LooksAsWhenScaledAtEveryFrame) {
    const FitCase c = GetParam();
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(W, H, error);
    ASSERT_TRUE(backend) << error;
    auto picture = Gradient(512, 512);
    const PixelImage scaled = Frame(*backend, *picture, c.x0, c.y0, c.x1, c.y1, c.flipX);
    EXPECT_EQ(backend->fittedTextureCount(), 0u) << "a size must hold before it is worth a copy";
    Frame(*backend, *picture, c.x0, c.y0, c.x1, c.y1, c.flipX);
    const PixelImage fitted = Frame(*backend, *picture, c.x0, c.y0, c.x1, c.y1, c.flipX);
    EXPECT_EQ(backend->fittedTextureCount(), 1u);
    int off = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Color32 a = scaled.At(x, y), b = fitted.At(x, y);
            if (std::abs(a.r - b.r) > 12 || std::abs(a.g - b.g) > 12 || std::abs(a.b - b.b) > 12) ++off;
        }
    EXPECT_LT(off, W * H / 100) << "pixels that differ from the scaled frame";
    // The middle of the target: what fraction of the picture lies there.
    const float fx = (W / 2.0f - c.x0) / (c.x1 - c.x0), fy = (H / 2.0f - c.y0) / (c.y1 - c.y0);
    const Color32 mid = fitted.At(W / 2, H / 2);
    EXPECT_NEAR(mid.r, 255 * (c.flipX ? 1 - fx : fx), 6);
    EXPECT_NEAR(mid.b, 255 * fy, 6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FittedPictureTest,
                         ::testing::Values(FitCase{"enlarged, out past the top left", -150, -200, 300, 200,
                                                   false},
                                           FitCase{"shrunk, inside", 40, 10, 290, 170, false},
                                           FitCase{"mirrored, out past the right", 100, -40, 520, 300, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// An opaque picture is copied without blending, unless it is being faded out.
TEST(SdlRenderBackend, AFadedOpaquePictureStillBlends) {
    for (int side : {64, 512}) {
        SCOPED_TRACE(side);
        std::string error;
        auto backend = SdlRenderBackend::Offscreen(W, H, error);
        ASSERT_TRUE(backend) << error;
        auto red = Texture::Create(PixelImage(side, side, {255, 0, 0, 255}), "red");
        PixelImage out;
        for (int frame = 0; frame < 3; ++frame) {
            backend->BeginFrame();
            backend->Clear({0, 0, 1, 1});
            DrawRect(*backend, red.get(), 10, 10, 310, 170, {1, 1, 1, 0.5f});
            backend->EndFrame();
        }
        ASSERT_TRUE(backend->ReadPixels(out, error)) << error;
        EXPECT_NEAR(out.At(160, 90).r, 128, 3);
        EXPECT_NEAR(out.At(160, 90).b, 127, 3);
        EXPECT_EQ(out.At(2, 2).b, 255) << "outside the quad the background stays";
    }
}

// A narrow picture stretched far past every edge of the target (a sky over the widest zoom) shows the
// right part of itself, cut to the target before it is scaled.
TEST(SdlRenderBackend, AQuadFarBiggerThanTheTargetShowsTheRightPart) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(W, H, error);
    ASSERT_TRUE(backend) << error;
    auto sky = Gradient(4, 256);
    backend->BeginFrame();
    backend->Clear({0, 0, 0, 1});
    // The target covers the middle tenth of the quad, top to bottom: rows 45% to 55% of the picture.
    DrawRect(*backend, sky.get(), -W * 10.0f, -H * 4.5f, W * 11.0f, H * 5.5f);
    backend->EndFrame();
    PixelImage out;
    ASSERT_TRUE(backend->ReadPixels(out, error)) << error;
    EXPECT_NEAR(out.At(W / 2, 0).b, 255 * 0.45, 8);
    EXPECT_NEAR(out.At(W / 2, H - 1).b, 255 * 0.55, 8);
    // Across, the cut leaves less than a pixel of the picture: one of its two middle columns shows.
    EXPECT_GE(out.At(W / 2, H / 2).r, 85 - 3);
    EXPECT_LE(out.At(W / 2, H / 2).r, 170 + 3);
}

// A small flat picture stretched so far that the target sees less than one of its pixels (soil under
// the ground, reaching far below the screen) still shows its colour there.
TEST(SdlRenderBackend, LessThanOneSourcePixelOnScreenStillShowsIt) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(W, H, error);
    ASSERT_TRUE(backend) << error;
    auto soil = Texture::Create(PixelImage(4, 4, {120, 80, 50, 255}), "soil");
    backend->BeginFrame();
    backend->Clear({0, 0, 1, 1});
    DrawRect(*backend, soil.get(), 40, 150, 280, 150 + H * 20.0f);
    backend->EndFrame();
    PixelImage out;
    ASSERT_TRUE(backend->ReadPixels(out, error)) << error;
    EXPECT_EQ(out.At(160, 170), (Color32{120, 80, 50, 255}));
    EXPECT_EQ(out.At(160, 100), (Color32{0, 0, 255, 255})) << "above the quad";
}

// The window's back end keeps the only copy of art that allows it; pictures still show after their
// pixels are gone, also at a new size (a zoom) once a large one has only its fitted copy left.
TEST(SdlRenderBackend, ReleasedPicturesStillShow) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(W, H, error);
    ASSERT_TRUE(backend) << error;
    backend->SetReleaseUploadedPixels(true);
    auto small = Gradient(64, 64);
    small->SetReleasable(true);
    auto kept = Gradient(64, 64);
    auto large = Gradient(512, 512);
    large->SetReleasable(true);
    auto frame = [&](float largeRight) {
        backend->BeginFrame();
        backend->Clear({0.5f, 0.5f, 0.5f, 1});
        DrawRect(*backend, small.get(), 0, 0, 100, 100);
        DrawRect(*backend, kept.get(), 100, 0, 200, 100);
        DrawRect(*backend, large.get(), largeRight, 100, 200, 180, {1, 1, 1, 1}, true);
        backend->EndFrame();
        PixelImage out;
        EXPECT_TRUE(backend->ReadPixels(out, error)) << error;
        return out;
    };
    const PixelImage first = frame(40);
    EXPECT_FALSE(small->hasPixels()) << "a small picture lets its pixels go at once";
    EXPECT_TRUE(kept->hasPixels()) << "only releasable ones do";
    EXPECT_TRUE(large->hasPixels()) << "a large one keeps them to make its fitted copy";
    frame(40);
    EXPECT_EQ(backend->fittedTextureCount(), 1u);
    EXPECT_FALSE(large->hasPixels());
    const PixelImage later = frame(40);
    const PixelImage zoomed = frame(20);
    for (int x : {20, 60, 120}) EXPECT_NEAR(later.At(x, 50).r, first.At(x, 50).r, 3) << x;
    // Mirrored, so red fades towards the right; at a new size the middle is still half red.
    EXPECT_NEAR(later.At(120, 140).r, first.At(120, 140).r, 8);
    EXPECT_NEAR(zoomed.At(110, 140).r, 128, 10);
    EXPECT_GT(zoomed.At(30, 140).r, 200);
}

}  // namespace

namespace {

// Bands from top to bottom: see-through, a soft edge, an opaque gradient, one flat colour.
std::shared_ptr<Texture> Banded(int side) {
    PixelImage img(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Color32 c{0, 0, 0, 0};
            if (y >= side / 4 && y < side / 2)
                c = {200, 40, 40, static_cast<std::uint8_t>(255 * std::abs(x % 128 - 64) / 64)};
            else if (y >= side / 2 && y < 3 * side / 4)
                c = {static_cast<std::uint8_t>(255 * x / (side - 1)), 200, 60, 255};
            else if (y >= 3 * side / 4)
                c = {30, 90, 160, 255};
            img.Set(x, y, c);
        }
    return Texture::Create(std::move(img), "banded");
}

int PixelsApart(const PixelImage& a, const PixelImage& b, int tolerance) {
    int off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                ++off;
        }
    return off;
}

}  // namespace

// A fitted copy skips its see-through squares, fills its squares of one colour and copies its opaque
// ones; plain, faded or tinted, the frame looks as when the whole copy was blended, and the copy keeps
// no rows that it fills or skips.
TEST(SdlRenderBackend, ATiledCopyLooksAsTheBlendedPicture) {
    for (const Color tint : {Color{1, 1, 1, 1}, Color{1, 0.5f, 0.8f, 1}, Color{1, 1, 1, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << tint.g << " " << tint.a);
        std::string error;
        auto backend = SdlRenderBackend::Offscreen(W, H, error);
        ASSERT_TRUE(backend) << error;
        auto picture = Banded(512);
        auto frame = [&] {
            backend->BeginFrame();
            backend->Clear({0.5f, 0.5f, 0.5f, 1});
            DrawRect(*backend, picture.get(), -20, -30, 340, 200, tint);
            backend->EndFrame();
            PixelImage out;
            EXPECT_TRUE(backend->ReadPixels(out, error)) << error;
            return out;
        };
        const PixelImage scaled = frame();
        frame();
        const PixelImage tiled = frame();
        ASSERT_EQ(backend->fittedTextureCount(), 1u);
        EXPECT_LT(PixelsApart(scaled, tiled, 12), W * H / 100);
        // The see-through band shows the background; the flat band its colour, tinted.
        EXPECT_EQ(tiled.At(W / 2, 5), (Color32{128, 128, 128, 255}));
        const Color32 flat = tiled.At(W / 2, H - 5);
        EXPECT_NEAR(flat.b, 160 * tint.b * tint.a + 128 * (1 - tint.a), 3);
        EXPECT_NEAR(flat.g, 90 * tint.g * tint.a + 128 * (1 - tint.a), 3);
        EXPECT_LT(backend->fittedPixelCount(), 360u * 230u * 3 / 4)
            << "the flat and see-through rows are not kept";
    }
}

// A small picture stretched far over the target (the sky's gradient hung on the camera) is kept as it
// shows once its cut has held for a frame; the frames look as when SDL stretched it each time.
TEST(SdlRenderBackend, AStretchedStripIsKeptAsItShows) {
    constexpr int W = 640, H = 360;
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(W, H, error);
    ASSERT_TRUE(backend) << error;
    auto strip = Gradient(4, 64);
    auto frame = [&](float top) {
        backend->BeginFrame();
        backend->Clear({0, 0, 0, 1});
        DrawRect(*backend, strip.get(), -W * 2.0f, top, W * 3.0f, top + H * 3.0f);
        backend->EndFrame();
        PixelImage out;
        EXPECT_TRUE(backend->ReadPixels(out, error)) << error;
        return out;
    };
    const PixelImage stretched = frame(-H);
    EXPECT_EQ(backend->fittedTextureCount(), 0u);
    frame(-H);
    const PixelImage kept = frame(-H);
    EXPECT_EQ(backend->fittedTextureCount(), 1u);
    EXPECT_EQ(PixelsApart(stretched, kept, 2), 0);
    // Moved, it is stretched as it is drawn until the new cut holds.
    const PixelImage moved = frame(-H / 2.0f);
    EXPECT_GT(PixelsApart(kept, moved, 2), 0);
    EXPECT_NEAR(moved.At(W / 2, H / 2).b, 255 * (H / 2.0f + H / 2.0f) / (3 * H), 8);
}

// Once a tiled copy is all that is left of a picture, a draw at another size (a zoom) scales the copy,
// its flat rows filled, its see-through rows skipped.
TEST(SdlRenderBackend, ATiledCopyWithoutItsPictureStillShowsAtANewSize) {
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(W, H, error);
    ASSERT_TRUE(backend) << error;
    backend->SetReleaseUploadedPixels(true);
    auto picture = Banded(512);
    picture->SetReleasable(true);
    auto frame = [&](float bottom) {
        backend->BeginFrame();
        backend->Clear({0.5f, 0.5f, 0.5f, 1});
        DrawRect(*backend, picture.get(), 0, 0, W, bottom);
        backend->EndFrame();
        PixelImage out;
        EXPECT_TRUE(backend->ReadPixels(out, error)) << error;
        return out;
    };
    frame(400);
    frame(400);
    EXPECT_FALSE(picture->hasPixels());
    const PixelImage zoomed = frame(160);
    EXPECT_EQ(zoomed.At(W / 2, 20), (Color32{128, 128, 128, 255})) << "the see-through top quarter";
    EXPECT_EQ(zoomed.At(W / 2, 150), (Color32{30, 90, 160, 255})) << "the flat bottom quarter";
    EXPECT_NEAR(zoomed.At(W / 4, 100).r, 255 / 4, 12) << "the gradient, a quarter across";
    EXPECT_EQ(zoomed.At(W / 2, 170), (Color32{128, 128, 128, 255})) << "below the picture";
}

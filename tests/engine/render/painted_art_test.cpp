#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> Painted(int w, int h, Color color, int& runs) {
    return Texture::CreatePainted(
        w, h,
        [w, h, color, &runs] {
            ++runs;
            return ArtCanvas(w, h, color).TakeImage();
        },
        "painted");
}

void DrawRect(RenderBackend& b, const Texture* t, float x0, float y0, float x1, float y1) {
    const Color white{1, 1, 1, 1};
    const Vertex2D q[4] = {
        {{x0, y0}, {0, 0}, white}, {{x1, y0}, {1, 0}, white}, {{x1, y1}, {1, 1}, white}, {{x0, y1}, {0, 1}, white}};
    b.DrawQuad(t, q, {});
}

// A picture painted on demand keeps its size from the start and is painted once, at the first draw.
TEST(PaintedTexture, IsPaintedAtItsFirstDrawOnlyAndShowsAsPainted) {
    int runs = 0;
    auto texture = Painted(40, 20, {1, 0, 0, 1}, runs);
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 20);
    EXPECT_TRUE(texture->hasPixels()) << "its pixels can be had";
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(runs, 0);

    // A back end that never reads pixels leaves it unpainted.
    RecordingBackend recording(200, 100);
    recording.BeginFrame();
    DrawRect(recording, texture.get(), 0, 0, 40, 20);
    recording.EndFrame();
    EXPECT_EQ(runs, 0);

    std::string error;
    auto backend = SdlRenderBackend::Offscreen(200, 100, error);
    ASSERT_TRUE(backend) << error;
    for (int frame = 0; frame < 3; ++frame) {
        backend->BeginFrame();
        backend->Clear({0, 0, 1, 1});
        DrawRect(*backend, texture.get(), 10, 10, 50, 30);
        backend->EndFrame();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(texture->painted());
    PixelImage out;
    ASSERT_TRUE(backend->ReadPixels(out, error)) << error;
    EXPECT_EQ(out.At(30, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(out.At(80, 50), (Color32{0, 0, 255, 255}));
}

// The window's back end lets releasable pixels go once it holds them; a painted picture goes the
// same way and is not painted again.
TEST(PaintedTexture, ReleasedAfterUploadIsNotPaintedAgain) {
    int runs = 0;
    auto texture = Painted(16, 16, {0, 1, 0, 1}, runs);
    texture->SetReleasable(true);
    std::string error;
    auto backend = SdlRenderBackend::Offscreen(64, 64, error);
    ASSERT_TRUE(backend) << error;
    backend->SetReleaseUploadedPixels(true);
    for (int frame = 0; frame < 2; ++frame) {
        backend->BeginFrame();
        backend->Clear({0, 0, 0, 1});
        DrawRect(*backend, texture.get(), 0, 0, 16, 16);
        backend->EndFrame();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(texture->hasPixels());
    PixelImage out;
    ASSERT_TRUE(backend->ReadPixels(out, error)) << error;
    EXPECT_EQ(out.At(8, 8), (Color32{0, 255, 0, 255}));
}

// A painter that breaks its promise of a size gives a see-through picture of the promised size, so
// nothing is drawn stretched, and a painter that asks for its own picture does not run twice.
TEST(PaintedTexture, APictureOfTheWrongSizeShowsNothingAndAPainterRunsOnce) {
    auto wrong = Texture::CreatePainted(8, 8, [] { return ArtCanvas(4, 4, {1, 1, 1, 1}).TakeImage(); });
    EXPECT_EQ(wrong->image().width(), 8);
    EXPECT_EQ(wrong->image().height(), 8);
    EXPECT_EQ(wrong->image().At(2, 2).a, 0);

    int runs = 0;
    std::shared_ptr<Texture> self;
    self = Texture::CreatePainted(4, 4, [&] {
        ++runs;
        EXPECT_TRUE(self->image().empty()) << "no picture yet while it is painted";
        return ArtCanvas(4, 4, {1, 1, 1, 1}).TakeImage();
    });
    EXPECT_EQ(self->image().At(1, 1).a, 255);
    EXPECT_EQ(runs, 1);
    self.reset();
}

// Deferred art is painted at the first look for a missing name under its prefix, once; other names
// never wake it.
TEST(SpriteLibrary, DeferredArtIsPaintedAtTheFirstLookForOneOfItsNames) {
    SpriteLibrary sprites;
    sprites.Add("hud/heart", Sprite::Create(PixelImage(2, 2), "heart"));
    int menuRuns = 0, shopRuns = 0;
    sprites.Defer("menu/", [&menuRuns](SpriteLibrary& library) {
        ++menuRuns;
        // The painter may look itself up (to add only what is missing) without waking itself again.
        if (!library.Find("menu/button")) library.Add("menu/button", Sprite::Create(PixelImage(3, 3), "button"));
        library.Add("menu/ring", Sprite::Create(PixelImage(4, 4), "ring"));
    });
    sprites.Defer("shop/", [&shopRuns](SpriteLibrary& library) {
        ++shopRuns;
        library.Add("shop/sign", Sprite::Create(PixelImage(5, 5), "sign"));
    });

    EXPECT_TRUE(sprites.Find("hud/heart"));
    EXPECT_FALSE(sprites.Find("hud/missing"));
    EXPECT_EQ(menuRuns + shopRuns, 0) << "names outside the prefixes paint nothing";

    auto ring = sprites.Find("menu/ring");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->texture()->width(), 4);
    EXPECT_TRUE(sprites.Find("menu/button"));
    EXPECT_FALSE(sprites.Find("menu/nothing"));
    EXPECT_EQ(menuRuns, 1);
    EXPECT_EQ(shopRuns, 0);
    EXPECT_TRUE(sprites.Find("shop/sign"));
    EXPECT_EQ(shopRuns, 1);
}

}  // namespace

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// Draws through SDL_Renderer: into a window (accelerated when the machine has it, software
// otherwise) or into an off-screen surface with the software renderer, which needs no display.
class SdlRenderBackend : public RenderBackend {
  public:
    // Draws straight into the window at the window's own resolution, the virtual screen's shape
    // (virtualWidth x virtualHeight) letterboxed in it with black bars; follows resizes.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Renderer* windowRenderer, int virtualWidth,
                                                       int virtualHeight, std::string& error);
    // Draws the frame into a width x height texture, then shows it letterboxed in the window: a
    // picture of the window keeps that size whatever the window's.
    static std::unique_ptr<SdlRenderBackend> ForWindowAtSize(SDL_Renderer* windowRenderer, int width,
                                                             int height, std::string& error);
    // Draws into memory with the software renderer.
    static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height, std::string& error);
    ~SdlRenderBackend() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame() override;
    void Clear(Color color) override;
    void DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], const DrawTag& tag) override;
    void EndFrame() override;
    bool ReadPixels(PixelImage& out, std::string& error) override;

    // Name of the SDL driver in use ("opengl", "software", ...).
    void SetClip(const float* clip) override;
    std::string driverName() const;
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // Pictures kept resampled to the size they are drawn at.
    std::size_t fittedTextureCount() const;
    // Pixels kept in those copies.
    std::size_t fittedPixelCount() const;
    // For a back end that lives as long as the pictures it draws (the window's): releasable textures
    // give up their pixels once uploaded, so each picture is kept once. Off by default.
    void SetReleaseUploadedPixels(bool release) { releaseUploaded_ = release; }

  private:
    // What a square of a fitted copy holds, so that a draw skips the see-through squares, fills the
    // squares of one colour and copies rather than blends the opaque ones.
    enum class TileKind : std::uint8_t { Clear, Solid, Opaque, Mixed };
    struct Tiles {
        int columns = 0, rows = 0;
        std::vector<TileKind> kinds;
        std::vector<std::uint32_t> solid;  // the colour of each Solid square, as RGBA bytes
        bool plain = true;                 // no Clear nor Solid square: drawn in one copy
        bool opaque = true;                // no see-through pixel
        // The copy keeps only the rows from `keptTop` down that hold pixels to copy: rows of squares
        // wholly see-through or of one colour above and below them need none.
        int keptTop = 0, keptHeight = 0;
        // When every row is of one colour (a gradient from top to bottom), those colours as RGBA
        // bytes: the rows are filled, and no pixels need be kept.
        std::vector<std::uint32_t> rowColours;
    };
    struct Cached {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;  // at the picture's own size; dropped while a fitted copy serves
        bool opaque = false;             // no see-through pixel
        bool blending = true;            // the blend mode set on `texture`
        // A large picture drawn at one size frame after frame is kept resampled to that size, so it is
        // copied pixel for pixel instead of scaled at every frame.
        SDL_Texture* fitted = nullptr;
        int fittedWidth = 0, fittedHeight = 0;
        bool fittedFlipX = false, fittedFlipY = false;
        int askedWidth = 0, askedHeight = 0;  // the size last asked for, to see that it holds
        bool askedFlipX = false, askedFlipY = false;
        long askedFrame = -1;
        Tiles fittedTiles;
        // A small picture stretched over much of the target, such as the sky's gradient, is kept as
        // drawn: the part of it that shows (uv rectangle) at the size it shows at, where it last held.
        SDL_Texture* cut = nullptr;
        int cutWidth = 0, cutHeight = 0;
        float cutUv[4] = {0, 0, 0, 0};
        Tiles cutTiles;
        int askedCutWidth = 0, askedCutHeight = 0;
        float askedCutUv[4] = {0, 0, 0, 0};
        long askedCutFrame = -1;
    };

    SdlRenderBackend() = default;
    static Tiles Classify(const PixelImage& image);
    Cached* Upload(const Texture& texture);
    SDL_Texture* MakeTexture(const PixelImage& image);
    SDL_Texture* MakeTexture(const Color32* pixels, int width, int height);
    // Makes the copy of an image sorted into tiles, keeping only the rows it must.
    SDL_Texture* MakeTiledCopy(const PixelImage& image, Tiles& tiles);
    // Draws an upright quad of one tint that shows the whole picture, through its fitted copy; false
    // when the quad is not one or its size has not held.
    bool DrawFitted(const Texture& texture, Cached& cached, const Vertex2D (&q)[4]);
    // Draws a quad already cut to the target through the picture's cut copy; false when it has none
    // that fits and none is worth making yet.
    bool DrawCut(SDL_Texture* source, Cached& cached, const Vertex2D (&q)[4], int texelsX, int texelsY);
    // Copies the part `src` (x0, y0, x1, y1) of a fitted or cut copy, square by square: the copy's
    // pixel (x, y) lands at (originX + x * scaleX, originY + y * scaleY); a negative scale mirrors.
    void DrawTiled(SDL_Texture* copy, const Tiles& tiles, const int (&src)[4], float originX, float originY,
                   float scaleX, float scaleY, Color tint);
    // A fitted copy whose picture has let its pixels go, drawn at another size.
    bool DrawFittedScaled(Cached& cached, const Vertex2D (&q)[4]);
    void DropExpiredTextures();
    // Window mode: fits the viewport to the window's current size.
    void FitViewport();
    // Without vsync, waits out the rest of the frame's share of a 60 Hz display.
    void Pace();

    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    SDL_Surface* surface_ = nullptr;  // off-screen target
    SDL_Texture* target_ = nullptr;   // window mode at a fixed size: the virtual screen
    bool direct_ = false;             // window mode at the window's resolution
    bool vsync_ = false;
    bool software_ = false;            // SDL's software renderer, which scales by the pixel
    std::uint32_t textureFormat_ = 0;  // SDL_PIXELFORMAT_* of uploaded pictures
    int virtualWidth_ = 0, virtualHeight_ = 0;
    int width_ = 0, height_ = 0;
    int viewport_[4] = {0, 0, 0, 0};  // window mode: x, y, width, height in window pixels
    bool letterboxed_ = false;
    bool clipped_ = false;
    bool releaseUploaded_ = false;
    float clip_[4] = {0, 0, 0, 0};  // the clip in target pixels: x0, y0, x1, y1
    std::uint64_t nextPresent_ = 0;
    std::unordered_map<std::uint64_t, Cached> textures_;
    long frame_ = 0;
};

}  // namespace engine

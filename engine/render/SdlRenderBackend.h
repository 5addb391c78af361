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
    static std::unique_ptr<SdlRenderBackend> ForWindowAtSize(SDL_Renderer* windowRenderer, int width, int height,
                                                             std::string& error);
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
    // For a back end that lives as long as the pictures it draws (the window's): releasable textures
    // give up their pixels once uploaded, so each picture is kept once. Off by default.
    void SetReleaseUploadedPixels(bool release) { releaseUploaded_ = release; }

private:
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
    };

    SdlRenderBackend() = default;
    Cached* Upload(const Texture& texture);
    SDL_Texture* MakeTexture(const PixelImage& image);
    // Draws an upright quad of one tint that shows the whole picture, through its fitted copy; false
    // when the quad is not one or its size has not held.
    bool DrawFitted(const Texture& texture, Cached& cached, const Vertex2D (&q)[4]);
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
    bool software_ = false;  // SDL's software renderer, which scales by the pixel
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

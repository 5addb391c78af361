#pragma once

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
    // Draws the frame into a width x height texture, then shows it letterboxed in the window.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Renderer* windowRenderer, int width, int height,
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

private:
    SdlRenderBackend() = default;
    SDL_Texture* Upload(const Texture& texture);
    void DropExpiredTextures();

    struct Cached {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    SDL_Surface* surface_ = nullptr;  // off-screen target
    SDL_Texture* target_ = nullptr;   // window mode: the virtual screen
    int width_ = 0, height_ = 0;
    std::unordered_map<std::uint64_t, Cached> textures_;
    long frame_ = 0;
};

}  // namespace engine

#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Renderer* windowRenderer, int width,
                                                              int height, std::string& error) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->renderer_ = windowRenderer;
    b->width_ = width;
    b->height_ = height;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    b->target_ =
        SDL_CreateTexture(windowRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!b->target_) {
        error = std::string("cannot create the screen texture (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RenderSetLogicalSize(windowRenderer, width, height);
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height, std::string& error) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->width_ = width;
    b->height_ = height;
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->surface_) {
        error = std::string("cannot create an off-screen surface (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        error = std::string("cannot create the software renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    b->ownsRenderer_ = true;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    if (target_) SDL_DestroyTexture(target_);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string SdlRenderBackend::driverName() const {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return "none";
}

void SdlRenderBackend::BeginFrame() {
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) return it->second.texture;
    const PixelImage& img = texture.image();
    if (img.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width(), img.height());
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.data(), img.pitch());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Textures made outside a shared_ptr have no owner to watch; a sweep drops them and the next draw uploads again.
    textures_[texture.id()] = {texture.weak_from_this(), t};
    return t;
}

void SdlRenderBackend::DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], const DrawTag&) {
    SDL_Texture* t = texture ? Upload(*texture) : nullptr;
    if (texture && !t) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].position.x, corners[i].position.y};
        v[i].tex_coord = {corners[i].uv.x, corners[i].uv.y};
        const Color& c = corners[i].color;
        v[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, INDICES, 6);
}

void SdlRenderBackend::SetClip(const float* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip[0])), static_cast<int>(std::floor(clip[1])),
               static_cast<int>(std::ceil(clip[2])), static_cast<int>(std::ceil(clip[3]))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // Black bars outside the virtual screen.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    if (++frame_ % 120 == 0) DropExpiredTextures();
}

void SdlRenderBackend::DropExpiredTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderBackend::ReadPixels(PixelImage& out, std::string& error) {
    out = PixelImage(width_, height_);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        SDL_LockSurface(surface_);
        for (int y = 0; y < height_; ++y)
            std::memcpy(reinterpret_cast<std::uint8_t*>(out.data()) + y * out.pitch(),
                        static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch, out.pitch());
        SDL_UnlockSurface(surface_);
    } else {
        SDL_SetRenderTarget(renderer_, target_);
        int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch());
        SDL_SetRenderTarget(renderer_, nullptr);
        if (rc != 0) {
            error = std::string("cannot read the frame back (") + SDL_GetError() + ")";
            return false;
        }
    }
    // Frames are opaque; the alpha left by blending is not part of the picture.
    for (int i = 0; i < width_ * height_; ++i) out.data()[i].a = 255;
    return true;
}

}  // namespace engine

#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

bool SavePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "nothing to save";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.data()), image.width(), image.height(),
                                           32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = "cannot write " + path + " (" + IMG_GetError() + ")";
        return false;
    }
    return true;
}

bool LoadPng(const std::string& path, PixelImage& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + " (" + IMG_GetError() + ")";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out = PixelImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(reinterpret_cast<std::uint8_t*>(out.data()) + y * out.pitch(),
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine

#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// What went wrong inside libpng, for the one line the caller reports; libpng itself prints nothing.
struct PngWriteState {
    FILE* file = nullptr;
    int writeError = 0;
    std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
    if (state->message.empty()) state->message = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void WritePngData(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, state->file) != length) {
        state->writeError = errno;
        png_error(png, "write failed");
    }
}

void FlushPngData(png_structp png) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    if (std::fflush(state->file) != 0) {
        state->writeError = errno;
        png_error(png, "write failed");
    }
}

// A failed picture leaves no half-written file behind; a device or pipe named as the file stays.
void RemoveIfRegular(const std::string& path, bool regular) {
    if (regular) std::remove(path.c_str());
}

}  // namespace

bool SavePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "nothing to save";
        return false;
    }
    bool opaque = true;
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.width()) * image.height(); i < n && opaque;
         ++i)
        opaque = image.data()[i].a == 255;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(
            const_cast<Color32*>(image.data() + static_cast<std::size_t>(y) * image.width()));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat status {};
    // Volatile: read again after libpng jumps back, where an optimised register copy may be stale.
    const volatile bool regular = ::fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
    // Not a local of this frame: libpng's handlers change it between the setjmp and the jump back.
    static thread_local PngWriteState state;
    state = PngWriteState{file, 0, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a failure by jumping back here; only C objects live past this point.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        RemoveIfRegular(path, regular);
        error = "cannot write " + path + " (" +
                (state.writeError    ? std::strerror(state.writeError)
                 : state.message.empty() ? std::string("PNG encoding failed")
                                         : "PNG encoding failed: " + state.message) +
                ")";
        return false;
    }
    png_set_write_fn(png, &state, WritePngData, FlushPngData);
    // A screenshot is written for a person or a test to look at once: fast compression beats small files.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Opaque pictures leave out the alpha byte of every pixel.
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last bytes reach the file only now; a full disk may show here first.
    const bool flushed = std::fflush(file) == 0;
    const int flushError = errno;
    if (std::fclose(file) != 0 || !flushed) {
        error = "cannot write " + path + " (" + std::strerror(flushed ? errno : flushError) + ")";
        RemoveIfRegular(path, regular);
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

#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "engine/render/PixelImage.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text rasterising with SDL2_ttf and a system font found through fontconfig. The environment
// variable ROLLICK_FONT names a font file to use instead.
class FontLibrary {
public:
    static constexpr const char* DEFAULT_PATTERN = "sans-serif:bold";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the font file for a fontconfig pattern; false with a clear message when there is none.
    static bool FindSystemFont(const std::string& pattern, std::string& path, std::string& error);

    // Starts SDL2_ttf and picks the font the first time; later calls repeat the first answer.
    bool Ready(std::string& error);
    const std::string& fontPath() const { return path_; }

    // Renders one line of UTF-8 text, pixelSize high, with an optional outline around it.
    bool RenderText(const std::string& text, int pixelSize, Color color, int outlinePixels,
                    Color outlineColor, PixelImage& out, std::string& error);

private:
    TTF_Font* Font(int pixelSize, int outline, std::string& error);

    bool tried_ = false, ready_ = false, ttfStarted_ = false;
    std::string path_, error_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace engine

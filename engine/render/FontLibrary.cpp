/*
 * Finds one font file and renders lines of text with it into images. RenderText first calls Ready,
 * which starts SDL2_ttf and settles the font path once, then takes opened fonts from a cache kept
 * by size and outline. The outline and the fill are rendered as separate surfaces and blended into
 * the output one over the other. Failures come back as false or null with a message in error.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

// Blends the surface over dst at an offset, clipping whatever falls outside; if the conversion
// fails, dst stays as it was.
void BlitSurface(SDL_Surface* src, PixelImage& dst, int ox, int oy) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width times 4.
        auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
            const std::uint8_t* p = row + x * 4;
            if (p[3] == 0) continue;
            dst.Blend(tx, ty, Color32{p[0], p[1], p[2], p[3]}.ToColor());
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

SDL_Color ToSdl(Color c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128. The alpha is fixed at 255, so c.a has no
    // effect on the text.
    auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

}  // namespace

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL2_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::FindSystemFont(const std::string& pattern, std::string& path, std::string& error) {
    if (const char* forced = std::getenv("ROLLICK_FONT"); forced && *forced) {
        // A file named by the variable is final: if it cannot be read the search fails, with no
        // fallback to fontconfig.
        if (std::ifstream(forced).good()) {
            path = forced;
            return true;
        }
        error = std::string("the font named by ROLLICK_FONT (") + forced + ") cannot be read";
        return false;
    }
    // A private configuration, released below, so the lookup leaves nothing behind.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not start, so no font can be found";
        return false;
    }
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    // Both substitutions have to run before FcFontMatch, as they fill in the aliases and defaults
    // it matches against.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to match, so it is copied before the pattern is destroyed.
            path = reinterpret_cast<const char*>(file);
            found = std::ifstream(path).good();
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    if (!found)
        error =
            "no font found through fontconfig for '" + pattern +
            "'; install a font package (for example fonts-dejavu-core) or set ROLLICK_FONT to a .ttf file";
    return found;
}

bool FontLibrary::Ready(std::string& error) {
    if (!tried_) {
        // Set before trying, so a failure is remembered too and later calls only repeat its
        // message.
        tried_ = true;
        // SDL2_ttf counts its users: every successful TTF_Init here is matched by one TTF_Quit.
        if (TTF_Init() != 0) {
            error_ = std::string("SDL2_ttf could not start (") + TTF_GetError() + ")";
        } else {
            // Kept apart from ready_, because TTF_Quit is still due when SDL2_ttf started but no
            // font was found.
            ttfStarted_ = true;
            ready_ = FindSystemFont(DEFAULT_PATTERN, path_, error_);
        }
    }
    if (!ready_) error = error_;
    return ready_;
}

// Needs path_, so Ready must have succeeded first. The library owns the returned font and closes
// it in its destructor; a failed open is not cached and is tried again next time.
TTF_Font* FontLibrary::Font(int pixelSize, int outline, std::string& error) {
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font) {
        error = "cannot open the font " + path_ + " (" + TTF_GetError() + ")";
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // The outline is a setting of the font itself, which is why it is part of the key and the rim
    // gets its own opened font.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

bool FontLibrary::RenderText(const std::string& text, int pixelSize, Color color, int outlinePixels,
                             Color outlineColor, PixelImage& out, std::string& error) {
    if (!Ready(error)) return false;
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* fill = Font(pixelSize, 0, error);
    if (!fill) return false;
    // SDL2_ttf gives no surface for text of zero width, so empty text is drawn as a space.
    const std::string shown = text.empty() ? " " : text;
    SDL_Surface* body = TTF_RenderUTF8_Blended(fill, shown.c_str(), ToSdl(color));
    if (!body) {
        error = std::string("cannot render text (") + TTF_GetError() + ")";
        return false;
    }
    int pad = outlinePixels > 0 ? outlinePixels : 0;
    // Room for the rim on every side: a 100 by 20 body with a 2-pixel outline makes a 104 by 24
    // image.
    out = PixelImage(body->w + 2 * pad, body->h + 2 * pad);
    if (pad > 0) {
        if (TTF_Font* rim = Font(pixelSize, pad, error)) {
            if (SDL_Surface* edge = TTF_RenderUTF8_Blended(rim, shown.c_str(), ToSdl(outlineColor))) {
                // The rim goes in first at the corner and the fill over it, shifted by pad to sit
                // in its middle. If the rim fails, the text is still drawn without it and the call
                // succeeds.
                BlitSurface(edge, out, 0, 0);
                SDL_FreeSurface(edge);
            }
        }
    }
    BlitSurface(body, out, pad, pad);
    SDL_FreeSurface(body);
    return true;
}

}  // namespace engine

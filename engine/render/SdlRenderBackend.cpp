#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Pictures smaller than this are cheap enough to scale at every frame.
constexpr int FIT_MIN_PIXELS = 256 * 256;
// Nor is a fitted copy made far bigger than the target, such as a sky stretched over the widest zoom.
constexpr int FIT_MAX_TARGETS = 4;
// Side of the squares a fitted copy is sorted into.
constexpr int TILE = 32;
constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL's software renderer claims vsync but presents at once.
bool WaitsForVsync(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

// The layout pictures are uploaded in: the window's own where it is one of the two byte orders our
// pixels come in. SDL's software renderer blends a picture into a target of its own layout with a
// vectorised loop, into any other one pixel at a time through a general conversion.
Uint32 TextureFormatFor(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)
        return SDL_PIXELFORMAT_ARGB8888;
    return SDL_PIXELFORMAT_RGBA32;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Renderer* windowRenderer, int virtualWidth,
                                                              int virtualHeight, std::string& error) {
    if (!windowRenderer || virtualWidth <= 0 || virtualHeight <= 0) {
        error = "no window renderer to draw with";
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->renderer_ = windowRenderer;
    b->direct_ = true;
    b->virtualWidth_ = virtualWidth;
    b->virtualHeight_ = virtualHeight;
    b->vsync_ = WaitsForVsync(windowRenderer);
    b->software_ = IsSoftware(windowRenderer);
    b->textureFormat_ = TextureFormatFor(windowRenderer);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The picture is placed by our own viewport, at the window's pixels, not scaled up from a
    // logical size.
    SDL_RenderSetLogicalSize(windowRenderer, 0, 0);
    b->FitViewport();
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindowAtSize(SDL_Renderer* windowRenderer, int width,
                                                                    int height, std::string& error) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->renderer_ = windowRenderer;
    b->width_ = width;
    b->height_ = height;
    b->vsync_ = WaitsForVsync(windowRenderer);
    b->software_ = IsSoftware(windowRenderer);
    b->textureFormat_ = TextureFormatFor(windowRenderer);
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
    b->software_ = true;
    b->textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, cached] : textures_) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        if (cached.fitted) SDL_DestroyTexture(cached.fitted);
        if (cached.cut) SDL_DestroyTexture(cached.cut);
    }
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

void SdlRenderBackend::FitViewport() {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
    const double scale =
        std::min(static_cast<double>(outW) / virtualWidth_, static_cast<double>(outH) / virtualHeight_);
    width_ = std::clamp(static_cast<int>(std::lround(virtualWidth_ * scale)), 1, outW);
    height_ = std::clamp(static_cast<int>(std::lround(virtualHeight_ * scale)), 1, outH);
    viewport_[0] = (outW - width_) / 2;
    viewport_[1] = (outH - height_) / 2;
    viewport_[2] = width_;
    viewport_[3] = height_;
    letterboxed_ = width_ != outW || height_ != outH;
}

void SdlRenderBackend::BeginFrame() {
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    if (direct_) {
        // Whoever set a logical size since (the window does at a fullscreen toggle) would have SDL
        // scale this back end's window pixels once more.
        int logicalW = 0, logicalH = 0;
        SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
        if (logicalW != 0 || logicalH != 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
        FitViewport();
        SDL_RenderSetViewport(renderer_, nullptr);
        if (letterboxed_) {
            // Black bars outside the virtual screen.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        const SDL_Rect viewport{viewport_[0], viewport_[1], viewport_[2], viewport_[3]};
        SDL_RenderSetViewport(renderer_, &viewport);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    if (!direct_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear would paint the bars too; a fill keeps to the viewport.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderBackend::MakeTexture(const PixelImage& img) {
    if (img.empty()) return nullptr;
    return MakeTexture(img.data(), img.width(), img.height());
}

SDL_Texture* SdlRenderBackend::MakeTexture(const Color32* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, nullptr, pixels, width * 4);
    } else {
        // Converted a band of rows at a time, so that a large picture needs no second whole copy.
        const int band = std::max(1, 65536 / width);
        std::vector<Uint32> converted(static_cast<std::size_t>(width) * std::min(band, height));
        for (int y = 0; y < height; y += band) {
            const int rows = std::min(band, height - y);
            SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32,
                              pixels + static_cast<std::size_t>(y) * width, width * 4, textureFormat_,
                              converted.data(), width * 4);
            const SDL_Rect part{0, y, width, rows};
            SDL_UpdateTexture(t, &part, converted.data(), width * 4);
        }
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SdlRenderBackend::Cached* SdlRenderBackend::Upload(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) return &it->second;
    const PixelImage& img = texture.image();
    SDL_Texture* t = MakeTexture(img);
    if (!t) return nullptr;
    bool opaque = true;
    for (std::size_t i = 0, n = static_cast<std::size_t>(img.width()) * img.height(); i < n && opaque; ++i)
        opaque = img.data()[i].a == 255;
    // Textures made outside a shared_ptr have no owner to watch; a sweep drops them and the next draw uploads
    // again.
    Cached& cached = textures_[texture.id()];
    cached = {};
    cached.owner = texture.weak_from_this();
    cached.texture = t;
    cached.opaque = opaque;
    // A large one keeps its pixels until it has a fitted copy, which is made from them.
    if (releaseUploaded_ && texture.releasable() &&
        (!software_ || img.width() * img.height() < FIT_MIN_PIXELS))
        texture.ReleasePixels();
    return &cached;
}

std::size_t SdlRenderBackend::fittedTextureCount() const {
    std::size_t n = 0;
    for (const auto& [id, cached] : textures_) n += (cached.fitted ? 1 : 0) + (cached.cut ? 1 : 0);
    return n;
}

std::size_t SdlRenderBackend::fittedPixelCount() const {
    std::size_t n = 0;
    for (const auto& [id, cached] : textures_) {
        if (cached.fitted) n += static_cast<std::size_t>(cached.fittedWidth) * cached.fittedTiles.keptHeight;
        if (cached.cut) n += static_cast<std::size_t>(cached.cutWidth) * cached.cutTiles.keptHeight;
    }
    return n;
}

namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// Cuts an upright quad of one tint down to the rectangle [x0, x1] x [y0, y1], moving its texture
// coordinates with it. SDL's software renderer scales a quad that sticks out of the target through a
// temporary picture of the quad's whole size, which for a layer far bigger than the screen costs
// hundreds of megabytes and most of the frame. False when nothing of the quad is left.
bool ClipUpright(Vertex2D (&q)[4], float x0, float y0, float x1, float y1, int texelsX, int texelsY) {
    const bool upright = Near(q[0].position.y, q[1].position.y) && Near(q[2].position.y, q[3].position.y) &&
                         Near(q[0].position.x, q[3].position.x) && Near(q[1].position.x, q[2].position.x) &&
                         Near(q[0].uv.x, q[3].uv.x) && Near(q[1].uv.x, q[2].uv.x) &&
                         Near(q[0].uv.y, q[1].uv.y) && Near(q[2].uv.y, q[3].uv.y);
    const bool oneTint = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
    if (!upright || !oneTint) return true;
    const float left = std::min(q[0].position.x, q[1].position.x),
                right = std::max(q[0].position.x, q[1].position.x);
    const float top = std::min(q[0].position.y, q[3].position.y),
                bottom = std::max(q[0].position.y, q[3].position.y);
    if (right <= x0 || left >= x1 || bottom <= y0 || top >= y1) return false;
    if (left >= x0 && right <= x1 && top >= y0 && bottom <= y1) return true;
    const float xa = q[0].position.x, xb = q[1].position.x, ua = q[0].uv.x, ub = q[1].uv.x;
    const float ya = q[0].position.y, yb = q[3].position.y, va = q[0].uv.y, vb = q[3].uv.y;
    auto cutX = [&](float x) { return std::clamp(x, x0, x1); };
    auto cutY = [&](float y) { return std::clamp(y, y0, y1); };
    auto uAt = [&](float x) { return xb == xa ? ua : ua + (x - xa) / (xb - xa) * (ub - ua); };
    auto vAt = [&](float y) { return yb == ya ? va : va + (y - ya) / (yb - ya) * (vb - va); };
    const float nxa = cutX(xa), nxb = cutX(xb), nya = cutY(ya), nyb = cutY(yb);
    float nua = uAt(nxa), nub = uAt(nxb), nva = vAt(nya), nvb = vAt(nyb);
    // SDL copies whole source pixels: a cut that leaves less than one would show nothing of it, so
    // at least the one pixel under the cut's middle is kept.
    auto keepOneTexel = [](float& a, float& b, int texels) {
        if (texels <= 0 || std::fabs(b - a) * static_cast<float>(texels) >= 1.01f) return;
        const float span = std::min(1.0f, 1.01f / static_cast<float>(texels));
        const float lo = std::clamp((a + b - span) / 2, 0.0f, 1.0f - span);
        if (b < a) {
            a = lo + span;
            b = lo;
        } else {
            a = lo;
            b = lo + span;
        }
    };
    keepOneTexel(nua, nub, texelsX);
    keepOneTexel(nva, nvb, texelsY);
    q[0].position = {nxa, nya};
    q[1].position = {nxb, nya};
    q[2].position = {nxb, nyb};
    q[3].position = {nxa, nyb};
    q[0].uv = {nua, nva};
    q[1].uv = {nub, nva};
    q[2].uv = {nub, nvb};
    q[3].uv = {nua, nvb};
    return true;
}

// The picture resampled to width x height (bilinear, pixel centres on pixel centres), mirrored as asked.
PixelImage Resampled(const PixelImage& source, int width, int height, bool flipX, bool flipY) {
    PixelImage out(width, height);
    const int sw = source.width(), sh = source.height();
    const float sx = static_cast<float>(sw) / static_cast<float>(width);
    const float sy = static_cast<float>(sh) / static_cast<float>(height);
    std::vector<int> x0(width), x1(width);
    std::vector<float> fx(width);
    for (int x = 0; x < width; ++x) {
        const float at = std::clamp((static_cast<float>(flipX ? width - 1 - x : x) + 0.5f) * sx - 0.5f, 0.0f,
                                    static_cast<float>(sw - 1));
        x0[x] = static_cast<int>(at);
        x1[x] = std::min(x0[x] + 1, sw - 1);
        fx[x] = at - static_cast<float>(x0[x]);
    }
    for (int y = 0; y < height; ++y) {
        const float at = std::clamp((static_cast<float>(flipY ? height - 1 - y : y) + 0.5f) * sy - 0.5f, 0.0f,
                                    static_cast<float>(sh - 1));
        const int y0 = static_cast<int>(at), y1 = std::min(y0 + 1, sh - 1);
        const float fy = at - static_cast<float>(y0);
        const Color32* top = source.data() + static_cast<std::size_t>(y0) * sw;
        const Color32* bottom = source.data() + static_cast<std::size_t>(y1) * sw;
        Color32* row = out.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const Color32 p[4] = {top[x0[x]], top[x1[x]], bottom[x0[x]], bottom[x1[x]]};
            const float wx = fx[x];
            const float w[4] = {(1 - wx) * (1 - fy), wx * (1 - fy), (1 - wx) * fy, wx * fy};
            // Colours weighted by their alpha, so the see-through pixels around a shape (black with no
            // alpha) do not darken its edge.
            float alpha = 0, r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const float weight = w[i] * p[i].a;
                alpha += weight;
                r += weight * p[i].r;
                g += weight * p[i].g;
                b += weight * p[i].b;
            }
            if (alpha <= 0) {
                row[x] = {0, 0, 0, 0};
                continue;
            }
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            };
            row[x] = {byte(r / alpha), byte(g / alpha), byte(b / alpha), byte(alpha)};
        }
    }
    return out;
}

}  // namespace

bool SdlRenderBackend::DrawFitted(const Texture& texture, Cached& c, const Vertex2D (&q)[4]) {
    // A GPU (or a rasteriser standing in for one) scales as it samples; only the software renderer
    // pays for scaling by the pixel.
    if (!software_ || texture.width() * texture.height() < FIT_MIN_PIXELS) return false;
    const bool upright = Near(q[0].position.y, q[1].position.y) && Near(q[2].position.y, q[3].position.y) &&
                         Near(q[0].position.x, q[3].position.x) && Near(q[1].position.x, q[2].position.x) &&
                         Near(q[0].uv.x, q[3].uv.x) && Near(q[1].uv.x, q[2].uv.x) &&
                         Near(q[0].uv.y, q[1].uv.y) && Near(q[2].uv.y, q[3].uv.y);
    if (!upright || !(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color))
        return false;
    const float xa = q[0].position.x, xb = q[1].position.x, ya = q[0].position.y, yb = q[3].position.y;
    const float uLeft = xa < xb ? q[0].uv.x : q[1].uv.x, uRight = xa < xb ? q[1].uv.x : q[0].uv.x;
    const float vTop = ya < yb ? q[0].uv.y : q[3].uv.y, vBottom = ya < yb ? q[3].uv.y : q[0].uv.y;
    auto whole = [](float lo, float hi) {
        return (Near(lo, 0) && Near(hi, 1)) || (Near(lo, 1) && Near(hi, 0));
    };
    if (!whole(uLeft, uRight) || !whole(vTop, vBottom)) return false;
    const bool flipX = uLeft > uRight, flipY = vTop > vBottom;
    int w = static_cast<int>(std::lround(std::fabs(xb - xa))),
        h = static_cast<int>(std::lround(std::fabs(yb - ya)));
    if (w <= 0 || h <= 0) return false;
    if (w == texture.width() && h == texture.height() && !flipX && !flipY) return false;
    if (static_cast<double>(w) * h > static_cast<double>(FIT_MAX_TARGETS) * width_ * height_) return false;
    const bool fits = c.fitted && std::abs(w - c.fittedWidth) <= 1 && std::abs(h - c.fittedHeight) <= 1 &&
                      flipX == c.fittedFlipX && flipY == c.fittedFlipY;
    if (fits) {
        w = c.fittedWidth;
        h = c.fittedHeight;
    } else {
        // No new copy can be made of a picture whose pixels are gone.
        if (!texture.hasPixels()) return c.fitted && DrawFittedScaled(c, q);
        // Only a size that has held since an earlier frame is worth a copy: during a zoom it changes
        // at every frame, and the picture is scaled as it is drawn until it settles.
        const bool asked =
            w == c.askedWidth && h == c.askedHeight && flipX == c.askedFlipX && flipY == c.askedFlipY;
        if (!asked) {
            c.askedWidth = w;
            c.askedHeight = h;
            c.askedFlipX = flipX;
            c.askedFlipY = flipY;
            c.askedFrame = frame_;
            return false;
        }
        if (c.askedFrame == frame_) return false;
        // One copy of the picture is enough; the original size is uploaded again if it is drawn again.
        // It goes first, and the old copy with it, so that no more than one is held while the new
        // one is made.
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        c.blending = true;
        if (c.fitted) SDL_DestroyTexture(c.fitted);
        c.fitted = nullptr;
        Tiles tiles;
        SDL_Texture* fitted = MakeTiledCopy(Resampled(texture.image(), w, h, flipX, flipY), tiles);
        if (!fitted) return false;
        c.fittedTiles = std::move(tiles);
        c.fitted = fitted;
        c.fittedWidth = w;
        c.fittedHeight = h;
        c.fittedFlipX = flipX;
        c.fittedFlipY = flipY;
        if (releaseUploaded_ && texture.releasable()) texture.ReleasePixels();
    }
    const int left = static_cast<int>(std::lround(std::min(xa, xb))),
              top = static_cast<int>(std::lround(std::min(ya, yb)));
    const int cx0 = clipped_ ? static_cast<int>(clip_[0]) : 0,
              cy0 = clipped_ ? static_cast<int>(clip_[1]) : 0;
    const int cx1 = clipped_ ? static_cast<int>(clip_[2]) : width_,
              cy1 = clipped_ ? static_cast<int>(clip_[3]) : height_;
    const int x0 = std::max(left, cx0), y0 = std::max(top, cy0);
    const int x1 = std::min(left + w, cx1), y1 = std::min(top + h, cy1);
    if (x1 <= x0 || y1 <= y0) return true;
    DrawTiled(c.fitted, c.fittedTiles, {x0 - left, y0 - top, x1 - left, y1 - top}, static_cast<float>(left),
              static_cast<float>(top), 1, 1, q[0].color);
    return true;
}

bool SdlRenderBackend::DrawFittedScaled(Cached& c, const Vertex2D (&q)[4]) {
    // Where the picture's left and right edges (u 0 and 1) land, and so each column of the copy.
    const float xa = q[0].position.x, xb = q[1].position.x, ua = q[0].uv.x, ub = q[1].uv.x;
    const float ya = q[0].position.y, yb = q[3].position.y, va = q[0].uv.y, vb = q[3].uv.y;
    if (Near(ua, ub) || Near(va, vb)) return true;
    auto atU = [&](float u) { return xa + (u - ua) / (ub - ua) * (xb - xa); };
    auto atV = [&](float v) { return ya + (v - va) / (vb - va) * (yb - ya); };
    const float fw = static_cast<float>(c.fittedWidth), fh = static_cast<float>(c.fittedHeight);
    const float ox = atU(c.fittedFlipX ? 1.0f : 0.0f), oy = atV(c.fittedFlipY ? 1.0f : 0.0f);
    const float sx = (atU(c.fittedFlipX ? 0.0f : 1.0f) - ox) / fw,
                sy = (atV(c.fittedFlipY ? 0.0f : 1.0f) - oy) / fh;
    // Only the columns and rows that land inside the clip.
    const float cx0 = clipped_ ? clip_[0] : 0.0f, cy0 = clipped_ ? clip_[1] : 0.0f;
    const float cx1 = clipped_ ? clip_[2] : static_cast<float>(width_);
    const float cy1 = clipped_ ? clip_[3] : static_cast<float>(height_);
    const float fromX = (cx0 - ox) / sx, toX = (cx1 - ox) / sx, fromY = (cy0 - oy) / sy,
                toY = (cy1 - oy) / sy;
    const int src[4] = {std::clamp(static_cast<int>(std::floor(std::min(fromX, toX))), 0, c.fittedWidth),
                        std::clamp(static_cast<int>(std::floor(std::min(fromY, toY))), 0, c.fittedHeight),
                        std::clamp(static_cast<int>(std::ceil(std::max(fromX, toX))), 0, c.fittedWidth),
                        std::clamp(static_cast<int>(std::ceil(std::max(fromY, toY))), 0, c.fittedHeight)};
    if (src[2] > src[0] && src[3] > src[1])
        DrawTiled(c.fitted, c.fittedTiles, src, ox, oy, sx, sy, q[0].color);
    return true;
}

SDL_Texture* SdlRenderBackend::MakeTiledCopy(const PixelImage& image, Tiles& tiles) {
    tiles = Classify(image);
    int first = tiles.rows, last = -1;
    for (int ty = 0; ty < tiles.rows; ++ty)
        for (int tx = 0; tx < tiles.columns; ++tx) {
            const TileKind kind = tiles.kinds[static_cast<std::size_t>(ty) * tiles.columns + tx];
            if (kind == TileKind::Opaque || kind == TileKind::Mixed) {
                first = std::min(first, ty);
                last = std::max(last, ty);
            }
        }
    // Nothing to copy at all still gets a row, so that there is a copy.
    if (last < 0) first = last = 0;
    tiles.keptTop = first * TILE;
    tiles.keptHeight = std::min(image.height(), (last + 1) * TILE) - tiles.keptTop;
    return MakeTexture(image.data() + static_cast<std::size_t>(tiles.keptTop) * image.width(), image.width(),
                       tiles.keptHeight);
}

SdlRenderBackend::Tiles SdlRenderBackend::Classify(const PixelImage& image) {
    Tiles tiles;
    tiles.columns = (image.width() + TILE - 1) / TILE;
    tiles.rows = (image.height() + TILE - 1) / TILE;
    tiles.kinds.assign(static_cast<std::size_t>(tiles.columns) * tiles.rows, TileKind::Clear);
    tiles.solid.assign(tiles.kinds.size(), 0);
    for (int ty = 0; ty < tiles.rows; ++ty)
        for (int tx = 0; tx < tiles.columns; ++tx) {
            const Color32 first = image.At(tx * TILE, ty * TILE);
            bool clear = true, opaque = true, same = true;
            for (int y = ty * TILE; y < std::min(image.height(), (ty + 1) * TILE); ++y) {
                const Color32* row = image.data() + static_cast<std::size_t>(y) * image.width();
                for (int x = tx * TILE; x < std::min(image.width(), (tx + 1) * TILE); ++x) {
                    clear = clear && row[x].a == 0;
                    opaque = opaque && row[x].a == 255;
                    same = same && row[x] == first;
                }
            }
            const std::size_t i = static_cast<std::size_t>(ty) * tiles.columns + tx;
            tiles.kinds[i] = clear     ? TileKind::Clear
                             : !opaque ? TileKind::Mixed
                             : same    ? TileKind::Solid
                                       : TileKind::Opaque;
            tiles.solid[i] = static_cast<std::uint32_t>(first.r) | static_cast<std::uint32_t>(first.g) << 8 |
                             static_cast<std::uint32_t>(first.b) << 16;
            tiles.plain =
                tiles.plain && (tiles.kinds[i] == TileKind::Opaque || tiles.kinds[i] == TileKind::Mixed);
            tiles.opaque =
                tiles.opaque && (tiles.kinds[i] == TileKind::Opaque || tiles.kinds[i] == TileKind::Solid);
        }
    return tiles;
}

void SdlRenderBackend::DrawTiled(SDL_Texture* copy, const Tiles& tiles, const int (&src)[4], float originX,
                                 float originY, float scaleX, float scaleY, Color tint) {
    const Uint8 r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    SDL_SetTextureColorMod(copy, r, g, b);
    SDL_SetTextureAlphaMod(copy, a);
    const bool unscaled = scaleX == 1 && scaleY == 1;
    const int flip = (scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    // Neighbouring parts round their shared edge alike, so no seam opens between them.
    auto target = [&](int x0, int y0, int x1, int y1) {
        const int xa = static_cast<int>(std::lround(originX + static_cast<float>(x0) * scaleX));
        const int xb = static_cast<int>(std::lround(originX + static_cast<float>(x1) * scaleX));
        const int ya = static_cast<int>(std::lround(originY + static_cast<float>(y0) * scaleY));
        const int yb = static_cast<int>(std::lround(originY + static_cast<float>(y1) * scaleY));
        return SDL_Rect{std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa), std::abs(yb - ya)};
    };
    auto copyPart = [&](int x0, int y0, int x1, int y1, bool blend) {
        const SDL_Rect from{x0, y0 - tiles.keptTop, x1 - x0, y1 - y0};
        const SDL_Rect to = target(x0, y0, x1, y1);
        if (to.w <= 0 || to.h <= 0) return;
        SDL_SetTextureBlendMode(copy, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (unscaled)
            SDL_RenderCopy(renderer_, copy, &from, &to);
        else
            SDL_RenderCopyEx(renderer_, copy, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    if (!tiles.rowColours.empty()) {
        // Runs of rows of one colour become one fill each.
        for (int y = src[1]; y < src[3];) {
            const std::uint32_t colour = tiles.rowColours[static_cast<std::size_t>(y)];
            int end = y + 1;
            while (end < src[3] && tiles.rowColours[static_cast<std::size_t>(end)] == colour) ++end;
            auto mod = [](std::uint32_t channel, Uint8 by) {
                return static_cast<Uint8>((channel & 255) * by / 255);
            };
            const Uint8 alpha = mod(colour >> 24, a);
            if (alpha > 0) {
                SDL_SetRenderDrawColor(renderer_, mod(colour, r), mod(colour >> 8, g), mod(colour >> 16, b),
                                       alpha);
                SDL_SetRenderDrawBlendMode(renderer_, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                const SDL_Rect to = target(src[0], y, src[2], end);
                SDL_RenderFillRect(renderer_, &to);
            }
            y = end;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (tiles.plain) {
        copyPart(src[0], src[1], src[2], src[3], !tiles.opaque || a < 255);
        return;
    }
    // Runs of squares of one kind along each row of squares become one copy or fill each.
    const int lastColumn = (src[2] - 1) / TILE;
    for (int ty = src[1] / TILE; ty <= (src[3] - 1) / TILE; ++ty) {
        const int y0 = std::max(src[1], ty * TILE), y1 = std::min(src[3], (ty + 1) * TILE);
        const TileKind* kinds = tiles.kinds.data() + static_cast<std::size_t>(ty) * tiles.columns;
        const std::uint32_t* solid = tiles.solid.data() + static_cast<std::size_t>(ty) * tiles.columns;
        for (int tx = src[0] / TILE; tx <= lastColumn;) {
            const TileKind kind = kinds[tx];
            int end = tx + 1;
            while (end <= lastColumn && kinds[end] == kind &&
                   (kind != TileKind::Solid || solid[end] == solid[tx]))
                ++end;
            const int x0 = std::max(src[0], tx * TILE), x1 = std::min(src[2], end * TILE);
            if (kind == TileKind::Solid) {
                const std::uint32_t c = solid[tx];
                auto mod = [](std::uint32_t channel, Uint8 by) {
                    return static_cast<Uint8>((channel & 255) * by / 255);
                };
                SDL_SetRenderDrawColor(renderer_, mod(c, r), mod(c >> 8, g), mod(c >> 16, b), a);
                SDL_SetRenderDrawBlendMode(renderer_, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                const SDL_Rect to = target(x0, y0, x1, y1);
                SDL_RenderFillRect(renderer_, &to);
            } else if (kind != TileKind::Clear) {
                copyPart(x0, y0, x1, y1, kind == TileKind::Mixed || a < 255);
            }
            tx = end;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderBackend::DrawCut(SDL_Texture* source, Cached& c, const Vertex2D (&q)[4], int texelsX,
                               int texelsY) {
    if (!software_) return false;
    const bool upright = Near(q[0].position.y, q[1].position.y) && Near(q[2].position.y, q[3].position.y) &&
                         Near(q[0].position.x, q[3].position.x) && Near(q[1].position.x, q[2].position.x) &&
                         Near(q[0].uv.x, q[3].uv.x) && Near(q[1].uv.x, q[2].uv.x) &&
                         Near(q[0].uv.y, q[1].uv.y) && Near(q[2].uv.y, q[3].uv.y);
    if (!upright || !(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color))
        return false;
    const float xa = std::min(q[0].position.x, q[2].position.x),
                xb = std::max(q[0].position.x, q[2].position.x);
    const float ya = std::min(q[0].position.y, q[2].position.y),
                yb = std::max(q[0].position.y, q[2].position.y);
    const int left = static_cast<int>(std::floor(xa)), top = static_cast<int>(std::floor(ya));
    const int w = static_cast<int>(std::ceil(xb)) - left, h = static_cast<int>(std::ceil(yb)) - top;
    // Only a picture stretched far over many pixels is worth it: a few texels each cover many pixels.
    const float texels = std::fabs(q[2].uv.x - q[0].uv.x) * static_cast<float>(texelsX) *
                         std::fabs(q[2].uv.y - q[0].uv.y) * static_cast<float>(texelsY);
    if (w <= 0 || h <= 0 || w * h < FIT_MIN_PIXELS || static_cast<float>(w) * h < FIT_MAX_TARGETS * texels)
        return false;
    const float uv[4] = {q[0].uv.x, q[0].uv.y, q[2].uv.x, q[2].uv.y};
    auto same = [&](const float(&other)[4]) {
        // A fiftieth of a texel is below anything a pixel can show.
        return std::fabs(uv[0] - other[0]) * texelsX < 0.02f &&
               std::fabs(uv[2] - other[2]) * texelsX < 0.02f &&
               std::fabs(uv[1] - other[1]) * texelsY < 0.02f && std::fabs(uv[3] - other[3]) * texelsY < 0.02f;
    };
    if (!(c.cut && w == c.cutWidth && h == c.cutHeight && same(c.cutUv))) {
        // As for fitted copies, only a cut that has held since an earlier frame.
        if (!(w == c.askedCutWidth && h == c.askedCutHeight && same(c.askedCutUv))) {
            c.askedCutWidth = w;
            c.askedCutHeight = h;
            std::copy(uv, uv + 4, c.askedCutUv);
            c.askedCutFrame = frame_;
            return false;
        }
        if (c.askedCutFrame == frame_) return false;
        SDL_Texture* cut = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!cut) return false;
        // SDL draws the cut once, as it would have at every frame, into a see-through picture of its own.
        if (SDL_SetRenderTarget(renderer_, cut) != 0) {
            SDL_DestroyTexture(cut);
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].position = {q[i].position.x - static_cast<float>(left),
                             q[i].position.y - static_cast<float>(top)};
            v[i].tex_coord = {q[i].uv.x, q[i].uv.y};
            v[i].color = {255, 255, 255, 255};
        }
        SDL_RenderGeometry(renderer_, source, v, 4, INDICES, 6);
        PixelImage drawn(w, h);
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, drawn.data(),
                                               drawn.pitch()) == 0;
        SDL_SetRenderTarget(renderer_, target_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(source, c.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (clipped_) {
            const SDL_Rect clip{static_cast<int>(clip_[0]), static_cast<int>(clip_[1]),
                                static_cast<int>(clip_[2] - clip_[0]), static_cast<int>(clip_[3] - clip_[1])};
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        if (!read) {
            SDL_DestroyTexture(cut);
            return false;
        }
        if (c.cut) SDL_DestroyTexture(c.cut);
        c.cut = cut;
        c.cutWidth = w;
        c.cutHeight = h;
        std::copy(uv, uv + 4, c.cutUv);
        c.cutTiles = Classify(drawn);
        c.cutTiles.keptHeight = h;
        c.cutTiles.rowColours.resize(static_cast<std::size_t>(h));
        for (int y = 0; y < h && !c.cutTiles.rowColours.empty(); ++y) {
            const Color32* row = drawn.data() + static_cast<std::size_t>(y) * w;
            if (!std::all_of(row, row + w, [&](Color32 p) { return p == row[0]; })) {
                c.cutTiles.rowColours.clear();
                break;
            }
            c.cutTiles.rowColours[static_cast<std::size_t>(y)] =
                static_cast<std::uint32_t>(row[0].r) | static_cast<std::uint32_t>(row[0].g) << 8 |
                static_cast<std::uint32_t>(row[0].b) << 16 | static_cast<std::uint32_t>(row[0].a) << 24;
        }
        if (!c.cutTiles.rowColours.empty()) {
            // One pixel stands for the copy; the rows are filled.
            SDL_DestroyTexture(c.cut);
            c.cut = MakeTexture(drawn.data(), 1, 1);
            c.cutTiles.keptHeight = 0;
        }
    }
    const int cx0 = clipped_ ? static_cast<int>(clip_[0]) : 0,
              cy0 = clipped_ ? static_cast<int>(clip_[1]) : 0;
    const int cx1 = clipped_ ? static_cast<int>(clip_[2]) : width_,
              cy1 = clipped_ ? static_cast<int>(clip_[3]) : height_;
    const int x0 = std::max(left, cx0), y0 = std::max(top, cy0);
    const int x1 = std::min(left + w, cx1), y1 = std::min(top + h, cy1);
    if (x1 > x0 && y1 > y0)
        DrawTiled(c.cut, c.cutTiles, {x0 - left, y0 - top, x1 - left, y1 - top}, static_cast<float>(left),
                  static_cast<float>(top), 1, 1, q[0].color);
    return true;
}

void SdlRenderBackend::DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], const DrawTag&) {
    // Wholly see-through (a touch catcher): blending it would cost a pass over its pixels for nothing.
    if (Byte(corners[0].color.a) == 0 && Byte(corners[1].color.a) == 0 && Byte(corners[2].color.a) == 0 &&
        Byte(corners[3].color.a) == 0)
        return;
    Cached* cached = texture ? Upload(*texture) : nullptr;
    if (texture && !cached) return;
    Vertex2D q[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (cached && DrawFitted(*texture, *cached, q)) return;
    SDL_Texture* t = cached ? cached->texture : nullptr;
    if (cached && !t && texture->hasPixels()) {
        t = cached->texture = MakeTexture(texture->image());
        cached->blending = true;
    }
    const bool wholeCopy = cached && cached->fitted && cached->fittedTiles.keptTop == 0 &&
                           cached->fittedTiles.keptHeight == cached->fittedHeight;
    if (cached && !t && wholeCopy) {
        // The pixels are gone: the fitted copy is scaled instead, its mirroring undone.
        t = cached->fitted;
        for (Vertex2D& v : q) {
            if (cached->fittedFlipX) v.uv.x = 1 - v.uv.x;
            if (cached->fittedFlipY) v.uv.y = 1 - v.uv.y;
        }
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    if (cached && !t) return;
    const float x0 = clipped_ ? clip_[0] : 0.0f, y0 = clipped_ ? clip_[1] : 0.0f;
    const float x1 = clipped_ ? clip_[2] : static_cast<float>(width_);
    const float y1 = clipped_ ? clip_[3] : static_cast<float>(height_);
    if (!ClipUpright(q, x0, y0, x1, y1, texture ? texture->width() : 0, texture ? texture->height() : 0))
        return;
    if (cached && t == cached->texture && DrawCut(t, *cached, q, texture->width(), texture->height())) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {q[i].position.x, q[i].position.y};
        v[i].tex_coord = {q[i].uv.x, q[i].uv.y};
        const Color& c = q[i].color;
        v[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    if (cached && cached->opaque && t == cached->texture) {
        // A picture without a see-through pixel is copied rather than blended, unless it is faded.
        const bool blend =
            v[0].color.a < 255 || v[1].color.a < 255 || v[2].color.a < 255 || v[3].color.a < 255;
        if (blend != cached->blending) {
            SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            cached->blending = blend;
        }
    }
    // SDL's software renderer blends a filled triangle through a temporary picture of its bounds;
    // an opaque fill looks the same drawn straight in (the level intro's cover is such a ring).
    const bool opaqueFill = !t && software_ && v[0].color.a == 255 && v[1].color.a == 255 &&
                            v[2].color.a == 255 && v[3].color.a == 255;
    if (opaqueFill) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, t, v, 4, INDICES, 6);
    if (opaqueFill) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::SetClip(const float* clip) {
    if (!clip) {
        clipped_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip[0])), static_cast<int>(std::floor(clip[1])),
               static_cast<int>(std::ceil(clip[2])), static_cast<int>(std::ceil(clip[3]))};
    SDL_RenderSetClipRect(renderer_, &r);
    clipped_ = true;
    clip_[0] = static_cast<float>(std::max(0, r.x));
    clip_[1] = static_cast<float>(std::max(0, r.y));
    clip_[2] = static_cast<float>(std::min(width_, r.x + r.w));
    clip_[3] = static_cast<float>(std::min(height_, r.y + r.h));
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    if (target_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // Black bars outside the virtual screen.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        Pace();
    } else if (direct_) {
        SDL_RenderPresent(renderer_);
        Pace();
    } else {
        SDL_RenderFlush(renderer_);
    }
    // Every frame: pictures painted frame by frame (figures, effects) would otherwise pile up for
    // seconds after their caches let them go.
    ++frame_;
    DropExpiredTextures();
}

void SdlRenderBackend::Pace() {
    if (vsync_) return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / 60;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextPresent_ == 0 || now > nextPresent_ + period) {
        // First frame, or far behind: start counting from here rather than rushing to catch up.
        nextPresent_ = now + period;
        return;
    }
    if (now < nextPresent_) SDL_Delay(static_cast<Uint32>((nextPresent_ - now) * 1000 / frequency));
    nextPresent_ += period;
}

void SdlRenderBackend::DropExpiredTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.fitted) SDL_DestroyTexture(it->second.fitted);
            if (it->second.cut) SDL_DestroyTexture(it->second.cut);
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
    } else if (direct_) {
        error = "the window back end draws straight into the window and keeps no picture";
        return false;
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

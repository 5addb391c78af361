/*
 * Turns a stored list of widget commands into quads for the render back end. DrawOverlay() walks
 * the list in order, so later commands land on top of earlier ones, and keeps a stack of clip
 * rectangles along the way. Images are found by sprite name and may go through a grey copy or a
 * radial fan; text is rasterised line by line at the target's resolution. Grey copies and rendered
 * lines are cached between frames, and the maps own those textures.
 */
#include "engine/render/UiRenderPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A screen's worth of different labels; past this the cache starts again rather than grow forever.
constexpr std::size_t MAX_CACHED_TEXTS = 512;

// Packs a colour into one integer with red in the top byte, for use in the text cache key.
// Channels are clamped first, so (1, 0.5, 0, 1) gives 0xFF8000FF.
std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

Vector2 Mix(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// The render system holds a reference to this object from here until the destructor takes it back,
// which is why it must outlive the painter.
UiRenderPainter::UiRenderPainter(RenderSystem& render, const SpriteLibrary& sprites)
    : render_(render), sprites_(sprites) {
    render_.AddOverlay(*this);
}

UiRenderPainter::~UiRenderPainter() { render_.RemoveOverlay(*this); }

void UiRenderPainter::DrawOverlay(DrawContext& screen) {
    std::vector<UiRect> clips;
    auto applyClip = [&] {
        if (clips.empty()) {
            screen.backend().SetClip(nullptr);
            return;
        }
        // Just the innermost rectangle goes to the back end; the outer ones stay on the stack so
        // that a pop can bring them back.
        const UiRect& r = clips.back();
        Vector2 a = screen.ToTarget({r.x, r.y});
        Vector2 b = screen.ToTarget({r.x + r.width, r.y + r.height});
        // The box is x, y, width and height in target pixels. A rectangle turned inside out
        // becomes an empty one instead of getting a negative size.
        float box[4] = {a.x, a.y, std::max(0.0f, b.x - a.x), std::max(0.0f, b.y - a.y)};
        screen.backend().SetClip(box);
    };
    for (const UiDrawCommand& c : list_.commands) {
        // The tag points at the name inside list_, so the list must not be replaced while it is
        // being drawn.
        screen.SetTag({&c.objectName, 0, 0});
        switch (c.kind) {
            case UiDrawKind::Rect: {
                const Color colors[4] = {c.color, c.color, c.color, c.color};
                screen.Quad(nullptr, c.corners, colors);
                break;
            }
            case UiDrawKind::Image:
                DrawImage(screen, c);
                break;
            case UiDrawKind::Text:
                DrawText(screen, c);
                break;
            case UiDrawKind::PushClip:
                clips.push_back(c.bounds);
                applyClip();
                break;
            case UiDrawKind::PopClip:
                // A pop without a push is ignored, since popping an empty vector is undefined.
                if (!clips.empty()) clips.pop_back();
                applyClip();
                break;
        }
    }
    // The clip is lifted even when the list leaves a push open, so it cannot cut what is drawn
    // after this overlay.
    screen.backend().SetClip(nullptr);
}

// Makes the grey copy of a texture once and keeps it under the source's address. The result
// belongs to greys_ and stays valid as long as its entry does.
const Texture* UiRenderPainter::GreyOf(const Sprite& sprite) {
    const Texture* source = sprite.texture().get();
    auto it = greys_.find(source);
    if (it != greys_.end()) return it->second.get();
    // This is a copy, so the coloured picture stays as it is. Asking for the pixels also paints a
    // texture that was waiting to be painted.
    PixelImage grey = source->image();
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            Color32 p = grey.At(x, y);
            // The weights add up to 1, so white stays 255, while pure green becomes 150. Alpha is
            // kept, so the outline of the picture does not change.
            auto l = static_cast<std::uint8_t>(std::lround(0.30 * p.r + 0.59 * p.g + 0.11 * p.b));
            grey.Set(x, y, {l, l, l, p.a});
        }
    auto texture = Texture::Create(std::move(grey), source->name() + "#grey");
    return (greys_[source] = std::move(texture)).get();
}

void UiRenderPainter::DrawImage(DrawContext& screen, const UiDrawCommand& c) {
    auto sprite = sprites_.Find(c.sprite);
    const Texture* texture = nullptr;
    if (sprite && sprite->texture()) texture = c.grey ? GreyOf(*sprite) : sprite->texture().get();
    if (!texture) {
        // An image whose sprite is unknown still shows as its colour, so a missing asset is visible.
        const Color colors[4] = {c.color, c.color, c.color, c.color};
        screen.Quad(nullptr, c.corners, colors);
        return;
    }
    // A full circle needs no wedges and goes out as one quad below. Other kinds of fill are drawn
    // with the corners and texture coordinates exactly as the command gives them.
    if (c.filled && c.fillMethod == ImageFillMethod::Radial360 && c.fillAmount < 1.0f) {
        DrawRadial(screen, c, texture);
        return;
    }
    const Color colors[4] = {c.color, c.color, c.color, c.color};
    screen.Quad(texture, c.corners, colors, c.uvMin, c.uvMax);
}

// A radial fill as a fan of thin wedges around the centre, each mapping its own part of the picture.
void UiRenderPainter::DrawRadial(DrawContext& screen, const UiDrawCommand& c, const Texture* texture) {
    // With 64 steps the corners of the square fall on wedge edges (steps 8, 24, 40 and 56), so a
    // full wedge does not cut a corner off. Another count should be a multiple of 8.
    const int steps = 64;
    float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
    // A point of the rectangle at `angle` (from the top, clockwise) on the edge of the square around the
    // centre, with its texture coordinate.
    auto at = [&](float angle, Vector2& uv) {
        float s = std::sin(angle), k = std::cos(angle);
        // Dividing by the larger part pushes the point from the circle out to the square: angle 0
        // gives the middle of the top edge (0.5, 0), an eighth of a turn gives the top right
        // corner (1, 0).
        float m = std::max(std::abs(s), std::abs(k));
        float u = 0.5f + 0.5f * s / m, v = 0.5f - 0.5f * k / m;
        // An anticlockwise fill is the mirror image. Position and texture coordinate both use the
        // mirrored u, so the picture itself is not flipped.
        if (!c.fillClockwise) u = 1.0f - u;
        uv = {c.uvMin.x + (c.uvMax.x - c.uvMin.x) * u, c.uvMin.y + (c.uvMax.y - c.uvMin.y) * v};
        Vector2 top = Mix(c.corners[0], c.corners[1], u), bottom = Mix(c.corners[3], c.corners[2], u);
        return Mix(top, bottom, v);
    };
    Vector2 centerUv;
    Vector2 center = Mix(Mix(c.corners[0], c.corners[1], 0.5f), Mix(c.corners[3], c.corners[2], 0.5f), 0.5f);
    centerUv = {(c.uvMin.x + c.uvMax.x) / 2, (c.uvMin.y + c.uvMax.y) / 2};
    // An amount of 0.3 draws 20 wedges: the one starting at 19/64 is cut short at exactly 0.3, and
    // 20/64 is already past it. An amount of 0 draws nothing.
    for (int i = 0; i < steps && static_cast<float>(i) / steps < amount; ++i) {
        float a0 = 2.0f * PI * static_cast<float>(i) / steps;
        float a1 = 2.0f * PI * std::min(static_cast<float>(i + 1) / steps, amount);
        Vector2 uv0, uv1;
        Vector2 p0 = at(a0, uv0), p1 = at(a1, uv1);
        // The fourth corner sits half way back to the centre, so the second triangle has no area (a
        // repeated corner trips the software renderer's rectangle shortcut).
        const Vector2 points[4] = {center, p0, p1, Mix(center, p1, 0.5f)};
        const Vector2 uvs[4] = {centerUv, uv0, uv1, Mix(centerUv, uv1, 0.5f)};
        Vertex2D v[4];
        // These quads go straight to the back end, so the points are converted to target pixels
        // and the tag is passed by hand here.
        for (int k = 0; k < 4; ++k) v[k] = {screen.ToTarget(points[k]), uvs[k], c.color};
        screen.backend().DrawQuad(texture, v, screen.tag());
    }
}

void UiRenderPainter::DrawText(DrawContext& screen, const UiDrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0) return;
    float scale = screen.pixelsPerUnit();
    // Glyphs are rasterised in target pixels and their sizes divided by the scale again when
    // placed: a size of 20 at scale 2 is rendered at 40 pixels and laid out as 20 units.
    int px = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
    int outline = c.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(c.outlineWidth * scale))) : 0;
    // Lines are rendered one by one; the block is placed as a whole by the alignment.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = c.text.find('\n', start);
        lines.push_back(c.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    std::vector<std::shared_ptr<Texture>> rendered;
    float blockHeight = 0, lineHeight = 0;
    for (const auto& line : lines) {
        Color solid{c.color.r, c.color.g, c.color.b, 1};
        // The text colour goes in without its alpha, so a fading label keeps its entry. The
        // outline colour counts as 0 when there is no outline, so it does not split equal
        // pictures.
        auto key = std::make_tuple(line, px, outline, std::uint64_t{Pack(solid)} << 32 | (outline ? Pack(c.outlineColor) : 0u));
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            // Clearing in the middle of a block is harmless to the lines before it, because
            // `rendered` shares ownership of their textures.
            if (texts_.size() >= MAX_CACHED_TEXTS) texts_.clear();
            PixelImage image;
            std::string error;
            if (line.empty() || !render_.fonts().RenderText(line, px, solid, outline, c.outlineColor, image, error)) {
                if (!error.empty()) Log::Warning("text '" + line + "': " + error);
                rendered.push_back(nullptr);
                // A line with no picture still takes up 1.2 times the font size. The placing loop
                // below must step by the same amount, or the block would drift from its alignment.
                blockHeight += px * 1.2f / scale;
                continue;
            }
            it = texts_.emplace(key, Texture::Create(std::move(image), "text")).first;
        }
        rendered.push_back(it->second);
        lineHeight = it->second->height() / scale;
        blockHeight += lineHeight;
    }
    const UiRect& box = c.bounds;
    // The alignment counts row by row, three to a row: value 5 is row 1, column 2, the middle
    // right. Reordering the enumeration would break this.
    int row = static_cast<int>(c.alignment) / 3, col = static_cast<int>(c.alignment) % 3;
    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.height - blockHeight) / 2 : box.height - blockHeight);
    // Colours are baked into the glyphs (so an outline keeps its own); the tint carries only the fade.
    Color tint{1, 1, 1, c.color.a};
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) {
            y += px * 1.2f / scale;
            continue;
        }
        float w = rendered[i]->width() / scale, h = rendered[i]->height() / scale;
        float x = box.x + (col == 0 ? 0 : col == 1 ? (box.width - w) / 2 : box.width - w);
        const Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        const Color colors[4] = {tint, tint, tint, tint};
        screen.Quad(rendered[i].get(), corners, colors);
        y += h;
    }
}

// Measures by actually rendering each non-empty line and throwing the picture away, so the cost
// grows with the text. The width is that of the widest line, the heights add up, and outlines are
// not counted.
Vector2 UiRenderPainter::MeasureText(std::string_view text, float fontSize) {
    // Measured at the virtual size: layout works in virtual pixels.
    int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    float width = 0, height = 0;
    std::size_t start = 0;
    std::string all(text);
    while (true) {
        std::size_t nl = all.find('\n', start);
        std::string line = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        PixelImage image;
        std::string error;
        if (!line.empty() && render_.fonts().RenderText(line, px, {1, 1, 1, 1}, 0, {}, image, error)) {
            width = std::max(width, static_cast<float>(image.width()));
            height += static_cast<float>(image.height());
        } else {
            // The same height for an empty or failed line as in DrawText, so layout and drawing
            // agree.
            height += px * 1.2f;
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {width, height};
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace engine {

// A corner of a drawn quad, in target pixels (origin top-left, y down), with its texture
// coordinate and the tint that multiplies the texture.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// What a draw call belongs to, so the headless record can tell who drew what in which order.
struct DrawTag {
    const std::string* objectName = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

// The drawing surface the render system talks to. A back end only knows textured quads; sprites,
// lines, particles and text are all turned into quads before they get here.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Size of the target in pixels (the virtual screen is scaled to it).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void BeginFrame() = 0;
    virtual void Clear(Color color) = 0;
    // Corners in order top-left, top-right, bottom-right, bottom-left; a null texture fills with the colours.
    virtual void DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], const DrawTag& tag) = 0;
    // Limits drawing to a rectangle of target pixels (x, y, width, height), or lifts the limit when
    // `clip` is null. Back ends that cannot clip ignore it.
    virtual void SetClip(const float* clip) { (void)clip; }
    // Shows the frame when there is a window.
    virtual void EndFrame() = 0;
    // The last finished frame; false when the back end keeps no pixels.
    virtual bool ReadPixels(PixelImage& out, std::string& error) = 0;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// One draw call as the headless back end saw it.
struct DrawRecord {
    std::string object;   // name of the drawing object
    std::string texture;  // texture name, empty for flat fills
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector2 center;  // target pixels
    Color tint;
};

// Headless back end: draws nothing and records what would have been drawn in the last frame.
class RecordingBackend : public RenderBackend {
public:
    RecordingBackend(int width = 1920, int height = 1080) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame() override;
    void Clear(Color color) override;
    void DrawQuad(const Texture* texture, const Vertex2D (&corners)[4], const DrawTag& tag) override;
    void EndFrame() override { ++frames_; }
    bool ReadPixels(PixelImage&, std::string& error) override {
        error = "the recording back end keeps no pixels";
        return false;
    }

    const std::vector<DrawRecord>& records() const { return records_; }
    // Names of the drawing objects in draw order, one entry per object (consecutive quads merged).
    std::vector<std::string> DrawnObjects() const;
    const std::vector<Color>& clears() const { return clears_; }
    long frames() const { return frames_; }

private:
    int width_, height_;
    std::vector<DrawRecord> records_;
    std::vector<Color> clears_;
    long frames_ = 0;
};

}  // namespace engine

/*
 * Ties a shared texture to the scale and pivot it is drawn with, which no method here changes on
 * its own. Both factories build the texture first and hand it to the constructor; the world size
 * and name are then read from that texture at each call rather than stored. Several sprites can
 * share one texture with different scales.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture with a scale (pixels per world unit) and a pivot (0..1 from the bottom-left).
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    // The texture may be null: size() then gives a default vector and name() an empty string.
    Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT,
           Vector2 pivot = {0.5f, 0.5f})
        : texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {}
    static std::shared_ptr<Sprite> Create(PixelImage image, std::string name,
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT,
                                          Vector2 pivot = {0.5f, 0.5f}) {
        return std::make_shared<Sprite>(Texture::Create(std::move(image), std::move(name)), pixelsPerUnit,
                                        pivot);
    }
    // A sprite whose picture is painted the first time a back end asks for its pixels.
    static std::shared_ptr<Sprite> CreatePainted(int width, int height, std::function<PixelImage()> paint,
                                                 std::string name,
                                                 float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT,
                                                 Vector2 pivot = {0.5f, 0.5f}) {
        // The painter is only handed on to the texture here, not run.
        return std::make_shared<Sprite>(
            Texture::CreatePainted(width, height, std::move(paint), std::move(name)), pixelsPerUnit, pivot);
    }

    // Refers to the sprite's own pointer; copy it to keep the texture beyond the sprite's life.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    // Size in world units.
    Vector2 size() const {
        // The scale divides, so it must not be zero: 50 x 200 pixels at 100 per unit measure 0.5 x
        // 2.
        return texture_ ? Vector2{texture_->width() / pixelsPerUnit_, texture_->height() / pixelsPerUnit_}
                        : Vector2{};
    }
    const std::string& name() const {
        // Static, so the returned reference stays valid after the call.
        static const std::string none;
        return texture_ ? texture_->name() : none;
    }

private:
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_;
    Vector2 pivot_;
};

}  // namespace engine

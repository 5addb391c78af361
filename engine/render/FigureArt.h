#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/SkeletonFigure.h"
#include "engine/math/Math.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Sprite.h"

namespace engine {

// Turns figure poses into pictures by a drawing callback. The callback paints one pose on a canvas
// (pixels, origin top-left, y down); the art samples animation time at a fixed rate and keeps the
// pictures of recently drawn poses, so a looping animation is painted once per sampled frame.
// It knows nothing of what the figures are: the callback reads the pose's data set, skin and style.
class FigureArt {
  public:
    using DrawFunction = std::function<void(ArtCanvas&, const FigurePose&)>;

    struct Settings {
        Vector2 size{1, 1};          // world units covered by the picture
        float pixelsPerUnit = 100;   // picture resolution
        Vector2 pivot{0.5f, 0.5f};   // 0..1 from the bottom-left, at the object's position
        float framesPerSecond = 30;  // samples of animation time
        std::size_t capacity = 256;  // pictures kept
        // Nor more pixels than this (2 MB), so that large figures with long animations do not pile
        // up pictures over a level; the least recently drawn go first.
        std::size_t maxPixels = 512 * 1024;
    };

    FigureArt(Settings settings, DrawFunction draw);

    const Settings& settings() const { return settings_; }
    // The picture of the pose (its time rounded down to a sample); null when the pose has no data.
    std::shared_ptr<Sprite> SpriteFor(const FigurePose& pose);
    // The pose the callback is given for `pose`: its time moved to the start of its sample.
    FigurePose Sampled(const FigurePose& pose) const;

    std::size_t paintedCount() const { return painted_; }
    std::size_t cachedCount() const { return cache_.size(); }
    std::size_t cachedPixels() const { return pixels_; }

  private:
    struct Entry {
        std::string key;
        std::shared_ptr<Sprite> sprite;
        std::size_t pixels = 0;
    };

    Settings settings_;
    DrawFunction draw_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> cache_;
    std::size_t painted_ = 0;
    std::size_t pixels_ = 0;
};

}  // namespace engine

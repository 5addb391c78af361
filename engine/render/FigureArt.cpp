/*
 * Paints figure poses on demand and keeps the pictures in a least-recently-used cache. SpriteFor
 * samples the pose's time, looks up its key and, on a miss, runs the callback on a new canvas and
 * then evicts old pictures. The list owns the entries and cache_ holds iterators into it, so the
 * two must change together.
 */
#include "engine/render/FigureArt.h"

#include <algorithm>
#include <cmath>

namespace engine {

FigureArt::FigureArt(Settings settings, DrawFunction draw) : settings_(settings), draw_(std::move(draw)) {
    // Eviction must leave room for the picture just made, and the rate is later a divisor.
    settings_.capacity = std::max<std::size_t>(settings_.capacity, 1);
    settings_.framesPerSecond = std::max(settings_.framesPerSecond, 1.0f);
}

FigurePose FigureArt::Sampled(const FigurePose& pose) const {
    FigurePose sampled = pose;
    // At 30 samples a second, time 0.05 falls in frame 1 and becomes 0.0333.
    float frame = std::floor(std::max(pose.time, 0.0f) * settings_.framesPerSecond);
    sampled.time = frame / settings_.framesPerSecond;
    // A finished one-shot animation shows its exact end, even between two samples.
    if (pose.duration > 0 && !pose.loop && pose.time >= pose.duration) sampled.time = pose.duration;
    return sampled;
}

std::shared_ptr<Sprite> FigureArt::SpriteFor(const FigurePose& pose) {
    if (!pose.data) return nullptr;
    FigurePose sampled = Sampled(pose);
    long micros = std::lround(sampled.time * 1e6f);
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(pose.data)) + '|' +
                      std::string(pose.skin) + '|' + std::string(pose.animation) + '|' +
                      std::to_string(micros);
    if (auto it = cache_.find(key); it != cache_.end()) {
        // Splicing moves the entry without invalidating the iterators in cache_.
        order_.splice(order_.begin(), order_, it->second);
        return it->second->sprite;
    }
    int w = std::max(1, static_cast<int>(std::lround(settings_.size.x * settings_.pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(settings_.size.y * settings_.pixelsPerUnit)));
    ArtCanvas canvas(w, h);
    if (draw_) draw_(canvas, sampled);
    ++painted_;
    auto sprite = Sprite::Create(canvas.TakeImage(), pose.data->name + ":" + std::string(pose.animation),
                                 settings_.pixelsPerUnit, settings_.pivot);
    // A pose is painted again when it is needed again, so its pixels need not outlive the upload.
    sprite->texture()->SetReleasable(true);
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    order_.push_front({key, sprite, pixels});
    cache_[key] = order_.begin();
    pixels_ += pixels;
    // The newest entry stays even if it alone exceeds maxPixels. At the default limit, a ninth 200
    // by 300 picture makes 540000 pixels, over 524288, so one goes.
    while (order_.size() > settings_.capacity || (pixels_ > settings_.maxPixels && order_.size() > 1)) {
        pixels_ -= order_.back().pixels;
        cache_.erase(order_.back().key);
        order_.pop_back();
    }
    return sprite;
}

}  // namespace engine

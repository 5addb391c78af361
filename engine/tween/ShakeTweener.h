/*
 * Builds a list of offsets when the start is captured, then walks it in straight lines as progress
 * goes from 0 to 1. Capture must come before Apply, since it stores the start and fills the points
 * that Apply indexes.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/TweenRandom.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

namespace engine {

template <class T>
concept ShakeValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3>;

namespace detail {

// Moves a value along a seeded zig-zag of offsets around its start and lands back on the start at the end.
template <ShakeValue T>
class ShakeTweener final : public Tweener {
public:
    ShakeTweener(std::function<T()> getter, std::function<void(T)> setter, float duration, T strength,
                 int vibrato, float randomness, bool fadeOut, std::uint64_t seed)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          strength_(strength),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)),
          fadeOut_(fadeOut),
          seed_(seed) {
        // Vibrato counts direction changes per second; two is the least that still goes out and back.
        float segments = std::round(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f));
        // Vibrato 10 over 0.5 seconds gives 5 segments. The upper bound limits the size of the
        // point list and is applied before the cast to int.
        segments_ = std::max(2, static_cast<int>(std::min(segments, 10000.0f)));
    }

    void Capture(bool) override {
        start_ = getter_();
        BuildPoints();
    }

    void Apply(float eased, std::int64_t) override {
        if (!(eased > 0.0f) || eased >= 1.0f) {
            setter_(start_);
            return;
        }
        float u = eased * static_cast<float>(segments_);
        // With 5 segments, eased 0.5 gives u = 2.5, halfway between points 2 and 3. The limit
        // keeps i + 1 within the list should the product round up to segments_.
        int i = std::min(static_cast<int>(u), segments_ - 1);
        setter_(Add(start_, Lerp(points_[i], points_[i + 1], u - static_cast<float>(i))));
    }

private:
    void BuildPoints() {
        // Seeding afresh makes a repeated capture start from the same seed. The order of the draws
        // below matters too: moving one changes the path a seed gives.
        TweenRandom random(seed_);
        // One point more than segments. The loop skips the first and last, so both stay zero and
        // the path leaves from and returns to the start.
        points_.assign(static_cast<std::size_t>(segments_) + 1, T{});
        float angle = random.Range(0.0f, 360.0f);
        float sign = (random.Next() & 1u) != 0 ? 1.0f : -1.0f;
        for (int i = 1; i < segments_; ++i) {
            // With 5 segments the fade runs 0.8, 0.6, 0.4, 0.2.
            float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(segments_) : 1.0f;
            float bounce = sign * fade * random.Range(1.0f - randomness_ / 180.0f, 1.0f);
            if constexpr (std::same_as<T, float>) {
                points_[i] = strength_ * bounce;
            } else {
                Vector2 direction = Rotate(Vector2{1.0f, 0.0f}, angle) * fade;
                if constexpr (std::same_as<T, Vector2>) {
                    points_[i] = Vector2{strength_.x * direction.x, strength_.y * direction.y};
                } else {
                    points_[i] = Vector3{strength_.x * direction.x, strength_.y * direction.y, strength_.z * bounce};
                }
            }
            // Each step heads roughly back the way it came, turned by up to `randomness` degrees.
            angle += 180.0f + random.Range(-randomness_, randomness_);
            sign = -sign;
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T strength_;
    float randomness_;
    bool fadeOut_;
    std::uint64_t seed_;
    int segments_ = 2;
    T start_{};
    std::vector<T> points_;
};

}  // namespace detail
}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// Small xorshift generator: seeded explicitly so that shakes replay identically, never from the clock.
class TweenRandom {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 0x9E3779B97F4A7C15ull;

    explicit TweenRandom(std::uint64_t seed = DEFAULT_SEED) { Seed(seed); }

    // Xorshift never leaves the all-zero state, so a zero seed is replaced.
    void Seed(std::uint64_t seed) { state_ = seed != 0 ? seed : DEFAULT_SEED; }

    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

    // Uniform in [0, 1), from the top 24 bits so every value is exact in a float.
    float NextFloat() { return static_cast<float>(Next() >> 40) / 16777216.0f; }

    float Range(float low, float high) { return low + (high - low) * NextFloat(); }

private:
    std::uint64_t state_ = DEFAULT_SEED;
};

}  // namespace engine

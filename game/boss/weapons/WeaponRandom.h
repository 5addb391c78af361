#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace game {

// Seeded randomness for boss weapons and attacks: each object draws from its own stream, seeded by a
// template value and its name, so two spears of one volley differ and a run repeats.
inline std::mt19937 WeaponRandom(std::uint32_t seed, std::string_view name) {
    std::uint32_t h = 2166136261u ^ seed;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return std::mt19937(h);
}

// A float in [a, b], both ends included (the generator's largest value gives b).
inline float RandomRange(std::mt19937& random, float a, float b) {
    const double u = static_cast<double>(random() - std::mt19937::min()) /
                     static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(a + (b - a) * u);
}

// An integer in [a, b), as the attacks' rolls draw them.
inline int RandomInt(std::mt19937& random, int a, int b) {
    if (b <= a) return a;
    const std::uint32_t span = static_cast<std::uint32_t>(b - a);
    return a + static_cast<int>(random() % span);
}

}  // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace game {

// A Fisher-Yates shuffle driven by random bytes (a cryptographic source by default; tests give
// their own). Each pick is unbiased: draws that would favour some entries are thrown away. Lists of
// more than 255 entries draw four bytes a pick, so every length ends.
struct ListExtensions {
    using ByteSource = std::function<std::uint8_t()>;

    static ByteSource SystemBytes() {
        auto device = std::make_shared<std::random_device>();
        return [device] { return static_cast<std::uint8_t>((*device)() & 0xff); };
    }

    template <class T>
    static void Shuffle(std::vector<T>& list, const ByteSource& bytes) {
        for (std::size_t n = list.size(); n > 1; --n) {
            const std::size_t k = Pick(n, bytes);
            std::swap(list[k], list[n - 1]);
        }
    }

    // An index below n.
    static std::size_t Pick(std::size_t n, const ByteSource& bytes) {
        if (n <= 255) {
            const unsigned limit = static_cast<unsigned>(n * (255 / n));
            unsigned b = 0;
            do b = bytes();
            while (b >= limit);
            return b % n;
        }
        const std::uint64_t range = std::uint64_t{1} << 32;
        const std::uint64_t limit = range - range % n;
        std::uint64_t v = 0;
        do {
            v = 0;
            for (int i = 0; i < 4; ++i) v = (v << 8) | bytes();
        } while (v >= limit);
        return static_cast<std::size_t>(v % n);
    }
};

}  // namespace game

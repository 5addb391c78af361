#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 object layers collide with which; symmetric, everything collides by default.
class CollisionMatrix {
  public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    CollisionMatrix() { masks_.fill(ALL_LAYERS); }

    void SetCollision(int a, int b, bool collide) {
        if (!Valid(a) || !Valid(b)) return;
        if (collide) {
            masks_[a] |= Bit(b);
            masks_[b] |= Bit(a);
        } else {
            masks_[a] &= ~Bit(b);
            masks_[b] &= ~Bit(a);
        }
    }
    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (masks_[a] & Bit(b)) != 0; }
    // The layers that `layer` collides with, as a layer mask (bit i = layer i).
    std::uint32_t Mask(int layer) const { return Valid(layer) ? masks_[layer] : 0; }
    void SetMask(int layer, std::uint32_t mask) {
        if (!Valid(layer)) return;
        for (int other = 0; other < LAYER_COUNT; ++other)
            SetCollision(layer, other, (mask & Bit(other)) != 0);
    }

    static constexpr std::uint32_t Bit(int layer) {
        return layer >= 0 && layer < LAYER_COUNT ? 1u << layer : 0u;
    }

  private:
    static constexpr bool Valid(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
    std::array<std::uint32_t, LAYER_COUNT> masks_{};
};

}  // namespace engine

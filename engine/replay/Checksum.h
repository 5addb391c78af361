#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace engine {

// A 32-bit FNV-1a sum over exact values: floats go in by their bits, so the smallest difference in
// a position shows, and the sum is the same on every run of the same build.
class Checksum {
  public:
    Checksum& Add(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    Checksum& Add(std::uint64_t value) {
        Add(static_cast<std::uint32_t>(value));
        return Add(static_cast<std::uint32_t>(value >> 32));
    }
    Checksum& Add(int value) { return Add(static_cast<std::uint32_t>(value)); }
    Checksum& Add(long long value) { return Add(static_cast<std::uint64_t>(value)); }
    Checksum& Add(bool value) { return Add(value ? 1u : 0u); }
    Checksum& Add(float value) { return Add(std::bit_cast<std::uint32_t>(value)); }
    Checksum& Add(double value) { return Add(std::bit_cast<std::uint64_t>(value)); }
    Checksum& Add(std::string_view text) {
        Add(static_cast<std::uint32_t>(text.size()));
        for (char c : text) Byte(static_cast<unsigned char>(c));
        return *this;
    }

    std::uint32_t value() const { return hash_; }

  private:
    void Byte(unsigned char b) {
        hash_ ^= b;
        hash_ *= 16777619u;
    }

    std::uint32_t hash_ = 2166136261u;
};

}  // namespace engine

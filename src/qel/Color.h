// Pixels and packed palette colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/Numeric.h"

namespace tessaro::qel {

inline constexpr size_t kBytesPerPixel = 4;  // of an image_s

// R, G, B or L, a, b.
using Color = std::array<int, 3>;

// The colour of a colhist_s from components of 0..255, and back.
constexpr uint32_t packColor(const Color& color) {
  return static_cast<uint32_t>(color[0] << 16 | color[1] << 8 | color[2]);
}

constexpr Color unpackColor(uint32_t packed) {
  return {static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8),
          static_cast<uint8_t>(packed)};
}

constexpr int squaredDistance(const Color& a, const Color& b) {
  return square(a[0] - b[0]) + square(a[1] - b[1]) + square(a[2] - b[2]);
}

}  // namespace tessaro::qel

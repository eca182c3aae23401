// Interpolation between pixels in fixed point.
#pragma once

#include <cstdint>

namespace tessaro::bilinear {

inline constexpr int kFractionBits = 10;
inline constexpr int32_t kOne = 1 << kFractionBits;

// `fraction` of the way from `first` to `second`, scaled by kOne.
constexpr int32_t blend(int32_t first, int32_t second, int32_t fraction) {
  return first * kOne + (second - first) * fraction;
}

// The pixel value between two blends along the other axis. Nothing is rounded before this, so it
// does not matter which axis comes first.
constexpr uint8_t finish(int32_t first, int32_t second, int32_t fraction) {
  return static_cast<uint8_t>(blend(first, second, fraction) >> (2 * kFractionBits));
}

}  // namespace tessaro::bilinear

// Interpolation between pixels in fixed point.
#pragma once

#include <algorithm>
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

// Where the pixels along one side of a resized picture lie in its source, scaled by kOne.
class SamplePositions {
 public:
  // How far short of the source's last pixel the positions stop.
  enum class Inset : int32_t { None = 0, Least = 1 };

  SamplePositions(int64_t from, int64_t to, Inset inset)
      : step_(from * kOne / to),
        last_(std::max<int64_t>((from - 1) * kOne - static_cast<int32_t>(inset), 0)) {}

  int64_t operator[](int32_t index) const {
    return std::clamp<int64_t>(step_ / 2 - kOne / 2 + index * step_, 0, last_);
  }

 private:
  int64_t step_;
  int64_t last_;
};

}  // namespace tessaro::bilinear

// What the trainer learns from: windows of the detector's size.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "faces/GrayPicture.h"
#include "imagecore/face/MultiScaleWindow.h"

namespace tessaro::faces {

constexpr int32_t kWindowSide = 20;
constexpr int32_t kWindowPixels = kWindowSide * kWindowSide;
constexpr int32_t kScoreScale = 8192;
// Boosting works in log-odds, the dictionary in score units.
constexpr float kScorePerLogOdds = kScoreScale;

using Window = std::array<uint8_t, kWindowPixels>;
using MultiScaleWindow = std::array<uint8_t, size_t{kWindowPixels} * kvintcore_VA::kBlockLevels>;

struct Sample {
  Window window;
  int32_t score = 0;  // from the learners so far
  float weight = 1;   // the number of windows that this one stands for
};

inline Window windowAt(const GrayPicture& picture, int32_t left, int32_t top) {
  Window window;
  for (int32_t y = 0; y < kWindowSide; ++y) {
    std::copy_n(picture.row(top + y) + left, kWindowSide, &window[y * kWindowSide]);
  }
  return window;
}

inline void mirror(Window& window) {
  for (auto row = window.begin(); row != window.end(); row += kWindowSide) {
    std::reverse(row, row + kWindowSide);
  }
}

inline MultiScaleWindow multiScaleOf(const Window& window) {
  MultiScaleWindow blocks{};
  kvintcore_VA::MakeMultiScaleWindow(window.data(), kWindowSide, kWindowSide, kWindowSide,
                                     blocks.data(), kWindowSide * kvintcore_VA::kBlockLevels,
                                     kWindowSide);
  return blocks;
}

}  // namespace tessaro::faces

#pragma once

#include <array>
#include <span>

#include "faces/BlockMatrix.h"
#include "imagecore/face/WeakLearners.h"

namespace tessaro::faces {

// How the loss answers to a higher score of one sample, or of several together.
struct Pull {
  float descent = 0;    // minus the first derivative
  float curvature = 0;  // the second

  Pull operator+(Pull other) const {
    return {descent + other.descent, curvature + other.curvature};
  }
  Pull operator-(Pull other) const {
    return {descent - other.descent, curvature - other.curvature};
  }
};

// Two thresholds that cut the difference of two blocks into three ranges.
struct Stump {
  kvintcore_VA::PixelPair pair;
  int16_t lower = 0;
  int16_t upper = 0;
  std::array<float, 3> steps{};  // the Newton step of each range, in log-odds
  float gain = 0;                // twice the loss that those steps save
};

// The thresholds with the most gain for one pair of blocks.
Stump fitStump(const BlockMatrix& samples, std::span<const Pull> pulls,
               kvintcore_VA::PixelPair pair);

}  // namespace tessaro::faces

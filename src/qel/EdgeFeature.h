// The edges of an image: how much wavelet detail it has at each scale, place and orientation.
// These allocate, and leave running out of memory to their caller's guard.
#pragma once

#include <vector>

#include "tessaro/Qel.h"

namespace tessaro::qel {

class Wavelet {
 public:
  Wavelet(uint32_t width, uint32_t height);

  // Decomposes the luminance of the pixels of an image_s. Returns 0, or 1 when there are none.
  int detectEdge(const uint8_t* pixels);

  // Sums the magnitudes of the detail coefficients. Returns 0.
  int countEdge(edge_s* edge) const;

 private:
  float sumOfMagnitudes(size_t left, size_t top, size_t columns, size_t rows) const;

  uint32_t width_;
  uint32_t height_;
  std::vector<double> samples_;
};

// Fills every energy. Returns 0.
int edge_feature(edge_s* edge, const image_s* image);

}  // namespace tessaro::qel

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "composition/saliency/MIPlane.h"
#include "tessaro/Nib.h"

namespace tessaro::test {

using Rgb = std::array<uint8_t, 3>;

// A made-up photo of packed RGB pixels:
//
//   Scene(400, 300, {90, 120, 80}).speckle(20).box({40, 60, 80, 80}, {220, 30, 30})
struct Scene {
  Scene(int sceneWidth, int sceneHeight, Rgb ground);

  Scene& box(nib_Rect rect, Rgb color);
  // Black and white, seven pixels from one stripe to the next of its colour.
  Scene& stripes(nib_Rect rect, bool vertical);
  // Moves every byte by up to `amount` either way.
  Scene& speckle(int amount);

  int stride() const { return 3 * width; }
  _nib_Image image() { return {pixels.data(), width, height, stride(), kNibRgb, 3, 0}; }
  MIPlane picture() const;

  int width;
  int height;
  std::vector<uint8_t> pixels;
};

}  // namespace tessaro::test

/*
 * Copies gray pictures with a change of shape: cut, resized, flipped or seen from a turned and
 * stretched viewpoint. The last works backwards from each output pixel to a place in the source,
 * so no output pixel is left unfilled, and places outside the source are folded back in.
 */
#include "faces/GrayPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "imagecore/face/GrayScaling.h"

namespace tessaro::faces {
namespace {

constexpr float kSubpixels = 1024;

// A position between the first and the last pixel, in the sampler's units.
int64_t reflect(float position, int32_t size) {
  const auto last = static_cast<int64_t>(kSubpixels) * (size - 1);
  const int64_t distance = std::abs(static_cast<int64_t>(position * kSubpixels));
  // With 10 pixels the last position is 9, so -1.5 reads at 1.5 and 10 reads at 8. Positions too
  // far out for one reflection read the first pixel.
  return distance <= last ? distance : std::max<int64_t>(2 * last - distance, 0);
}

}  // namespace

GrayPicture GrayPicture::cropped(int32_t left, int32_t top, int32_t columns, int32_t rows) const {
  GrayPicture part(columns, rows);
  // Bounds are the caller's to check.
  for (int32_t y = 0; y < rows; ++y) std::copy_n(row(top + y) + left, columns, part.row(y));
  return part;
}

GrayPicture GrayPicture::scaled(float factor) const {
  GrayPicture copy(static_cast<int32_t>(static_cast<float>(width) * factor),
                   static_cast<int32_t>(static_cast<float>(height) * factor));
  IIScaleImage(copy.row(0), copy.width, copy.height, copy.width, row(0), width, height, width);
  return copy;
}

GrayPicture GrayPicture::mirrored() const {
  GrayPicture copy(width, height);
  // The start of the next row serves as the end of this one, which needs rows stored without gaps.
  for (int32_t y = 0; y < height; ++y) std::reverse_copy(row(y), row(y + 1), copy.row(y));
  return copy;
}

GrayPicture warp(const GrayPicture& source, const Viewpoint& view, int32_t width, int32_t height) {
  const float roll = view.rollDegrees * std::numbers::pi_v<float> / 180;
  const float cosine = std::cos(roll);
  const float sine = std::sin(roll);
  GrayPicture copy(width, height);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* out = copy.row(y);
    const float down = static_cast<float>(2 * y + 1 - height) / 2;
    for (int32_t x = 0; x < width; ++x) {
      const float across = static_cast<float>(2 * x + 1 - width) / 2;
      // Offsets run between pixel centres, -1.5 to 1.5 for a width of 4, while the viewpoint
      // counts from the picture's edge. Taking off the half makes a centred view of step 1 and
      // equal size land exactly on the source pixels.
      const float sourceX = view.centreX - 0.5f + view.stepX * (cosine * across - sine * down);
      const float sourceY = view.centreY - 0.5f + view.stepY * (sine * across + cosine * down);
      out[x] = kvintcore_VA::IIBilinearInterp(source.row(0), source.width,
                                              reflect(sourceX, source.width),
                                              reflect(sourceY, source.height));
    }
  }
  return copy;
}

}  // namespace tessaro::faces

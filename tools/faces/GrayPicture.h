#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaro::faces {

// Rows follow each other without gaps.
struct GrayPicture {
  GrayPicture() = default;
  GrayPicture(int32_t columns, int32_t rows)
      : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows) {}

  uint8_t* row(int32_t y) { return pixels.data() + static_cast<ptrdiff_t>(y) * width; }
  const uint8_t* row(int32_t y) const { return pixels.data() + static_cast<ptrdiff_t>(y) * width; }

  GrayPicture cropped(int32_t left, int32_t top, int32_t columns, int32_t rows) const;
  GrayPicture scaled(float factor) const;
  GrayPicture mirrored() const;

  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

// Which part of a picture a copy shows.
struct Viewpoint {
  float centreX = 0;  // pixel (x, y) covers x..x + 1
  float centreY = 0;
  float stepX = 1;  // source pixels to one of the copy; a negative step mirrors
  float stepY = 1;
  float rollDegrees = 0;  // turns what is seen anticlockwise
};

// Samples bilinearly. Beyond its edges the source continues as its mirror image.
GrayPicture warp(const GrayPicture& source, const Viewpoint& view, int32_t width, int32_t height);

}  // namespace tessaro::faces

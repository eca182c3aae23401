// How a kernel lies on a picture and what it finds beyond the edges.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "base/CheckedShims.h"
#include "imagecore/Convolve.h"

namespace kvintcore_VA {

// The tap that lies on the pixel.
constexpr int anchorOf(int taps) { return (taps - 1) / 2; }

// The position in 0..size-1 that stands in for `position`, if the mode has one. Mirroring and
// wrapping repeat for as far as a kernel reaches.
constexpr std::optional<int> resolvePosition(int position, int size, int mode) {
  if (position >= 0 && position < size) return position;
  const auto modulo = [&](int period) { return (position % period + period) % period; };
  switch (mode) {
    case kBoundaryMirror: return std::min(modulo(2 * size), 2 * size - 1 - modulo(2 * size));
    case kBoundaryWrap: return modulo(size);
    case kBoundaryClamp: return std::clamp(position, 0, size - 1);
    default: return std::nullopt;
  }
}

// What a tap reads where no pixel stands in.
template <typename Pixel>
Pixel blankFor(int mode) {
  if (std::is_floating_point_v<Pixel> && mode != kBoundaryZero) {
    tessaro::fprintf_s(stderr, "ERROR!! Convolve:: Unknown Boundary Handler!!\n");
  }
  return 0;
}

template <typename Pixel>
Pixel valueAt(int x, int y, int width, int height, const Pixel* picture, int mode) {
  const std::optional<int> column = resolvePosition(x, width, mode);
  const std::optional<int> row = resolvePosition(y, height, mode);
  if (!column || !row) return blankFor<Pixel>(mode);
  return picture[static_cast<size_t>(*row) * width + *column];
}

}  // namespace kvintcore_VA

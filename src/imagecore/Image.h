// What the code that handles a _nib_Image shares: pixel layouts, validity and ownership.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "tessaro/Brix.h"

namespace tessaro {

// The size of a pixel and the offset of each channel inside it.
struct PixelLayout {
  int bytes;
  int red;
  int green;
  int blue;
  int alpha;
};

inline constexpr int kNoAlpha = -1;

// Indexed by _nib_PixelOrder.
inline constexpr std::array<PixelLayout, 9> kPixelLayouts{{
    {1, 0, 0, 0, 0},
    {3, 0, 1, 2, kNoAlpha},
    {3, 2, 1, 0, kNoAlpha},
    {4, 0, 1, 2, 3},
    {4, 2, 1, 0, 3},
    {4, 1, 2, 3, 0},
    {4, 3, 2, 1, 0},
    {3, 0, 0, 0, 0},
    {3, 0, 0, 0, 0},
}};

constexpr bool isKnownOrder(_nib_PixelOrder order) { return order >= kNibGray && order <= kNibLab; }

// Whether the order is an arrangement of red, green and blue, with or without alpha.
constexpr bool isRgbOrder(_nib_PixelOrder order) { return order >= kNibRgb && order <= kNibAbgr; }

// Whether the record is there and its fields describe a picture that can be walked safely.
bool isValidImage(const _nib_Image* image);

// Whether `dst` may be written from `src` without a change of order.
inline bool areDistinctOfOneOrder(const _nib_Image* src, const _nib_Image* dst) {
  return src != nullptr && dst != nullptr && src != dst && src->order == dst->order;
}

inline size_t rowBytes(const _nib_Image& image) {
  return static_cast<size_t>(image.width) * image.channels;
}

inline uint8_t* rowOf(const _nib_Image& image, int y) {
  return image.buffer + static_cast<ptrdiff_t>(y) * image.pitch;
}

inline uint8_t* pixelOf(const _nib_Image& image, int x, int y) {
  return rowOf(image, y) + static_cast<ptrdiff_t>(x) * image.channels;
}

// Calls `body` with the pixel size as a compile-time constant, so that its loops are built for it.
template <typename Body>
void withPixelSize(int channels, Body&& body) {
  switch (channels) {
    case 1: return body(std::integral_constant<int, 1>{});
    case 3: return body(std::integral_constant<int, 3>{});
    default: return body(std::integral_constant<int, 4>{});
  }
}

struct ImageDisposer {
  void operator()(_nib_Image* image) const { BrixDispose(&image); }
};

// An image that is disposed of with its scope.
using ImagePtr = std::unique_ptr<_nib_Image, ImageDisposer>;

}  // namespace tessaro

// What the code that handles a _nib_Image shares: pixel layouts, validity and ownership.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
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

// The record of a picture that it does not own, if the numbers describe one.
inline std::optional<_nib_Image> describeImage(uint8_t* pixels, int width, int height,
                                               int64_t pitch, _nib_PixelOrder order) {
  if (width < 1 || height < 1 || !isKnownOrder(order)) return std::nullopt;
  const int channels = kPixelLayouts[order].bytes;
  const int64_t rowDistance = std::abs(pitch);
  if (rowDistance < int64_t{width} * channels || rowDistance > INT32_MAX / height) {
    return std::nullopt;
  }
  return _nib_Image{pixels, width, height, static_cast<int32_t>(pitch), order, channels, 0};
}

// Whether the record is there and its fields describe a picture that can be walked safely.
inline bool isValidImage(const _nib_Image* image) {
  if (!image || !image->buffer) return false;
  const auto record =
      describeImage(image->buffer, image->width, image->height, image->pitch, image->order);
  return record && record->channels == image->channels;
}

inline bool liesInside(const nib_Rect& rect, const _nib_Image& image) {
  return rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
         rect.width <= image.width - rect.x && rect.height <= image.height - rect.y;
}

// Whether `dst` may be written from `src` without a change of order.
inline bool areDistinctOfOneOrder(const _nib_Image* src, const _nib_Image* dst) {
  return src && dst && src != dst && src->order == dst->order;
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

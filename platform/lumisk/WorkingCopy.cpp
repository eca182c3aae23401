#include "lumisk/WorkingCopy.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tessaro/Brix.h"
#include "tessaro/Vog.h"

namespace lumisk {
namespace {

constexpr double kLongSide = 640;
constexpr int32_t kPixelSize = sizeof(int32_t);

// Where the channels lie among a pixel's four bytes, by _jov_pixel_order_t. The host is little
// endian, so byte 0 is the least significant.
constexpr struct {
  int red, green, blue;
} kChannelBytes[] = {{0, 0, 0}, {2, 1, 0}, {0, 1, 2}, {3, 2, 1}, {1, 2, 3}, {2, 1, 0}, {0, 1, 2}};

void unpack(const _nib_Image& packed, _jov_pixel_order_t order, _nib_Image& rgb) {
  const auto [red, green, blue] = kChannelBytes[order];
  const uint8_t* from = packed.buffer;
  uint8_t* to = rgb.buffer;
  for (int32_t count = rgb.width * rgb.height; count > 0; --count, from += kPixelSize) {
    *to++ = from[red];
    *to++ = from[green];
    *to++ = from[blue];
  }
}

}  // namespace

bool canBeAnalyzed(const _jov_image_t& image) {
  // A blob gives each side in 16 bits, and an image record its size in bytes in 31.
  return image.pPixels && image.order >= 0 && image.order < std::ssize(kChannelBytes) &&
         std::min(image.nWidth, image.nHeight) >= kVogMinImageSide &&
         std::max(image.nWidth, image.nHeight) <= UINT16_MAX && image.nPitch >= image.nWidth &&
         image.nPitch <= INT32_MAX / kPixelSize / image.nHeight;
}

tessaro::ImagePtr makeWorkingCopy(const _jov_image_t& image) {
  const auto [shorter, longer] = std::minmax(image.nWidth, image.nHeight);
  const double scale = std::clamp(kLongSide / longer, double{kVogMinImageSide} / shorter, 1.0);
  const auto width = static_cast<int>(std::lround(image.nWidth * scale));
  const auto height = static_cast<int>(std::lround(image.nHeight * scale));

  // Resizing treats all four bytes alike, so their order can wait until there are few pixels left.
  const tessaro::ImagePtr whole(BrixCreateAttatchData(reinterpret_cast<uint8_t*>(image.pPixels),
                                                      image.nWidth, image.nHeight,
                                                      image.nPitch * kPixelSize, kNibRgba));
  const tessaro::ImagePtr small(BrixCreate(width, height, kNibRgba));
  tessaro::ImagePtr rgb(BrixCreate(width, height, kNibRgb));
  if (!rgb || BrixResize(whole.get(), small.get()) != kNibOk) return nullptr;
  unpack(*small, image.order, *rgb);
  return rgb;
}

}  // namespace lumisk

/*
 * Lays out test pixels in rows with marked padding between them, so that a test can hand the
 * record to image code and check afterwards what was touched. pixelsOf reads the rows back without
 * the padding, for comparison with a plain list.
 */
#include "support/TestImage.h"

#include <algorithm>

#include "support/Random.h"

namespace tessaro::test {
namespace {

constexpr int kPadding = 5;
constexpr uint8_t kPaddingByte = 0xA5;

}  // namespace

TestImage::TestImage(int width, int height, _nib_PixelOrder order)
    : TestImage(width, height, order,
                noise(static_cast<size_t>(width) * height * kPixelLayouts[order].bytes)) {}

TestImage::TestImage(int width, int height, _nib_PixelOrder order,
                     const std::vector<uint8_t>& pixels) {
  const int channels = kPixelLayouts[order].bytes;
  const int pitch = width * channels + kPadding;
  // The last row gets no padding: 3 x 2 pixels of three bytes have a pitch of 14 and take 14 * 2 -
  // 5 = 23 bytes.
  storage_.assign(static_cast<size_t>(pitch) * height - kPadding, kPaddingByte);
  record_ = {storage_.data(), width, height, pitch, order, channels, 0};
  for (int y = 0; y < height; ++y) {
    std::copy_n(&pixels.at(y * rowBytes(record_)), rowBytes(record_), rowOf(record_, y));
  }
}

bool TestImage::paddingIsIntact() const {
  for (size_t i = 0; i < storage_.size(); ++i) {
    // The remainder is the byte's column; columns from rowBytes on are padding.
    if (i % record_.pitch >= rowBytes(record_) && storage_[i] != kPaddingByte) return false;
  }
  return true;
}

std::vector<uint8_t> pixelsOf(const _nib_Image* image) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < image->height; ++y) {
    pixels.insert(pixels.end(), rowOf(*image, y), rowOf(*image, y) + rowBytes(*image));
  }
  return pixels;
}

}  // namespace tessaro::test

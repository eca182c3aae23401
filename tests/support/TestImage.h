#pragma once

#include <cstdint>
#include <vector>

#include "imagecore/Image.h"

namespace tessaro::test {

// An image with padding between its rows and none after the last, so that a stray access either
// spoils the padding or leaves the allocation.
class TestImage {
 public:
  // Filled with noise.
  TestImage(int width, int height, _nib_PixelOrder order);
  TestImage(int width, int height, _nib_PixelOrder order, const std::vector<uint8_t>& pixels);
  TestImage(const TestImage&) = delete;
  TestImage& operator=(const TestImage&) = delete;

  _nib_Image* get() { return &record_; }
  _nib_Image* operator->() { return &record_; }

  bool paddingIsIntact() const;

 private:
  std::vector<uint8_t> storage_;
  _nib_Image record_{};
};

// The rows without their padding.
std::vector<uint8_t> pixelsOf(const _nib_Image* image);

}  // namespace tessaro::test

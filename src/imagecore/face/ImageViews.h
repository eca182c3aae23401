// Views on 8-bit gray pixels that someone else owns. No position is tested against the bounds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tessaro/IIScaleImage.h"

namespace kvintcore_VA {

class SImageBaseInterface {
 public:
  virtual ~SImageBaseInterface() = default;

  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual int32_t Skip() const = 0;        // bytes between the end of a row and the next row
  virtual int32_t WidthStep() const = 0;   // bytes from one pixel to the next
  virtual int32_t HeightStep() const = 0;  // bytes from one row to the next
};

class SImageReadInterface : public virtual SImageBaseInterface {
 public:
  virtual const uint8_t* Pointer() const = 0;
  virtual const uint8_t* Pointer(int32_t x, int32_t y) const = 0;
  virtual const uint8_t& Pixel(int32_t x, int32_t y) const = 0;
};

class SImageWriteInterface : public virtual SImageBaseInterface {
 public:
  virtual uint8_t* Pointer() = 0;
  virtual uint8_t* Pointer(int32_t x, int32_t y) = 0;
  virtual uint8_t& Pixel(int32_t x, int32_t y) = 0;
};

class SImageWrap : public SImageReadInterface {
 public:
  SImageWrap(const uint8_t* pixels, int32_t width, int32_t height, int32_t skip = 0)
      : pixels_(pixels), width_(width), height_(height), skip_(skip) {}

  int32_t Width() const final { return width_; }
  int32_t Height() const final { return height_; }
  int32_t Skip() const final { return skip_; }
  int32_t WidthStep() const final { return 1; }
  int32_t HeightStep() const final { return width_ + skip_; }

  const uint8_t* Pointer() const final { return pixels_; }
  const uint8_t* Pointer(int32_t x, int32_t y) const final {
    return pixels_ + x + static_cast<ptrdiff_t>(HeightStep()) * y;
  }
  const uint8_t& Pixel(int32_t x, int32_t y) const final { return *Pointer(x, y); }

 private:
  const uint8_t* pixels_;
  int32_t width_;
  int32_t height_;
  int32_t skip_;
};

// The casts are sound because the constructor takes writable pixels only.
class SImageWrapRW : public SImageWrap, public SImageWriteInterface {
 public:
  SImageWrapRW(uint8_t* pixels, int32_t width, int32_t height, int32_t skip = 0)
      : SImageWrap(pixels, width, height, skip) {}

  using SImageWrap::Pixel;
  using SImageWrap::Pointer;
  uint8_t* Pointer() final { return const_cast<uint8_t*>(SImageWrap::Pointer()); }
  uint8_t* Pointer(int32_t x, int32_t y) final {
    return const_cast<uint8_t*>(SImageWrap::Pointer(x, y));
  }
  uint8_t& Pixel(int32_t x, int32_t y) final { return *Pointer(x, y); }
};

// Rescales one view into another, both of one byte a pixel. Returns 0.
inline int AffineBilinear(SImageWriteInterface& destination, const SImageReadInterface& source) {
  IIScaleImage(destination.Pointer(), destination.Width(), destination.Height(),
               destination.Width() + destination.Skip(), source.Pointer(), source.Width(),
               source.Height(), source.Width() + source.Skip());
  return 0;
}

}  // namespace kvintcore_VA

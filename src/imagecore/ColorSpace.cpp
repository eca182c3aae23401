// Conversion between the pixel orders.
#include <algorithm>
#include <cmath>

#include "base/ColorMath.h"
#include "imagecore/Image.h"

using namespace tessaro;

namespace {

constexpr uint8_t kOpaque = 255;

struct Color {
  int red;
  int green;
  int blue;
  int alpha = kOpaque;
};

int roundToByte(double value) { return clampToByte(static_cast<int>(std::lround(value))); }

// Each space reads a pixel as a Color and writes a Color as a pixel.

struct RgbSpace {
  PixelLayout layout;

  Color read(const uint8_t* pixel) const {
    return {pixel[layout.red], pixel[layout.green], pixel[layout.blue],
            layout.alpha == kNoAlpha ? kOpaque : pixel[layout.alpha]};
  }

  void write(Color color, uint8_t* pixel) const {
    pixel[layout.red] = color.red;
    pixel[layout.green] = color.green;
    pixel[layout.blue] = color.blue;
    if (layout.alpha != kNoAlpha) pixel[layout.alpha] = color.alpha;
  }
};

struct GraySpace {
  static Color read(const uint8_t* pixel) { return {*pixel, *pixel, *pixel}; }

  static void write(Color color, uint8_t* pixel) {
    *pixel = ycc::luma(color.red, color.green, color.blue);
  }
};

struct YCbCrSpace {
  static Color read(const uint8_t* pixel) {
    const auto [red, green, blue] = ycc::toRgb(pixel[0], pixel[1], pixel[2]);
    return {red, green, blue};
  }

  static void write(Color color, uint8_t* pixel) {
    GraySpace::write(color, pixel);
    pixel[1] = ycc::cb(color.red, color.green, color.blue);
    pixel[2] = ycc::cr(color.red, color.green, color.blue);
  }
};

// The RGB values are taken as linear: no gamma is removed.
struct LabSpace {
  static Color read(const uint8_t* pixel) {
    const auto [red, green, blue] = lab::toRgb(pixel[0], pixel[1], pixel[2], lab::kByteWhite);
    return {roundToByte(red), roundToByte(green), roundToByte(blue)};
  }

  static void write(Color color, uint8_t* pixel) {
    const auto [l, a, b] = lab::fromRgb(lab::tripleOf(color.red, color.green, color.blue),
                                        lab::kByteWhite, [](double t) { return std::cbrt(t); });
    pixel[0] = std::min(roundToByte(l), lab::kMaxLightness);
    pixel[1] = roundToByte(a);
    pixel[2] = roundToByte(b);
  }
};

template <typename Body>
void withSpace(_nib_PixelOrder order, Body&& body) {
  switch (order) {
    case kNibGray: return body(GraySpace{});
    case kNibYCbCr: return body(YCbCrSpace{});
    case kNibLab: return body(LabSpace{});
    default: return body(RgbSpace{kPixelLayouts[order]});
  }
}

// The records come by value: writing a byte could otherwise change them, for all the compiler
// knows.
template <typename Convert>
void convertPixels(const _nib_Image src, const _nib_Image dst, Convert convert) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) convert(pixelOf(src, x, y), pixelOf(dst, x, y));
  }
}

// Gray and YCbCr share their first byte, which a detour through RGB would not keep.
void convertLuma(const _nib_Image& src, const _nib_Image& dst) {
  convertPixels(src, dst, [channels = dst.channels](const uint8_t* from, uint8_t* to) {
    to[0] = from[0];
    std::fill(to + 1, to + channels, kNeutralChroma);
  });
}

void convertThroughRgb(const _nib_Image& src, const _nib_Image& dst) {
  withSpace(src.order, [&](auto source) {
    withSpace(dst.order, [&](auto target) {
      convertPixels(src, dst,
                    [=](const uint8_t* from, uint8_t* to) { target.write(source.read(from), to); });
    });
  });
}

}  // namespace

_nib_Result BrixConvertColorSpace(const _nib_Image* src, _nib_Image* dst) {
  if (!src || src == dst || !isValidImage(dst) || src->width != dst->width ||
      src->height != dst->height) {
    return kNibInvalidArgument;
  }
  if (!isKnownOrder(src->order)) return kNibUnsupported;
  if (!isValidImage(src)) return kNibInvalidArgument;
  if (src->order == dst->order) return BrixCopy(src, dst);

  if (isRgbOrder(src->order) || isRgbOrder(dst->order)) {
    convertThroughRgb(*src, *dst);
  } else if (src->order == kNibLab || dst->order == kNibLab) {
    return kNibNotImplemented;
  } else {
    convertLuma(*src, *dst);
  }
  return kNibOk;
}

// Conversion between the pixel orders.
#include <algorithm>
#include <cmath>

#include "imagecore/Image.h"

using namespace tessaro;

namespace {

constexpr uint8_t kOpaque = 255;
constexpr int kNeutral = 128;  // the chroma of gray, in YCbCr and in Lab

struct Color {
  int red;
  int green;
  int blue;
  int alpha = kOpaque;
};

int clampToByte(int value) { return std::clamp(value, 0, UINT8_MAX); }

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

// The coefficients of gray and YCbCr are scaled by 2^kScaleBits.
constexpr int kScaleBits = 10;
constexpr int kHalf = 1 << (kScaleBits - 1);

struct GraySpace {
  static Color read(const uint8_t* pixel) { return {*pixel, *pixel, *pixel}; }

  static void write(Color color, uint8_t* pixel) {
    *pixel = (306 * color.red + 601 * color.green + 117 * color.blue + kHalf) >> kScaleBits;
  }
};

struct YCbCrSpace {
  static Color read(const uint8_t* pixel) {
    const int luma = pixel[0];
    const int cb = pixel[1] - kNeutral;
    const int cr = pixel[2] - kNeutral;
    return {clampToByte(luma + ((1441 * cr) >> kScaleBits)),
            clampToByte(luma + ((-734 * cr - 354 * cb) >> kScaleBits)),
            clampToByte(luma + ((1822 * cb) >> kScaleBits))};
  }

  static void write(Color color, uint8_t* pixel) {
    // Just under a half, so that pure blue and pure red stay within a byte.
    constexpr int kOffset = (kNeutral << kScaleBits) + kHalf - 1;
    GraySpace::write(color, pixel);
    pixel[1] = (-173 * color.red - 340 * color.green + 512 * color.blue + kOffset) >> kScaleBits;
    pixel[2] = (512 * color.red - 429 * color.green - 83 * color.blue + kOffset) >> kScaleBits;
  }
};

// CIE Lab through the sRGB matrix without gamma, with the D65 white point on a scale of 256.
struct LabSpace {
  static constexpr double kWhiteX = 243.32032;
  static constexpr double kWhiteY = 256;
  static constexpr double kWhiteZ = 278.74048;
  static constexpr double kToeSlope = 7.787;
  static constexpr double kToeOffset = 16.0 / 116;
  static constexpr int kMaxLightness = 99;

  static double compress(double t) {
    return t > 0.008856 ? std::cbrt(t) : kToeSlope * t + kToeOffset;
  }

  static double expand(double f) { return f > 0.206893 ? f * f * f : (f - kToeOffset) / kToeSlope; }

  static Color read(const uint8_t* pixel) {
    const double fy = (pixel[0] + 16) / 116.0;
    const double x = kWhiteX * expand(fy + (pixel[1] - kNeutral) / 500.0);
    const double y = kWhiteY * expand(fy);
    const double z = kWhiteZ * expand(fy - (pixel[2] - kNeutral) / 200.0);
    return {roundToByte(3.240479 * x - 1.53715 * y - 0.498535 * z),
            roundToByte(-0.969256 * x + 1.875992 * y + 0.041556 * z),
            roundToByte(0.055648 * x - 0.204043 * y + 1.057311 * z)};
  }

  static void write(Color color, uint8_t* pixel) {
    const auto mix = [&](double red, double green, double blue) {
      return red * color.red + green * color.green + blue * color.blue;
    };
    const double fx = compress(mix(0.412453, 0.35758, 0.180423) / kWhiteX);
    const double fy = compress(mix(0.212671, 0.71516, 0.072169) / kWhiteY);
    const double fz = compress(mix(0.019334, 0.119193, 0.950227) / kWhiteZ);
    pixel[0] = std::min(roundToByte(116 * fy - 16), kMaxLightness);
    pixel[1] = roundToByte(kNeutral + 500 * (fx - fy));
    pixel[2] = roundToByte(kNeutral + 200 * (fy - fz));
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
    std::fill(to + 1, to + channels, kNeutral);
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

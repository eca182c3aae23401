// The arithmetic of YCbCr and CIE Lab, on which the image utilities and the similarity features
// agree.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace tessaro {

// The chroma of gray: Cb and Cr, and a and b of 8-bit Lab.
inline constexpr int kNeutralChroma = 128;

constexpr int clampToByte(int value) { return std::clamp(value, 0, UINT8_MAX); }

namespace ycc {

// The coefficients are scaled by 2^kScaleBits.
inline constexpr int kScaleBits = 10;
inline constexpr int kHalf = 1 << (kScaleBits - 1);
// It rounds by just under a half, so that pure blue and pure red stay within a byte.
inline constexpr int kChromaOffset = (kNeutralChroma << kScaleBits) + kHalf - 1;

constexpr int luma(int r, int g, int b) {
  return (306 * r + 601 * g + 117 * b + kHalf) >> kScaleBits;
}

constexpr int cb(int r, int g, int b) {
  return (-173 * r - 340 * g + 512 * b + kChromaOffset) >> kScaleBits;
}

constexpr int cr(int r, int g, int b) {
  return (512 * r - 429 * g - 83 * b + kChromaOffset) >> kScaleBits;
}

constexpr std::array<int, 3> toRgb(int y, int cb, int cr) {
  cb -= kNeutralChroma;
  cr -= kNeutralChroma;
  return {clampToByte(y + ((1441 * cr) >> kScaleBits)),
          clampToByte(y + ((-734 * cr - 354 * cb) >> kScaleBits)),
          clampToByte(y + ((1822 * cb) >> kScaleBits))};
}

}  // namespace ycc

namespace lab {

// Linear R, G, B; X, Y, Z; or L, a, b with a and b offset by kNeutralChroma. None is rounded.
using Triple = std::array<double, 3>;
using Transform = std::array<Triple, 3>;

inline constexpr int kMaxLightness = 99;

// D65, for components of 0..1 and of 0..256.
inline constexpr Triple kUnitWhite{0.95047, 1, 1.08883};
inline constexpr Triple kByteWhite{243.32032, 256, 278.74048};

inline constexpr Transform kRgbToXyz{
    {{0.412453, 0.35758, 0.180423}, {0.212671, 0.71516, 0.072169}, {0.019334, 0.119193, 0.950227}}};
inline constexpr Transform kXyzToRgb{{{3.240479, -1.53715, -0.498535},
                                      {-0.969256, 1.875992, 0.041556},
                                      {0.055648, -0.204043, 1.057311}}};

// The curve is a cube root with a straight foot.
inline constexpr double kFootEnd = 0.008856;
inline constexpr double kCurveAtFootEnd = 0.206893;
inline constexpr double kFootSlope = 7.787;
inline constexpr double kFootOffset = 16.0 / 116;

constexpr Triple tripleOf(double first, double second, double third) {
  return {first, second, third};
}

constexpr Triple transformed(const Transform& transform, const Triple& in) {
  const auto dot = [&](const Triple& row) {
    return row[0] * in[0] + row[1] * in[1] + row[2] * in[2];
  };
  return {dot(transform[0]), dot(transform[1]), dot(transform[2])};
}

// The caller chooses the cube root, since cbrt and pow differ in their last bit.
template <typename CubeRoot>
Triple fromRgb(const Triple& rgb, const Triple& white, CubeRoot cubeRoot) {
  const auto curve = [&](double t) {
    return t > kFootEnd ? cubeRoot(t) : kFootSlope * t + kFootOffset;
  };
  const Triple xyz = transformed(kRgbToXyz, rgb);
  const double fx = curve(xyz[0] / white[0]);
  const double fy = curve(xyz[1] / white[1]);
  const double fz = curve(xyz[2] / white[2]);
  return {116 * fy - 16, kNeutralChroma + 500 * (fx - fy), kNeutralChroma + 200 * (fy - fz)};
}

constexpr Triple toRgb(double l, double a, double b, const Triple& white) {
  const auto inverseCurve = [](double f) {
    return f > kCurveAtFootEnd ? f * f * f : (f - kFootOffset) / kFootSlope;
  };
  const double fy = (l + 16) / 116;
  const double fx = fy + (a - kNeutralChroma) / 500;
  const double fz = fy - (b - kNeutralChroma) / 200;
  return transformed(kXyzToRgb, {white[0] * inverseCurve(fx), white[1] * inverseCurve(fy),
                                 white[2] * inverseCurve(fz)});
}

}  // namespace lab
}  // namespace tessaro

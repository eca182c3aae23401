#include <cmath>

#include "base/Numeric.h"
#include "qel/Color.h"
#include "tessaro/Qel.h"

using namespace tessaro;
using namespace tessaro::qel;

namespace {

using Triple = std::array<double, 3>;
using Transform = std::array<Triple, 3>;

constexpr int kChromaOffset = 128;
constexpr int kMaxLightness = 99;
constexpr int kDegreesPerSector = 60;
constexpr int kDegreesPerTurn = 360;
constexpr int kNoHue = -1;
constexpr double kComponentRange = 256;

constexpr Transform kRgbToXyz{
    {{0.412453, 0.35758, 0.180423}, {0.212671, 0.71516, 0.072169}, {0.019334, 0.119193, 0.950227}}};
constexpr Transform kXyzToRgb{{{3.240479, -1.53715, -0.498535},
                               {-0.969256, 1.875992, 0.041556},
                               {0.055648, -0.204043, 1.057311}}};

// D65, for components of 0..1 and of 0..256.
constexpr Triple kUnitWhite{0.95047, 1, 1.08883};
constexpr Triple kByteWhite{243.32032, 256, 278.74048};

// Both curves are a power law with a straight foot.
constexpr double kGammaFootEnd = 0.018;
constexpr double kGammaFootSlope = 4.5;
constexpr double kLabFootSlope = 7.787;
constexpr double kLabFootOffset = 16.0 / 116;

double removeGamma(int component) {
  const double c = component / kComponentRange;
  return c <= kGammaFootEnd ? c / kGammaFootSlope
                            : std::pow((c + 0.099) / 1.099, 2.2222222222222223);
}

int applyGamma(double c) {
  const double encoded =
      c <= kGammaFootEnd ? kGammaFootSlope * c : 1.099 * std::pow(c, 0.45) - 0.099;
  return clampComponent(truncateTo<int>(encoded * kComponentRange));
}

double labCurve(double t) {
  return t > 0.008856 ? std::pow(t, 1.0 / 3) : kLabFootSlope * t + kLabFootOffset;
}

double inverseLabCurve(double t) {
  return t > 0.206893 ? t * t * t : (t - kLabFootOffset) / kLabFootSlope;
}

int roundComponent(double value) { return clampComponent(truncateTo<int>(value + 0.5)); }

Triple transformed(const Transform& transform, const Triple& in) {
  const auto dot = [&](const Triple& row) {
    return row[0] * in[0] + row[1] * in[1] + row[2] * in[2];
  };
  return {dot(transform[0]), dot(transform[1]), dot(transform[2])};
}

void linearToLab(const Triple& rgb, const Triple& white, int* l, int* a, int* b) {
  const Triple xyz = transformed(kRgbToXyz, rgb);
  const double fx = labCurve(xyz[0] / white[0]);
  const double fy = labCurve(xyz[1] / white[1]);
  const double fz = labCurve(xyz[2] / white[2]);
  *l = std::min(roundComponent(116 * fy - 16), kMaxLightness);
  *a = roundComponent(kChromaOffset + 500 * (fx - fy));
  *b = roundComponent(kChromaOffset + 200 * (fy - fz));
}

Triple labToLinear(double l, double a, double b, const Triple& white) {
  const double fy = (l + 16) / 116;
  const double fx = fy + (a - kChromaOffset) / 500;
  const double fz = fy - (b - kChromaOffset) / 200;
  return transformed(kXyzToRgb, {white[0] * inverseLabCurve(fx), white[1] * inverseLabCurve(fy),
                                 white[2] * inverseLabCurve(fz)});
}

int hue(int r, int g, int b, int max, int spread) {
  if (max == r) return kDegreesPerSector * (g - b) / spread;
  if (max == g) return kDegreesPerSector * (b - r) / spread + 2 * kDegreesPerSector;
  return kDegreesPerSector * (r - g) / spread + 4 * kDegreesPerSector;
}

Triple hsvToRgb(double h, double s, double v) {
  if (s == 0) return {v, v, v};
  const double sector = std::floor(h / kDegreesPerSector);
  const double fraction = h / kDegreesPerSector - sector;
  const double low = (1 - s) * v;
  const double falling = (1 - s * fraction) * v;
  const double rising = (1 - (1 - fraction) * s) * v;
  const Triple sectors[] = {{v, rising, low},  {falling, v, low}, {low, v, rising},
                            {low, falling, v}, {rising, low, v},  {v, low, falling}};
  constexpr size_t kLast = std::size(sectors) - 1;
  return sectors[sector >= 0 && sector < kLast ? static_cast<size_t>(sector) : kLast];
}

}  // namespace

void rgb2yuv(int r, int g, int b, int* y, int* u, int* v) {
  constexpr int kOffsetAndRounding = kChromaOffset * 1024 + 511;
  *y = luminance(r, g, b);
  *u = (-173 * r - 340 * g + 512 * b + kOffsetAndRounding) >> 10;
  *v = (512 * r - 429 * g - 83 * b + kOffsetAndRounding) >> 10;
}

void yuv2rgb(int y, int u, int v, int* r, int* g, int* b) {
  u -= kChromaOffset;
  v -= kChromaOffset;
  *r = clampComponent(y + ((1441 * v) >> 10));
  *g = clampComponent(y + ((-734 * v - 354 * u) >> 10));
  *b = clampComponent(y + ((1822 * u) >> 10));
}

void rgb2hsv(int r, int g, int b, int* h, int* s, int* v) {
  const auto [min, max] = std::minmax({r, g, b});
  *v = max;
  if (max == min || max == 0) {
    *s = 0;
    *h = kNoHue;
    return;
  }
  *s = (max - min) * kMaxComponent / max;
  const int degrees = hue(r, g, b, max, max - min);
  *h = degrees < 0 ? degrees + kDegreesPerTurn : degrees;
}

void fhsv2rgb(double* r, double* g, double* b, double h, double s, double v) {
  const Triple rgb = hsvToRgb(h, s, v);
  *r = rgb[0];
  *g = rgb[1];
  *b = rgb[2];
}

void srgb2lab(int red, int green, int blue, int* l, int* a, int* b) {
  linearToLab({removeGamma(red), removeGamma(green), removeGamma(blue)}, kUnitWhite, l, a, b);
}

void rgb2lab(int red, int green, int blue, int* l, int* a, int* b) {
  const Triple rgb{static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue)};
  linearToLab(rgb, kByteWhite, l, a, b);
}

void lab2srgb(int l, int a, int b, int* red, int* green, int* blue) {
  const Triple rgb = labToLinear(l, a, b, kUnitWhite);
  *red = applyGamma(rgb[0]);
  *green = applyGamma(rgb[1]);
  *blue = applyGamma(rgb[2]);
}

void lab2rgb(int l, int a, int b, int* red, int* green, int* blue) {
  const Triple rgb = labToLinear(l, a, b, kByteWhite);
  *red = roundComponent(rgb[0]);
  *green = roundComponent(rgb[1]);
  *blue = roundComponent(rgb[2]);
}

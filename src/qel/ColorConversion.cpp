// Single colours between RGB and YUV, HSV or Lab.
#include <algorithm>
#include <cmath>

#include "base/ColorMath.h"
#include "base/Numeric.h"
#include "tessaro/Qel.h"

using namespace tessaro;

namespace {

using lab::Triple;

constexpr int kDegreesPerSector = 60;
constexpr int kDegreesPerTurn = 360;
constexpr int kNoHue = -1;
constexpr double kComponentRange = 256;

// Gamma is a power law with a straight foot.
constexpr double kGammaFootEnd = 0.018;
constexpr double kGammaFootSlope = 4.5;
constexpr double kGammaOffset = 0.099;
constexpr double kGammaGain = 1.099;
constexpr double kEncodingPower = 0.45;
constexpr double kDecodingPower = 2.2222222222222223;

double removeGamma(int component) {
  const double c = component / kComponentRange;
  return c <= kGammaFootEnd ? c / kGammaFootSlope
                            : std::pow((c + kGammaOffset) / kGammaGain, kDecodingPower);
}

int applyGamma(double c) {
  const double encoded = c <= kGammaFootEnd
                             ? kGammaFootSlope * c
                             : kGammaGain * std::pow(c, kEncodingPower) - kGammaOffset;
  return clampToByte(truncateTo<int>(encoded * kComponentRange));
}

int roundComponent(double value) { return clampToByte(truncateTo<int>(value + 0.5)); }

void linearToLab(const Triple& rgb, const Triple& white, int* l, int* a, int* b) {
  const Triple exact = lab::fromRgb(rgb, white, [](double t) { return std::pow(t, 1.0 / 3); });
  *l = std::min(roundComponent(exact[0]), lab::kMaxLightness);
  *a = roundComponent(exact[1]);
  *b = roundComponent(exact[2]);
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
  *y = ycc::luma(r, g, b);
  *u = ycc::cb(r, g, b);
  *v = ycc::cr(r, g, b);
}

void yuv2rgb(int y, int u, int v, int* r, int* g, int* b) {
  const auto [red, green, blue] = ycc::toRgb(y, u, v);
  *r = red;
  *g = green;
  *b = blue;
}

void rgb2hsv(int r, int g, int b, int* h, int* s, int* v) {
  const auto [min, max] = std::minmax({r, g, b});
  *v = max;
  if (max == min || max == 0) {
    *s = 0;
    *h = kNoHue;
    return;
  }
  *s = (max - min) * UINT8_MAX / max;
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
  linearToLab({removeGamma(red), removeGamma(green), removeGamma(blue)}, lab::kUnitWhite, l, a, b);
}

void rgb2lab(int red, int green, int blue, int* l, int* a, int* b) {
  linearToLab(lab::tripleOf(red, green, blue), lab::kByteWhite, l, a, b);
}

void lab2srgb(int l, int a, int b, int* red, int* green, int* blue) {
  const Triple rgb = lab::toRgb(l, a, b, lab::kUnitWhite);
  *red = applyGamma(rgb[0]);
  *green = applyGamma(rgb[1]);
  *blue = applyGamma(rgb[2]);
}

void lab2rgb(int l, int a, int b, int* red, int* green, int* blue) {
  const Triple rgb = lab::toRgb(l, a, b, lab::kByteWhite);
  *red = roundComponent(rgb[0]);
  *green = roundComponent(rgb[1]);
  *blue = roundComponent(rgb[2]);
}

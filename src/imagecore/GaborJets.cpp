// The responses of the Gabor bank at one point.
#include <limits>
#include <optional>

#include "base/CheckedShims.h"
#include "imagecore/Convolve.h"
#include "imagecore/GaborFilter.h"

namespace kvintcore_VA {
namespace {

// The two ways to lay a kernel on a point: with a boundary mode, and trusting that it fits.

template <typename Pixel>
auto bounded(int width, int height, const Pixel* picture, int x, int y, int boundary) {
  return [=](const float* kernel, int cols, int rows) {
    return convolve(x, y, width, height, picture, kernel, cols, rows, boundary);
  };
}

template <typename Pixel>
auto inside(int width, int height, const Pixel* picture, int x, int y) {
  return [=](const float* kernel, int cols, int rows) {
    return convolveNoHamidashi(x, y, width, height, picture, kernel, cols, rows);
  };
}

uint64_t joinMasks(uint32_t low, uint32_t high) {
  return uint64_t{high} << std::numeric_limits<uint32_t>::digits | low;
}

}  // namespace

struct GaborFilter::JetSelection {
  std::optional<uint64_t> mask;  // without one, every kernel
  bool keepsPlaces = false;

  bool holds(int dimension) const {
    if (!mask) return true;
    return dimension < std::numeric_limits<uint64_t>::digits && (*mask >> dimension & 1) != 0;
  }
};

template <typename Correlate>
void GaborFilter::computeJet(Correlate correlate, float (*valueOf)(float, float),
                             const JetSelection& selection, float* out) const {
  if (frequencyDomain_) {
    tessaro::fprintf_s(stderr, "FDomain not supported for Gabor Jets.\n");
    return;
  }
  forEachKernel([&](const Kernel& kernel, int dimension) {
    if (selection.holds(dimension)) {
      *out++ = valueOf(correlate(kernel.re, kernel.cols, kernel.rows),
                       correlate(kernel.im, kernel.cols, kernel.rows));
    } else if (selection.keepsPlaces) {
      *out++ = 0;
    }
  });
}

void GaborFilter::ComputeGaborPowerJet(int width, int height, const uint8_t* picture, int x, int y,
                                       float* out, int boundary) const {
  computeJet(bounded(width, height, picture, x, y, boundary), powerOf, {}, out);
}

void GaborFilter::ComputeGaborPowerJetFloat(int width, int height, const float* picture, int x,
                                            int y, float* out, int boundary) const {
  computeJet(bounded(width, height, picture, x, y, boundary), powerOf, {}, out);
}

void GaborFilter::ComputeGaborPhaseJet(int width, int height, const uint8_t* picture, int x, int y,
                                       float* out, int boundary) const {
  computeJet(bounded(width, height, picture, x, y, boundary), phaseOf, {}, out);
}

void GaborFilter::ComputeGaborPowerJetNoHamidashi(int width, int height, const uint8_t* picture,
                                                  int x, int y, float* out) const {
  computeJet(inside(width, height, picture, x, y), powerOf, {}, out);
}

template <typename Pixel>
void GaborFilter::ComputeGaborPowerJetDimMask(int width, int height, const Pixel* picture, int x,
                                              int y, float* out, uint32_t lowMask,
                                              uint32_t highMask, int boundary) const {
  computeJet(bounded(width, height, picture, x, y, boundary), powerOf,
             {.mask = joinMasks(lowMask, highMask)}, out);
}

template <typename Pixel>
void GaborFilter::ComputeGaborPowerJetDimMaskNoHamidashi(int width, int height,
                                                         const Pixel* picture, int x, int y,
                                                         float* out, uint32_t lowMask,
                                                         uint32_t highMask) const {
  computeJet(inside(width, height, picture, x, y), powerOf, {.mask = joinMasks(lowMask, highMask)},
             out);
}

template void GaborFilter::ComputeGaborPowerJetDimMask(int, int, const uint8_t*, int, int, float*,
                                                       uint32_t, uint32_t, int) const;
template void GaborFilter::ComputeGaborPowerJetDimMask(int, int, const float*, int, int, float*,
                                                       uint32_t, uint32_t, int) const;
template void GaborFilter::ComputeGaborPowerJetDimMaskNoHamidashi(int, int, const uint8_t*, int,
                                                                  int, float*, uint32_t,
                                                                  uint32_t) const;
template void GaborFilter::ComputeGaborPowerJetDimMaskNoHamidashi(int, int, const float*, int, int,
                                                                  float*, uint32_t, uint32_t) const;

void GaborFilter::ComputeGaborPowerJetDimMaskAll(int width, int height, const uint8_t* picture,
                                                 int x, int y, float* out, uint32_t lowMask,
                                                 uint32_t highMask, int /*boundary*/) const {
  computeJet(bounded(width, height, picture, x, y, kBoundaryZero), powerOf,
             {.mask = joinMasks(lowMask, highMask), .keepsPlaces = true}, out);
}

void GaborFilter::ComputeGaborPowerJetDimMaskAllNoHamidashi(int width, int height,
                                                            const uint8_t* picture, int x, int y,
                                                            float* out, uint32_t lowMask,
                                                            uint32_t highMask) const {
  computeJet(inside(width, height, picture, x, y), powerOf,
             {.mask = joinMasks(lowMask, highMask), .keepsPlaces = true}, out);
}

}  // namespace kvintcore_VA

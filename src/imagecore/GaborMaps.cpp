// Filtering whole pictures with the Gabor bank.
#include "base/CheckedShims.h"
#include "imagecore/Convolve.h"
#include "imagecore/Fft.h"
#include "imagecore/GaborFilter.h"

namespace kvintcore_VA {
namespace {

// The map of one kernel among `maps`, which is null when the caller does not want them.
float* mapOf(float* maps, int dimension, int width, int height) {
  return !maps ? nullptr : maps + static_cast<size_t>(dimension) * width * height;
}

}  // namespace

void GaborFilter::GaborPower(int width, int height, const uint8_t* picture, float* power,
                             int boundary) const {
  GaborPowerPhase(width, height, picture, power, nullptr, boundary);
}

void GaborFilter::GaborPhase(int width, int height, const uint8_t* picture, float* phase,
                             int boundary) const {
  if (frequencyDomain_) {
    tessaro::fprintf_s(stderr, "fdomain computation is not supported for phase information !\n");
    return;
  }
  GaborPowerPhase(width, height, picture, nullptr, phase, boundary);
}

void GaborFilter::GaborPowerPhase(int width, int height, const uint8_t* picture, float* power,
                                  float* phase, int boundary) const {
  if (frequencyDomain_) {
    filterThroughFft(width, height, picture, power, phase);
    return;
  }
  forEachKernel([&](const Kernel& kernel, int dimension) {
    ConvComplexPowerPhase(width, height, picture, mapOf(power, dimension, width, height),
                          mapOf(phase, dimension, width, height), kernel.re, kernel.im, kernel.cols,
                          kernel.rows, boundary, skip_);
  });
}

void GaborFilter::GaborPowerFloat(int width, int height, const float* picture, float* power,
                                  int boundary) const {
  GaborPowerPhaseFloat(width, height, picture, power, nullptr, boundary);
}

void GaborFilter::GaborPhaseFloat(int width, int height, const float* picture, float* phase,
                                  int boundary) const {
  GaborPowerPhaseFloat(width, height, picture, nullptr, phase, boundary);
}

void GaborFilter::GaborPowerPhaseFloat(int width, int height, const float* picture, float* power,
                                       float* phase, int boundary) const {
  forEachKernel([&](const Kernel& kernel, int dimension) {
    ConvComplexPowerPhaseFloat(width, height, picture, mapOf(power, dimension, width, height),
                               mapOf(phase, dimension, width, height), kernel.re, kernel.im,
                               kernel.cols, kernel.rows, boundary, skip_);
  });
}

void GaborFilter::filterThroughFft(int width, int height, const uint8_t* picture, float* power,
                                   float* phase) const {
  if (!GetGaborKernel()) return;
  const int cols = GetKernelCols(0);
  const int rows = GetKernelRows(0);
  std::vector<float> re(kernelArea(0));
  std::vector<float> im(re.size());
  if (FOURIER::fft2(width, height, picture, cols, rows, re.data(), im.data()) == 0) return;

  forEachKernel([&](const Kernel& kernel, int dimension) {
    if (kernel.cols != cols || kernel.rows != rows) return;
    ConvPowerPhaseFDomain(width, height, re.data(), im.data(),
                          mapOf(power, dimension, width, height),
                          mapOf(phase, dimension, width, height), cols, rows, kernel.re, kernel.im);
  });
}

void GaborFilter::ConvPowerFDomain(int width, int height, const float* pictureRe,
                                   const float* pictureIm, float* power, int gridCols, int gridRows,
                                   const float* kernelRe, const float* kernelIm) {
  ConvPowerPhaseFDomain(width, height, pictureRe, pictureIm, power, nullptr, gridCols, gridRows,
                        kernelRe, kernelIm);
}

void GaborFilter::ConvPowerPhaseFDomain(int width, int height, const float* pictureRe,
                                        const float* pictureIm, float* power, float* phase,
                                        int gridCols, int gridRows, const float* kernelRe,
                                        const float* kernelIm) {
  if (width < 1 || width > gridCols || height < 1 || height > gridRows) return;
  std::vector<float> re(static_cast<size_t>(gridCols) * gridRows);
  std::vector<float> im(re.size());
  for (size_t i = 0; i < re.size(); ++i) {
    re[i] = pictureRe[i] * kernelRe[i] - pictureIm[i] * kernelIm[i];
    im[i] = pictureIm[i] * kernelRe[i] + pictureRe[i] * kernelIm[i];
  }
  if (FOURIER::ifft2(gridCols, gridRows, re.data(), im.data()) == 0) return;

  for (int y = 0; y < height; ++y) {
    const int first = ((gridRows - height) / 2 + y) * gridCols + (gridCols - width) / 2;
    for (int i = first; i < first + width; ++i) {
      if (power) *power++ = powerOf(re[i], im[i]);
      if (phase) *phase++ = phaseOf(re[i], im[i]);
    }
  }
}

}  // namespace kvintcore_VA

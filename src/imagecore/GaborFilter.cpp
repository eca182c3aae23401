// The bank's configuration, its layout and the making of its kernels.
#include "imagecore/GaborFilter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Allocation.h"
#include "base/CheckedShims.h"
#include "base/DecimalText.h"
#include "imagecore/Fft.h"

namespace kvintcore_VA {
namespace {

using tessaro::DecimalText;
using tessaro::printf_s;

// The kernels are defined with these values, not with the nearest floats.
constexpr float kPi = 3.141592f;
constexpr float kTwoPi = 6.283184f;
constexpr float kPlainVariance = 39.4784f;
constexpr double kSqrtPi = 1.7724536737970997;

constexpr int kParts = 2;  // real and imaginary

// Leaves `array` empty and says so when memory runs out.
void resizeOrReport(std::vector<float>& array, int count, const char* name) {
  array = std::vector<float>();
  if (!tessaro::tryAllocating([&] { array.resize(std::max(count, 0)); })) {
    printf_s("new :: %s Allocation Error!! GaborFilter()\n", name);
  }
}

void assignOrReport(std::vector<float>& array, const float* values, int count, const char* name) {
  resizeOrReport(array, count, name);
  std::copy_n(values, array.size(), array.begin());
}

int sizeAt(const std::vector<int>& sizes, int frequency) {
  return frequency >= 0 && frequency < std::ssize(sizes) ? sizes[frequency] : 0;
}

int largestOf(const std::vector<int>& sizes, int count) {
  int largest = 0;
  for (int frequency = 0; frequency < count; ++frequency) {
    largest = std::max(largest, sizeAt(sizes, frequency));
  }
  return largest;
}

}  // namespace

// A plane wave under a Gaussian envelope, less a constant that takes out its mean.
struct GaborFilter::Wave {
  double number;    // radians per pixel
  double variance;  // of the envelope, in radians squared
  double gain = 1;
  double mean = 0;
};

void GaborFilter::SetOrientations(const float* radians, int count) {
  assignOrReport(orientations_, radians, count, "orientation");
}

void GaborFilter::SetOrientationsAuto(int count) {
  resizeOrReport(orientations_, count, "orientation");
  for (int i = 0; i < std::ssize(orientations_); ++i) orientations_[i] = i * (kPi / count);
}

void GaborFilter::SetFrequencies(const float* values, int count) {
  assignOrReport(frequencies_, values, count, "frequency");
}

void GaborFilter::SetRows(const int* values, int count) {
  rows_.assign(values, values + std::max(count, 0));
}

void GaborFilter::SetCols(const int* values, int count) {
  cols_.assign(values, values + std::max(count, 0));
}

void GaborFilter::DefaultConfig() {
  constexpr std::array kFrequencies{0.3536f, 0.2973f, 0.25f, 0.2102f, 0.1768f};
  constexpr int kOrientationCount = 8;
  constexpr int kSide = 24;

  frequencyDomain_ = false;
  kernelType_ = kPlain;
  orientationCount_ = kOrientationCount;
  SetOrientationsAuto(orientationCount_);
  frequencyCount_ = kFrequencies.size();
  assignOrReport(frequencies_, kFrequencies.data(), frequencyCount_, "sigma");
  rows_.assign(frequencyCount_, kSide);
  cols_.assign(frequencyCount_, kSide);
}

void GaborFilter::PrintConfig() const {
  printf_s("######### Gabor Filter Config ##################\n");
  printf_s("%s Domain Gabor Kernel.\n", frequencyDomain_ ? "Frequency" : "Spatial");
  printf_s("num of orientations = %d\n", orientationCount_);
  printf_s("       orientation  : \n");
  for (int o = 0; o < orientationCount_ && o < std::ssize(orientations_); ++o) {
    printf_s("   %s\n", DecimalText(orientations_[o]).c_str());
  }
  printf_s("num of frequencies       = %d", frequencyCount_);
  for (int f = 0; f < frequencyCount_ && f < std::ssize(frequencies_); ++f) {
    printf_s("   %s (%dx%d)\n", DecimalText(frequencies_[f]).c_str(), GetKernelRows(f),
             GetKernelCols(f));
  }
  printf_s("#####################################################\n");
}

bool GaborFilter::Init() {
  jetDimension_ = orientationCount_ * frequencyCount_;
  return MakeGaborKernels();
}

bool GaborFilter::isConfigured() const {
  if (orientationCount_ < 0 || orientationCount_ > std::ssize(orientations_) ||
      frequencyCount_ < 0 || frequencyCount_ > std::ssize(frequencies_)) {
    return false;
  }
  for (int f = 0; f < frequencyCount_; ++f) {
    if (GetKernelRows(f) < 1 || GetKernelCols(f) < 1) return false;
  }
  return true;
}

bool GaborFilter::MakeGaborKernels() {
  kernels_.clear();
  if (!isConfigured()) return false;
  kernels_.resize(GetGaborKernelBufferSize());
  for (int f = 0; f < frequencyCount_; ++f) {
    for (int o = 0; o < orientationCount_; ++o) {
      float* kernel = &kernels_[GetMemoryOffset(f, o)];
      if (kernelType_ == kPlain) MakeSpatialGaborKernel(kernel, f, o);
      if (kernelType_ == kMalsburg) MakeSpatialGaborKernelMalsburg(kernel, f, o);
      if (kernelType_ == kMalsburg2) MakeSpatialGaborKernelMalsburg2(kernel, f, o);
      if (frequencyDomain_) MakeFrequentialGaborKernel(kernel, f);
    }
  }
  return true;
}

void GaborFilter::sampleWave(float* dst, int frequency, int orientation, const Wave& wave) const {
  // For the FFT the centre moves to the first value, and the kernel wraps around its edges.
  const auto coordinate = [this](int index, int size) -> double {
    const int centre = size / 2 - 1;
    if (!frequencyDomain_) return centre - index;
    return index <= centre ? index : index - size;
  };
  const double angle = orientations_[orientation];
  const double sharpness = wave.number * wave.number / wave.variance;
  float* re = dst;
  float* im = dst + kernelArea(frequency);
  for (int row = 0; row < rows_[frequency]; ++row) {
    const double y = coordinate(row, rows_[frequency]);
    for (int col = 0; col < cols_[frequency]; ++col) {
      const double x = coordinate(col, cols_[frequency]);
      const double envelope = wave.gain * sharpness * std::exp(-sharpness * (x * x + y * y) / 2);
      const double phase = wave.number * (x * std::cos(angle) + y * std::sin(angle));
      *re++ = static_cast<float>(envelope * (std::cos(phase) - wave.mean));
      *im++ = static_cast<float>(envelope * (-std::sin(phase) - wave.mean));
    }
  }
}

void GaborFilter::MakeSpatialGaborKernel(float* dst, int frequency, int orientation) const {
  sampleWave(dst, frequency, orientation, {kTwoPi * frequencies_[frequency], kPlainVariance});
}

void GaborFilter::MakeSpatialGaborKernelMalsburg(float* dst, int frequency, int orientation) const {
  const double sigma = frequencies_[frequency] * kPi;
  sampleWave(dst, frequency, orientation,
             {.number = kPi * std::exp2(-(frequency + 2) / 2.0),
              .variance = sigma * sigma,
              .gain = std::pow(std::cos(double{orientations_[orientation]}), 2),
              .mean = std::exp(-sigma * sigma / 2)});
}

void GaborFilter::MakeSpatialGaborKernelMalsburg2(float* dst, int frequency,
                                                  int orientation) const {
  constexpr int kLongestWave = 32;  // pixels
  const double number = kTwoPi * std::exp2(frequency) / kLongestWave;
  const double sigma = frequencies_[frequency] * kPi;
  sampleWave(dst, frequency, orientation,
             {.number = number,
              .variance = sigma * sigma,
              .gain = std::pow(std::cos(double{orientations_[orientation]}), 2),
              .mean = number * std::exp(-sigma * sigma / 2) / (kSqrtPi * sigma)});
}

void GaborFilter::MakeFrequentialGaborKernel(float* dst, int frequency) const {
  FOURIER::fft2(cols_[frequency], rows_[frequency], dst, dst + kernelArea(frequency));
}

int GaborFilter::GetKernelRows(int frequency) const { return sizeAt(rows_, frequency); }

int GaborFilter::GetKernelCols(int frequency) const { return sizeAt(cols_, frequency); }

int GaborFilter::GetMaxKernelRow() const { return largestOf(rows_, frequencyCount_); }

int GaborFilter::GetMaxKernelCol() const { return largestOf(cols_, frequencyCount_); }

int GaborFilter::GetMemoryOffset(int frequency, int orientation) const {
  int area = orientation * kernelArea(frequency);
  for (int f = 0; f < frequency; ++f) area += orientationCount_ * kernelArea(f);
  return kParts * area;
}

float* GaborFilter::GetGaborPowerResponsePointer(int width, int height, int frequency,
                                                 int orientation, float* base) const {
  return base + static_cast<size_t>(frequency * orientationCount_ + orientation) * width * height;
}

const float* GaborFilter::GetGaborKernel(int frequency, int orientation, int part) const {
  if (kernels_.empty() || std::ssize(kernels_) != GetGaborKernelBufferSize()) {
    tessaro::fprintf_s(stderr, "ERROR!! gabor_ == 0\nMaybe gabor.cfg??\n");
    return nullptr;
  }
  return kernels_.data() + GetMemoryOffset(frequency, orientation) + part * kernelArea(frequency);
}

}  // namespace kvintcore_VA

// Correlation of whole pictures. Each sum adds its taps in the order that `convolve` does, so the
// two agree to the bit on finite values; the speed comes from working on many pixels at once.
#include "imagecore/Convolve.h"

#include <array>
#include <cmath>
#include <vector>

#include "imagecore/Boundary.h"

namespace kvintcore_VA {
namespace {

// Where on the picture the sums are taken, and how.
struct Window {
  int width;
  int height;
  int cols;
  int rows;
  int boundary;
  int skip = 1;
};

// The rows under the kernel as it moves down the picture, as floats and with their margins filled
// in, so that the sums need not look out for edges.
template <typename Pixel>
class RowCorrelator {
 public:
  RowCorrelator(const Pixel* picture, const Window& window)
      : picture_(picture),
        window_(window),
        sums_((window.width + kBlock - 1) / kBlock * kBlock),
        stride_(sums_.size() + window.cols),
        ring_(stride_ * window.rows),
        nextRow_(-anchorOf(window.rows)) {}

  // Only downward.
  void moveTo(int y) {
    const int top = y - anchorOf(window_.rows);
    for (int row = std::max(nextRow_, top); row < top + window_.rows; ++row) load(row);
    nextRow_ = top + window_.rows;
  }

  // The sums of the current row, valid until the next call.
  const float* correlate(const float* kernel) {
    taps_.clear();
    for (int row = 0; row < window_.rows; ++row) {
      const float* values = slotOf(nextRow_ - window_.rows + row);
      for (int col = 0; col < window_.cols; ++col) {
        const float weight = kernel[row * window_.cols + col];
        if (weight != 0) taps_.push_back({values + col, weight});
      }
    }
    for (size_t x = 0; x < sums_.size(); x += kBlock) {
      std::array<float, kBlock> block{};
      for (const Tap tap : taps_) {
#pragma GCC unroll 32
        for (size_t i = 0; i < kBlock; ++i) block[i] += tap.weight * tap.values[x + i];
      }
      std::copy(block.begin(), block.end(), sums_.begin() + x);
    }
    return sums_.data();
  }

 private:
  // As many sums as stay in vector registers while the taps pass.
  static constexpr size_t kBlock = 32;

  struct Tap {
    const float* values;
    float weight;
  };

  float* slotOf(int y) { return &ring_[(y + window_.rows) % window_.rows * stride_]; }

  void load(int y) {
    const auto [width, height, cols, rows, boundary, skip] = window_;
    float* slot = slotOf(y);
    const std::optional<int> source = resolvePosition(y, height, boundary);
    if (!source) {
      std::fill_n(slot, stride_, static_cast<float>(blankFor<Pixel>(boundary)));
      return;
    }
    const Pixel* pixels = picture_ + static_cast<size_t>(*source) * width;
    const int left = anchorOf(cols);
    std::copy_n(pixels, width, slot + left);
    for (int margin = 0; margin < cols - 1; ++margin) {
      const int x = margin < left ? margin - left : width + margin - left;
      slot[left + x] = valueAt(x, 0, width, 1, pixels, boundary);
    }
  }

  const Pixel* picture_;
  Window window_;
  std::vector<float> sums_;
  size_t stride_;
  std::vector<float> ring_;
  int nextRow_;
  std::vector<Tap> taps_;
};

// Calls `visit` for each row of the grid with the correlator moved there and the row's offset.
template <typename Pixel, typename Visit>
void forEachGridRow(const Pixel* picture, const Window& window, Visit visit) {
  if (window.width < 1 || window.height < 1 || window.cols < 1 || window.rows < 1) return;
  RowCorrelator<Pixel> correlator(picture, window);
  for (int y = 0; y < window.height; y += std::max(window.skip, 1)) {
    correlator.moveTo(y);
    visit(correlator, static_cast<size_t>(y) * window.width);
  }
}

template <typename Out>
void fillOffGrid(const Window& window, Out* out) {
  if (window.skip <= 1 || !out) return;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x, ++out) {
      if (x % window.skip != 0 || y % window.skip != 0) *out = out[-1];
    }
  }
}

template <typename Pixel, typename Out, typename Convert>
void filter(const Pixel* picture, const float* kernel, const Window& window, Out* out,
            Convert convert) {
  forEachGridRow(picture, window, [&](RowCorrelator<Pixel>& row, size_t offset) {
    const float* sums = row.correlate(kernel);
    std::transform(sums, sums + window.width, out + offset, convert);
  });
  fillOffGrid(window, out);
}

template <typename Pixel>
void filterComplex(const Pixel* picture, const float* kernelRe, const float* kernelIm,
                   const Window& window, float* power, float* phase) {
  std::vector<float> re;
  forEachGridRow(picture, window, [&](RowCorrelator<Pixel>& row, size_t offset) {
    const float* sums = row.correlate(kernelRe);
    re.assign(sums, sums + window.width);
    const float* im = row.correlate(kernelIm);
    if (power) std::transform(re.begin(), re.end(), im, power + offset, powerOf);
    if (phase) std::transform(re.begin(), re.end(), im, phase + offset, phaseOf);
  });
  fillOffGrid(window, power);
  fillOffGrid(window, phase);
}

// The low 8 bits of a magnitude. From 2^31 on they are 0 in every float.
uint8_t lowByteOf(float magnitude) {
  return static_cast<uint8_t>(static_cast<int32_t>(magnitude < 0x1p31f ? magnitude : 0));
}

constexpr auto kAsIs = [](float sum) { return sum; };
constexpr auto kAbsoluteByte = [](float sum) { return lowByteOf(std::abs(sum)); };
constexpr auto kPositiveByte = [](float sum) {
  return static_cast<char>(lowByteOf(std::max(sum, 0.0f)));
};

}  // namespace

void Conv2(int width, int height, const uint8_t* picture, float* out, const float* kernel, int cols,
           int rows, int boundary, int skip) {
  filter(picture, kernel, {width, height, cols, rows, boundary, skip}, out, kAsIs);
}

void Conv2UCABS(int width, int height, const uint8_t* picture, uint8_t* out, const float* kernel,
                int cols, int rows, int boundary, int skip) {
  filter(picture, kernel, {width, height, cols, rows, boundary, skip}, out, kAbsoluteByte);
}

void ConvF2UCABS(int width, int height, const float* picture, uint8_t* out, const float* kernel,
                 int cols, int rows, int boundary, int skip) {
  filter(picture, kernel, {width, height, cols, rows, boundary, skip}, out, kAbsoluteByte);
}

void Conv2C(int width, int height, const uint8_t* picture, char* out, const float* kernel, int cols,
            int rows, int boundary, int skip) {
  filter(picture, kernel, {width, height, cols, rows, boundary, skip}, out, kPositiveByte);
}

float powerOf(float re, float im) { return std::sqrt(re * re + im * im); }

float phaseOf(float re, float im) { return static_cast<float>(std::atan2(double{im}, double{re})); }

void ConvComplexPowerPhase(int width, int height, const uint8_t* picture, float* power,
                           float* phase, const float* kernelRe, const float* kernelIm, int cols,
                           int rows, int boundary, int skip) {
  filterComplex(picture, kernelRe, kernelIm, {width, height, cols, rows, boundary, skip}, power,
                phase);
}

void ConvComplexPowerPhaseFloat(int width, int height, const float* picture, float* power,
                                float* phase, const float* kernelRe, const float* kernelIm,
                                int cols, int rows, int boundary, int skip) {
  filterComplex(picture, kernelRe, kernelIm, {width, height, cols, rows, boundary, skip}, power,
                phase);
}

void ConvComplexPower(int width, int height, const uint8_t* picture, float* power,
                      const float* kernelRe, const float* kernelIm, int cols, int rows,
                      int boundary, int skip) {
  ConvComplexPowerPhase(width, height, picture, power, nullptr, kernelRe, kernelIm, cols, rows,
                        boundary, skip);
}

void ConvComplexPowerFloat(int width, int height, const float* picture, float* power,
                           const float* kernelRe, const float* kernelIm, int cols, int rows,
                           int boundary, int skip) {
  ConvComplexPowerPhaseFloat(width, height, picture, power, nullptr, kernelRe, kernelIm, cols, rows,
                             boundary, skip);
}

void ConvComplexPhase(int width, int height, const uint8_t* picture, float* phase,
                      const float* kernelRe, const float* kernelIm, int cols, int rows,
                      int boundary, int skip) {
  ConvComplexPowerPhase(width, height, picture, nullptr, phase, kernelRe, kernelIm, cols, rows,
                        boundary, skip);
}

void ConvComplexPhaseFloat(int width, int height, const float* picture, float* phase,
                           const float* kernelRe, const float* kernelIm, int cols, int rows,
                           int boundary, int skip) {
  ConvComplexPowerPhaseFloat(width, height, picture, nullptr, phase, kernelRe, kernelIm, cols, rows,
                             boundary, skip);
}

void ApplyXDirectionalFilter(int taps, const float* kernel, int width, int height,
                             const uint8_t* in, float* out) {
  filter(in, kernel, {width, height, taps, 1, kBoundaryZero}, out, kAsIs);
}

void ApplyYDirectionalFilter(int taps, const float* kernel, int width, int height, const float* in,
                             float* out) {
  filter(in, kernel, {width, height, 1, taps, kBoundaryZero}, out, kAsIs);
}

template <typename Pixel>
void ApplySeparableFilter(int taps, const float* kernelX, const float* kernelY, int width,
                          int height, const Pixel* in, float* out) {
  // The second pass can work in place: it has read a row before it writes it.
  filter(in, kernelX, {width, height, taps, 1, kBoundaryZero}, out, kAsIs);
  ApplyYDirectionalFilter(taps, kernelY, width, height, out, out);
}

template void ApplySeparableFilter(int, const float*, const float*, int, int, const uint8_t*,
                                   float*);
template void ApplySeparableFilter(int, const float*, const float*, int, int, const int32_t*,
                                   float*);
template void ApplySeparableFilter(int, const float*, const float*, int, int, const float*, float*);

}  // namespace kvintcore_VA

#include "qel/Haar.h"

#include <algorithm>
#include <bit>

namespace tessaro::qel {
namespace {

constexpr double kScale = 0.707106781;

// How many of `count` samples are sums after that many steps.
int sumsAfter(int count, int steps) { return ((count - 1) >> steps) + 1; }

// The steps that leave one sum.
int stepsFor(int count) { return count < 2 ? 0 : Haar::log_2(count - 1) + 1; }

}  // namespace

void Haar::setSize(int width, int height) {
  width_ = width;
  height_ = height;
}

int Haar::log_2(int n) {
  return n < 2 ? 0 : static_cast<int>(std::bit_width(static_cast<unsigned>(n))) - 1;
}

inline void Haar::split(double* samples, size_t count, size_t stride, size_t lanes) {
  const size_t pairs = count / 2;
  const size_t sums = count - pairs;
  differences_.resize(std::max(differences_.size(), pairs * lanes));
  double* differences = differences_.data();
  for (size_t k = 0; k < pairs; ++k) {
    for (size_t lane = 0; lane < lanes; ++lane) {
      const double first = samples[2 * k * stride + lane];
      const double second = samples[(2 * k + 1) * stride + lane];
      samples[k * stride + lane] = (first + second) * kScale;
      differences[k * lanes + lane] = (first - second) * kScale;
    }
  }
  for (size_t lane = 0; sums > pairs && lane < lanes; ++lane) {
    samples[pairs * stride + lane] = 2 * samples[(count - 1) * stride + lane] * kScale;
  }
  for (size_t k = 0; k < pairs; ++k) {
    for (size_t lane = 0; lane < lanes; ++lane) {
      samples[(sums + k) * stride + lane] = differences[k * lanes + lane];
    }
  }
}

void Haar::join(double* samples, size_t count, size_t stride, size_t lanes) {
  const size_t pairs = count / 2;
  const size_t sums = count - pairs;
  for (double* line = samples; line != samples + lanes; ++line) {
    differences_.assign(sums, 0);
    for (size_t k = 0; k < pairs; ++k) differences_[k] = line[(sums + k) * stride];
    // From the end, so that no sum is overwritten before it is used.
    for (size_t k = sums; k-- > 0;) {
      const double sum = line[k * stride];
      line[2 * k * stride] = (sum + differences_[k]) * kScale;
      if (k < pairs) line[(2 * k + 1) * stride] = (sum - differences_[k]) * kScale;
    }
  }
}

void Haar::decompositionStepRow(double* row, int count) { split(row, count, 1, 1); }

void Haar::reconstructionStepRow(double* row, int count) { join(row, count, 1, 1); }

void Haar::decompositionStepColumn(double* top, int count, int columns) {
  // Wide enough to read whole cache lines, narrow enough to keep the differences small.
  constexpr int kStrip = 64;
  for (int left = 0; left < columns; left += kStrip) {
    split(top + left, count, width_, std::min(kStrip, columns - left));
  }
}

void Haar::reconstructionStepColumn(double* top, int count, int columns) {
  join(top, count, width_, columns);
}

void Haar::decomposition(double* samples) {
  for (int step = 0; step < stepsFor(width_); ++step) {
    decompositionStepRow(samples, sumsAfter(width_, step));
  }
}

void Haar::reconstruction(double* samples) {
  for (int step = stepsFor(width_); step-- > 0;) {
    reconstructionStepRow(samples, sumsAfter(width_, step));
  }
}

void Haar::decomposition2DNS(double* samples) {
  for (int step = 0; step < stepsFor(std::min(width_, height_)); ++step) {
    const int columns = sumsAfter(width_, step);
    const size_t rows = sumsAfter(height_, step);
    for (size_t y = 0; y < rows; ++y) decompositionStepRow(samples + y * width_, columns);
    decompositionStepColumn(samples, rows, columns);
  }
}

void Haar::reconstruction2DNS(double* samples) {
  for (int step = stepsFor(std::min(width_, height_)); step-- > 0;) {
    const int columns = sumsAfter(width_, step);
    const size_t rows = sumsAfter(height_, step);
    reconstructionStepColumn(samples, rows, columns);
    for (size_t y = 0; y < rows; ++y) reconstructionStepRow(samples + y * width_, columns);
  }
}

}  // namespace tessaro::qel

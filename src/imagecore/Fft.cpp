#include "imagecore/Fft.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/Allocation.h"
#include "base/CheckedShims.h"

namespace kvintcore_VA::FOURIER {
namespace {

using tessaro::fprintf_s;

// A direction of the two-dimensional transform, with the names that its messages use.
struct Direction {
  int inverse;
  const char* function;
  const char* width;
  const char* height;
};

constexpr Direction kForward{0, "fft2", "fftw", "ffth"};
constexpr Direction kInverse{1, "ifft2", "ifft2::width", "ifft2::height"};

bool isPowerOfTwo(int n) { return n > 0 && std::has_single_bit(static_cast<unsigned>(n)); }

bool acceptsSize(int width, int height, const Direction& direction) {
  if (isPowerOfTwo(width) && isPowerOfTwo(height)) return true;
  fprintf_s(stderr, "fft:: Error! %s(FFT kernel size) should be power of 2!\n",
            isPowerOfTwo(width) ? direction.height : direction.width);
  return false;
}

void reverseBitOrder(float* re, float* im, int length) {
  for (int i = 1, reversed = 0; i < length; ++i) {
    int bit = length / 2;
    for (; (reversed & bit) != 0; bit /= 2) reversed ^= bit;
    reversed |= bit;
    if (reversed > i) {
      std::swap(re[i], re[reversed]);
      std::swap(im[i], im[reversed]);
    }
  }
}

// Joins neighbouring transforms of `half` values into ones of twice that length.
void joinHalves(float* re, float* im, int length, int half) {
  const double angle = static_cast<float>(std::numbers::pi / half);
  const auto stepRe = static_cast<float>(std::cos(angle));
  const auto stepIm = static_cast<float>(-std::sin(angle));
  float twiddleRe = 1;
  float twiddleIm = 0;
  for (int first = 0; first < half; ++first) {
    for (int even = first; even < length; even += 2 * half) {
      const int odd = even + half;
      const float turnedRe = twiddleRe * re[odd] - twiddleIm * im[odd];
      const float turnedIm = twiddleRe * im[odd] + twiddleIm * re[odd];
      re[odd] = re[even] - turnedRe;
      im[odd] = im[even] - turnedIm;
      re[even] += turnedRe;
      im[even] += turnedIm;
    }
    const float nextRe = twiddleRe * stepRe - twiddleIm * stepIm;
    twiddleIm = twiddleRe * stepIm + twiddleIm * stepRe;
    twiddleRe = nextRe;
  }
}

void transformRows(int width, int height, float* re, float* im, int inverse) {
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    fft1(re + y * width, im + y * width, width, computeExponentOfTwo(width), inverse);
  }
}

int transform(int width, int height, float* re, float* im, const Direction& direction) {
  if (!acceptsSize(width, height, direction)) return 0;
  const auto workArray = [&](const char* name) {
    auto array = tessaro::make<std::vector<float>>(static_cast<size_t>(width) * height);
    if (!array) {
      fprintf_s(stderr, "Allocation Error!! FFT %s()::new %s\n", direction.function, name);
    }
    return array;
  };
  const auto columnsRe = workArray("real_buffer");
  if (!columnsRe) return 0;
  const auto columnsIm = workArray("imag_buffer");
  if (!columnsIm) return 0;

  transformRows(width, height, re, im, direction.inverse);
  Transpose1(width, height, re, columnsRe->data());
  Transpose1(width, height, im, columnsIm->data());
  transformRows(height, width, columnsRe->data(), columnsIm->data(), direction.inverse);
  Transpose2(width, height, columnsRe->data(), re);
  Transpose2(width, height, columnsIm->data(), im);
  return 1;
}

}  // namespace

int computeExponentOfTwo(int n) {
  return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(n, 1)))) - 1;
}

int fft1(float* re, float* im, int length, int exponent, int inverse) {
  if (!isPowerOfTwo(length) || exponent != computeExponentOfTwo(length)) {
    fprintf_s(stderr, "ERROR! in fft1! length should be power of 2!\n");
    return 0;
  }
  // The inverse is the forward transform between two conjugations.
  if (inverse == kInverse.inverse) std::transform(im, im + length, im, std::negate{});
  reverseBitOrder(re, im, length);
  for (int half = 1; half < length; half *= 2) joinHalves(re, im, length, half);
  if (inverse == kInverse.inverse) {
    for (int i = 0; i < length; ++i) {
      re[i] /= static_cast<float>(length);
      im[i] /= static_cast<float>(-length);
    }
  }
  return 1;
}

int fft2(int width, int height, float* re, float* im) {
  return transform(width, height, re, im, kForward);
}

int ifft2(int width, int height, float* re, float* im) {
  return transform(width, height, re, im, kInverse);
}

int fft2(int width, int height, const uint8_t* picture, int gridWidth, int gridHeight, float* re,
         float* im) {
  if (!acceptsSize(gridWidth, gridHeight, kForward)) return 0;
  if (width < 0 || width > gridWidth || height < 0 || height > gridHeight) return 0;

  const size_t stride = gridWidth;
  std::fill_n(re, stride * gridHeight, 0.0f);
  std::fill_n(im, stride * gridHeight, 0.0f);
  float* corner = re + (gridHeight - height) / 2 * stride + (gridWidth - width) / 2;
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    std::copy_n(picture + y * width, width, corner + y * stride);
  }
  return fft2(gridWidth, gridHeight, re, im);
}

void fft2power(int width, int height, const float* re, const float* im, float* power) {
  for (int i = 0; i < width * height; ++i) power[i] = re[i] * re[i] + im[i] * im[i];
}

void Transpose1(int width, int height, const float* src, float* dst) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) dst[x * height + y] = src[y * width + x];
  }
}

void Transpose2(int width, int height, const float* src, float* dst) {
  Transpose1(height, width, src, dst);
}

void fftshift(int width, int height, float* data) {
  if (width < 1 || height < 1) return;
  float* const end = data + width * height;
  for (float* row = data; row != end; row += width) std::rotate(row, row + width / 2, row + width);
  std::rotate(data, data + height / 2 * width, end);
}

void fftshift(int width, int height, float* re, float* im) {
  fftshift(width, height, re);
  fftshift(width, height, im);
}

}  // namespace kvintcore_VA::FOURIER

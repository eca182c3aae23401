/*
 * Turns sixteen samples into the magnitudes of their Fourier frequencies 0 to 8, in integer
 * arithmetic and in place, for single lines or for each row of a matrix.
 */
#include "qel/Spectrum.h"

#include <algorithm>
#include <array>

#include "qel/Error.h"
#include "qel/Grid.h"

using namespace tessaro::qel;
using namespace tessaro::qel::spectrum;

namespace {

// Each term is truncated on its own, which a butterfly could not reproduce.
uint32_t project(const int* samples, size_t frequency, size_t phase) {
  int64_t sum = 0;
  for (size_t n = 0; n < kSamples; ++n) {
    sum += int64_t{kSine[(n * frequency + phase) % kSamples]} * samples[n] / kAmplitude;
  }
  return static_cast<uint32_t>(sum);
}

}  // namespace

// Overwrites x[0] to x[8] and leaves the other seven samples as they were.
void fft16(int* x) {
  // Collected apart from x, since each projection reads all the samples.
  std::array<int, kFrequencies> magnitudes{};
  for (size_t frequency = 0; frequency < kFrequencies; ++frequency) {
    const uint32_t real = project(x, frequency, kQuarterTurn);
    const uint32_t imaginary = project(x, frequency, 0);
    // A negative sum wraps as unsigned, but its square is still right modulo 2^32.
    magnitudes[frequency] = static_cast<int>(isqrt(real * real + imaginary * imaginary));
  }
  std::copy(magnitudes.begin(), magnitudes.end(), x);
}

int matrix_dft_hor(matrix_s* matrix) {
  if (matrix->width != kSamples) return kFailed;
  for (int y = 0; y < matrix->height; ++y) fft16(matrix->data + cellIndex(*matrix, 0, y));
  return kOk;
}

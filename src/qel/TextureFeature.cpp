/*
 * Describes a picture's texture by counting which frequency dominates in its 16 by 16 blocks, down
 * the columns in hist1 and along the rows in hist2. countBlocks reads the luminance of each block
 * in both directions, spectraOf transforms the sixteen lines together, and a counting function
 * lets either each line or the block as a whole vote for a bin. Bin 0 stands for flat areas.
 * Clearing touches only the nbins bins in use, so texture_init has to come before the histogram
 * functions.
 */
#include "qel/TextureFeature.h"

#include <cmath>
#include <numeric>
#include <span>

#include "base/CheckedShims.h"
#include "base/ColorMath.h"
#include "qel/Color.h"
#include "qel/Error.h"
#include "qel/Grid.h"
#include "qel/Spectrum.h"

namespace tessaro::qel {
namespace {

using namespace spectrum;

constexpr int kBlockSide = kSamples;

// One value for each of the sixteen lines of a block, which are worked on side by side.
template <typename T>
using PerLine = std::array<T, kBlockSide>;

using Lines = std::array<PerLine<uint16_t>, kSamples>;       // [position][line]
using Spectra = std::array<PerLine<int32_t>, kFrequencies>;  // [frequency][line]

// Photos hold more energy at low frequencies, which would nearly always win without a handicap.
constexpr std::array<int, kFrequencies> kWeightPercent{0, 60, 75, 85, 90, 95, 100, 100, 100};
constexpr int kFlatLineLimit = 20;
// Compared with the sum over sixteen lines, so it asks for an average of 25 per line.
constexpr int kFlatBlockLimit = 400;

PerLine<int16_t> project(const Lines& lines, size_t frequency, size_t phase) {
  PerLine<int16_t> sums{};
  for (size_t n = 0; n < kSamples; ++n) {
    const int wave = kSine[(n * frequency + phase) % kSamples];
    // The sign is kept apart so that the product fits 16 unsigned bits: 256 * 255 = 65280.
    // Dividing before applying it truncates towards zero, as the signed division in Spectrum.cpp
    // does.
    const int16_t sign = wave < 0 ? -1 : 1;
    const auto height = static_cast<uint16_t>(std::abs(wave));
#pragma GCC unroll 1
    for (int line = 0; line < kBlockSide; ++line) {
      sums[line] += sign * (static_cast<uint16_t>(height * lines[n][line]) / kAmplitude);
    }
  }
  return sums;
}

// What fft16 gives for each line, but for frequency 0. Luminance is small enough for 16-bit sums
// and for roots that are exact in single precision.
Spectra spectraOf(const Lines& lines) {
  Spectra spectra{};
  // Frequency 0 keeps its zeros, which dominantBin does not look at.
  for (size_t frequency = 1; frequency < kFrequencies; ++frequency) {
    const PerLine<int16_t> re = project(lines, frequency, kQuarterTurn);
    const PerLine<int16_t> im = project(lines, frequency, 0);
    for (int line = 0; line < kBlockSide; ++line) {
      // At luminances up to 255 each sum stays below 1300 in size, so the squares add up to less
      // than 2^24, which a float holds exactly.
      const auto squared = static_cast<float>(re[line] * re[line] + im[line] * im[line]);
      spectra[frequency][line] = static_cast<int32_t>(std::sqrt(squared));
    }
  }
  return spectra;
}

template <typename MagnitudeAt>
size_t dominantBin(int flatLimit, MagnitudeAt magnitudeAt) {
  size_t peak = 0;
  // One below the limit, so that a strength equal to the limit already counts as texture.
  int strongest = flatLimit - 1;
  for (size_t frequency = 1; frequency < kFrequencies; ++frequency) {
    // A magnitude of 40 at frequency 1 weighs 24 and loses to 30 at frequency 6, which keeps its
    // full weight.
    const int strength = magnitudeAt(frequency) * kWeightPercent[frequency] / 100;
    // Among equal strengths the lowest frequency stays.
    peak = strength > strongest ? frequency : peak;
    strongest = std::max(strongest, strength);
  }
  // The highest frequency shares the last bin with the one below it.
  return std::min<size_t>(peak, kQelTextureBins - 1);
}

void countEachLine(const Spectra& spectra, uint32_t* histogram) {
  for (int line = 0; line < kBlockSide; ++line) {
    ++histogram[dominantBin(kFlatLineLimit, [&](size_t f) { return spectra[f][line]; })];
  }
}

void countWholeBlock(const Spectra& spectra, uint32_t* histogram) {
  ++histogram[dominantBin(kFlatBlockLimit, [&](size_t f) {
    // Adds up the magnitudes of the sixteen lines first, so the block casts a single vote.
    return std::accumulate(spectra[f].begin(), spectra[f].end(), 0);
  })];
}

int countBlocks(texture_s& texture, const image_s& image,
                void (*count)(const Spectra&, uint32_t*)) {
  texture.width = image.width;
  texture.height = image.height;
  texture_clear(&texture);
  if (image.width < kBlockSide || image.height < kBlockSide) {
    // A picture too small for a block counts as one flat vote, because texture_distance cannot
    // compare empty histograms.
    texture.hist1[0] = texture.hist2[0] = 1;
    return kOk;
  }
  Lines columns;
  Lines rows;
  // Only whole blocks count: a width of 40 gives two, and the last 8 columns are ignored.
  for (int top = 0; top <= image.height - kBlockSide; top += kBlockSide) {
    for (int left = 0; left <= image.width - kBlockSide; left += kBlockSide) {
      for (int y = 0; y < kBlockSide; ++y) {
        const uint8_t* pixel = image.pixels + cellIndex(image, left, top + y) * kBytesPerPixel;
        for (int x = 0; x < kBlockSide; ++x, pixel += kBytesPerPixel) {
          // One pixel serves both directions: it is position y of column x and position x of row
          // y.
          columns[y][x] = rows[x][y] = ycc::luma(pixel[0], pixel[1], pixel[2]);
        }
      }
      count(spectraOf(columns), texture.hist1);
      count(spectraOf(rows), texture.hist2);
    }
  }
  return kOk;
}

// Bounds the bins cleared and printed by the size of the arrays, whatever nbins holds.
size_t binsInUse(const texture_s& texture) {
  return std::clamp<int32_t>(texture.nbins, 0, kQelTextureBins);
}

void printBins(FILE* file, const char* title, std::span<const uint32_t> bins) {
  fprintf_s(file, "%s: ", title);
  for (const uint32_t bin : bins) fprintf_s(file, "%d ", static_cast<int>(bin));
  fprintf_s(file, "\n");
}

}  // namespace

// Sets only the number of bins; the counts are cleared when a histogram is taken.
int texture_init(texture_s* texture) {
  texture->nbins = kQelTextureBins;
  return kOk;
}

int texture_clear(texture_s* texture) {
  std::fill_n(texture->hist1, binsInUse(*texture), 0);
  std::fill_n(texture->hist2, binsInUse(*texture), 0);
  return kOk;
}

// Sixteen votes per block in each direction, where texture_histogram_t casts one.
int texture_histogram_t2(texture_s* texture, const image_s* image) {
  return countBlocks(*texture, *image, countEachLine);
}

int texture_histogram_t(texture_s* texture, const image_s* image) {
  return countBlocks(*texture, *image, countWholeBlock);
}

int texture_print(FILE* file, const texture_s* texture) {
  // hist2 was counted along the rows, hence the title.
  printBins(file, "Horizontal", {texture->hist2, binsInUse(*texture)});
  printBins(file, "Vertical", {texture->hist1, binsInUse(*texture)});
  return kOk;
}

}  // namespace tessaro::qel

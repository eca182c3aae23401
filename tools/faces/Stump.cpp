/*
 * Finds the two thresholds that gain most for one pair of blocks, passing over the samples just
 * once. Their pulls are summed by difference, then accumulated up to each candidate threshold, so
 * the total of a range is a single subtraction. fitStump() can then compare all 561 pairs of
 * thresholds without returning to the samples.
 */
#include "faces/Stump.h"

namespace tessaro::faces {
namespace {

constexpr int32_t kMostDifference = 255;
// Keeps a range with few samples from taking a large step.
constexpr float kPriorCurvature = 20;

// Fine where most differences lie.
constexpr auto kThresholds = std::to_array<int16_t>(
    {-121, -96, -77, -62, -50, -41, -33, -27, -22, -18, -14, -11, -8, -6, -4, -2, -1,
     0,    1,   3,   5,   7,   10,  13,  17,  21,  26,  32,  40,  49, 61, 76, 95, 120});

// A descent of 10 and a curvature of 5 give a step of 10 / 25 = 0.4 and a gain of 4. The prior
// also keeps an empty range from dividing zero by zero.
float stepOf(Pull range) { return range.descent / (range.curvature + kPriorCurvature); }
float gainOf(Pull range) { return range.descent * stepOf(range); }

// The summed pull of the samples up to each threshold, and last that of all.
std::array<Pull, kThresholds.size() + 1> pullsUpToThresholds(std::span<const uint8_t> first,
                                                             std::span<const uint8_t> second,
                                                             std::span<const Pull> pulls) {
  std::array<Pull, 2 * kMostDifference + 1> byDifference{};
  for (size_t i = 0; i < pulls.size(); ++i) {
    // Moves differences of -255 to 255 to bins 0 to 510. Adding the offset first keeps the
    // unsigned arithmetic from wrapping.
    Pull& bin = byDifference[size_t{kMostDifference} + first[i] - second[i]];
    bin = bin + pulls[i];
  }
  std::array<Pull, kThresholds.size() + 1> upTo;
  Pull sum;
  int32_t difference = -kMostDifference;
  for (size_t cut = 0; cut < upTo.size(); ++cut) {
    const int32_t last = cut < kThresholds.size() ? kThresholds[cut] : kMostDifference;
    // `difference` carries on from one cut to the next, so each bin is added once. This needs the
    // thresholds in ascending order.
    for (; difference <= last; ++difference) sum = sum + byDifference[kMostDifference + difference];
    upTo[cut] = sum;
  }
  return upTo;
}

}  // namespace

Stump fitStump(const BlockMatrix& samples, std::span<const Pull> pulls,
               kvintcore_VA::PixelPair pair) {
  const auto upTo = pullsUpToThresholds(samples.row(pair.p1), samples.row(pair.p2), pulls);
  std::array<float, kThresholds.size()> gainBelow;
  for (size_t cut = 0; cut < gainBelow.size(); ++cut) gainBelow[cut] = gainOf(upTo[cut]);

  Stump best{.pair = pair};
  for (size_t upper = 1; upper < kThresholds.size(); ++upper) {
    const Pull above = upTo.back() - upTo[upper];
    const float gainAbove = gainOf(above);
    for (size_t lower = 0; lower < upper; ++lower) {
      // A threshold belongs to the range below it: -4 and 7 make the ranges up to -4, -3 to 7, and
      // 8 upwards.
      const Pull between = upTo[upper] - upTo[lower];
      const float gain = gainBelow[lower] + gainOf(between) + gainAbove;
      // The first gain to beat is 0, so without samples the stump keeps its zero steps. On a tie
      // the thresholds found earlier stay.
      if (gain <= best.gain) continue;
      best = {pair,
              kThresholds[lower],
              kThresholds[upper],
              {stepOf(upTo[lower]), stepOf(between), stepOf(above)},
              gain};
    }
  }
  return best;
}

}  // namespace tessaro::faces

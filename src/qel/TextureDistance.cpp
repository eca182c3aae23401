/*
 * Compares two pictures by the cost of turning the texture histograms of one into those of the
 * other. Each direction's pair of histograms is brought to nearly equal mass and priced by
 * transportOutward, and the dearer direction, divided by the larger picture's area, is the result.
 * The rotatable variant repeats this with the second picture's directions exchanged.
 */
#include "qel/TextureDistance.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "qel/Error.h"
#include "qel/HistogramTransport.h"

namespace tessaro::qel {
namespace {

// Masses are raised by this factor so that their ratio keeps some precision as an integer.
constexpr int64_t kMassScale = 16;
constexpr int64_t kResultScale = 65536;

using Histogram = std::array<int64_t, kQelTextureBins>;

// The count must not exceed kQelTextureBins, which texture_distance checks first. Bins beyond it
// stay zero.
Histogram widened(const uint32_t* bins, int count) {
  Histogram histogram{};
  std::copy_n(bins, count, histogram.begin());
  return histogram;
}

std::optional<int64_t> transportCost(Histogram supply, Histogram demand) {
  const int64_t supplied = massOf(supply);
  const int64_t demanded = massOf(demand);
  // Leaves before the divisions by these masses.
  if (supplied == 0 || demanded == 0) return std::nullopt;

  const int64_t common = std::max(supplied, demanded) * kMassScale;
  // Masses 300 and 200 share 4800, so the bins grow 16 and 24 times. With 300 and 70 the second
  // factor truncates to 68, giving 4760, and the gap of 40 is passed on below.
  for (int64_t& bin : supply) bin *= common / supplied;
  for (int64_t& bin : demand) bin *= common / demanded;
  return transportOutward(supply, demand, std::abs(massOf(supply) - massOf(demand)));
}

}  // namespace

int texture_distance(int width1, int height1, int nbins1, const uint32_t* hist1a,
                     const uint32_t* hist1b, int width2, int height2, int nbins2,
                     const uint32_t* hist2a, const uint32_t* hist2b) {
  if (std::min({width1, height1, nbins1, width2, height2, nbins2}) <= 0) return kQelNotComparable;
  if (nbins1 > kQelTextureBins) {
    return QEL_FAIL(
        "texture_distance: Array too small. Change the length of the arrays m1[8] and m2[8] to "
        "the number of texture bins");
  }
  const auto costA = transportCost(widened(hist1a, nbins1), widened(hist2a, nbins1));
  const auto costB = transportCost(widened(hist1b, nbins1), widened(hist2b, nbins1));
  if (!costA || !costB) return kQelNotComparable;

  const bool firstIsLarger = int64_t{width1} * height1 > int64_t{width2} * height2;
  const int width = firstIsLarger ? width1 : width2;
  const int height = firstIsLarger ? height1 : height2;
  // The order of these integer steps affects the truncation. A cost of 12000 at 100 by 80 gives
  // 120 * 65536 / 80 = 98304.
  return saturatedDistance(std::max(*costA, *costB) / width * kResultScale / height);
}

int texture_distance(const texture_s* a, const texture_s* b) {
  return texture_distance(a->width, a->height, a->nbins, a->hist1, a->hist2, b->width, b->height,
                          b->nbins, b->hist1, b->hist2);
}

int texture_distance_rotatable(const texture_s* a, const texture_s* b) {
  // A copy, so that b stays unchanged. A quarter turn makes rows of columns, hence both swaps.
  texture_s turned = *b;
  std::swap(turned.width, turned.height);
  std::swap(turned.hist1, turned.hist2);
  return std::min(texture_distance(a, b), texture_distance(a, &turned));
}

}  // namespace tessaro::qel

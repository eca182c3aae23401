/*
 * Turns distances between neighbours into a depth for each pair, from 0 when every layer separates
 * the two to the number of layers when none does. CalcSimilarity() first brings the three
 * distances to a common scale, so that a layer's weights can mix them. The two ways of cutting
 * both keep layers nested: a pair cut in one layer is also cut in those below it.
 */
#include "clustering/IDC/LayerCuts.h"

#include <algorithm>
#include <numeric>

#include "base/Numeric.h"
#include "clustering/IDC/SimilarityDistance.h"

namespace tessaro::clustering {
namespace {

struct Spread {
  double mean;
  double deviation;
};

constexpr Spread kCommonSpread{100000, 10000};
constexpr Spread kColorSpread{76204.21618, 37492.72154};
constexpr Spread kTextureSpread{47524.35789, 27100.10792};
constexpr Spread kEdgeSpread{2785.210533, 854.0243751};

// A distance one deviation above its mean becomes 110000, and a colour distance of 0 about 79675.
uint32_t normalized(int distance, const Spread& spread) {
  return truncateTo<uint32_t>(kCommonSpread.mean + kCommonSpread.deviation *
                                                       (distance - spread.mean) / spread.deviation);
}

}  // namespace

uint32_t PairDistances::mixedBy(const _GruvaIdcSimParam& layer) const {
  return truncateTo<uint32_t>(static_cast<float>(texture) * layer.wTexture +
                              static_cast<float>(color) * layer.wCEMD +
                              static_cast<float>(edge) * layer.wEdge);
}

std::optional<PairDistances> CalcSimilarity(const _ZymMetaSimilarity& a,
                                            const _ZymMetaSimilarity& b) {
  const int color = CalcSimilarityDistanceCEMD(&a, &b);
  const int texture = CalcSimilarityDistanceTexture(&a, &b);
  // The edge distance has no such marker and needs no test.
  if (color == kNotComparable || texture == kNotComparable) return std::nullopt;
  return PairDistances{normalized(color, kColorSpread), normalized(texture, kTextureSpread),
                       normalized(CalcSimilarityDistanceEdge(&a, &b), kEdgeSpread)};
}

Depths determineNodeDepthSimilarityBased(std::span<const PairDistances> pairs,
                                         std::span<const _GruvaIdcSimParam> layers) {
  Depths depths;
  depths.reserve(pairs.size());
  for (const PairDistances& pair : pairs) {
    // With thresholds of 91224 above and 88887 below, a pair that mixes to 90000 in both layers is
    // cut only in the lower one and gets depth 1. The first layer that holds ends the search,
    // whatever those above it would say.
    auto depth = static_cast<uint32_t>(layers.size());
    while (depth > 0 && pair.mixedBy(layers[depth - 1]) >= layers[depth - 1].threshold) --depth;
    depths.push_back(depth);
  }
  return depths;
}

Depths calculateDevidingPointGroupNumBased(std::span<const PairDistances> pairs,
                                           std::span<const _GruvaIdcSimParam> layers) {
  Depths depths(pairs.size(), static_cast<uint32_t>(layers.size()));
  std::vector<size_t> cuts(pairs.size());
  std::iota(cuts.begin(), cuts.end(), 0);
  for (size_t depth = layers.size(); depth > 0; --depth) {
    const _GruvaIdcSimParam& layer = layers[depth - 1];
    // Sorted anew for each layer, as other weights can change the order.
    std::sort(cuts.begin(), cuts.end(), [&](size_t a, size_t b) {
      const uint32_t distanceA = pairs[a].mixedBy(layer);
      const uint32_t distanceB = pairs[b].mixedBy(layer);
      return distanceA != distanceB ? distanceA > distanceB : a < b;
    });
    const uint32_t groups = layer.threshold;
    // n groups take n - 1 cuts. With 5 pairs and layers of 2 and 4 groups, the lower layer cuts 3
    // pairs and the upper one 1 of these, so the depths are 0 once, 1 twice and 2 twice.
    cuts.resize(groups - 1);
    for (const size_t pair : cuts) --depths[pair];
  }
  return depths;
}

}  // namespace tessaro::clustering

// Where each layer cuts a sequence of photos.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

// How far apart two neighbours are. Each distance is scaled so that over typical photos it has a
// mean of 100000 and a standard deviation of 10000.
struct PairDistances {
  uint32_t color;
  uint32_t texture;
  uint32_t edge;

  uint32_t mixedBy(const _GruvaIdcSimParam& layer) const;
};

// None when the two cannot be compared.
std::optional<PairDistances> CalcSimilarity(const _ZymMetaSimilarity& a,
                                            const _ZymMetaSimilarity& b);

// For each pair of neighbours, in how many layers from the top they share a group.
using Depths = std::vector<uint32_t>;

// A pair is cut from the last layer upward for as long as it reaches the layer's threshold.
Depths determineNodeDepthSimilarityBased(std::span<const PairDistances> pairs,
                                         std::span<const _GruvaIdcSimParam> layers);

// Each layer cuts, of the pairs that the layer below has cut, the most distant ones that give it
// its number of groups; of equally distant ones, the earliest. There must be enough pairs.
Depths calculateDevidingPointGroupNumBased(std::span<const PairDistances> pairs,
                                           std::span<const _GruvaIdcSimParam> layers);

}  // namespace tessaro::clustering

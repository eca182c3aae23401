// The greedy earth mover's distance between two histograms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>

#include "tessaro/Qel.h"

namespace tessaro::qel {

inline int64_t massOf(std::span<const int64_t> bins) {
  return std::accumulate(bins.begin(), bins.end(), int64_t{0});
}

// A distance too large to tell stays below the value that means "not comparable".
inline int saturatedDistance(int64_t distance) {
  return static_cast<int>(std::min<int64_t>(distance, kQelNotComparable - 1));
}

// Moves mass from `supply` to `demand`, first within each bin, then to its neighbours and so on
// outward, until a round leaves no more than `leftOver` in the supply. Returns the sum of mass
// times bins travelled. The two have one length and no negative bin, and are used up.
int64_t transportOutward(std::span<int64_t> supply, std::span<int64_t> demand, int64_t leftOver);

}  // namespace tessaro::qel

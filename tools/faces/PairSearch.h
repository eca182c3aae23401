#pragma once

#include <span>
#include <vector>

#include "faces/Random.h"
#include "faces/Stump.h"

namespace tessaro::faces {

// A few good stumps, best first, from about `tries` of the 740,000 pairs of blocks: half of them
// drawn at random, the others next to the best so far.
std::vector<Stump> searchPairs(const BlockMatrix& samples, std::span<const Pull> pulls,
                               size_t tries, Random& random);

}  // namespace tessaro::faces

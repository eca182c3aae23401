/*
 * Looks for pairs of blocks whose difference tells the samples apart, first by random draws and
 * then by climbing. searchPairs() fits a stump to each new pair, cuts the list to those with the
 * most gain, and in each climb varies the pairs that are left. The draws come from the caller's
 * generator in a fixed order, so the same state leads to the same pairs.
 */
#include "faces/PairSearch.h"

#include <algorithm>
#include <functional>
#include <set>

namespace tessaro::faces {
namespace {

using kvintcore_VA::kBlockLevels;
using kvintcore_VA::PixelPair;

constexpr size_t kShortList = 24;
constexpr size_t kClimbs = 4;
// Neighbouring blocks see edges whatever the lighting, and are too rare among pairs at large.
constexpr float kNearPairChance = 0.7f;
constexpr int32_t kNearPairReach = 4;

Block anyBlock(Random& random) {
  Block block{.level = static_cast<int32_t>(random.below(kBlockLevels))};
  // The level has to be set first, because lastPosition() depends on it.
  block.x = static_cast<int32_t>(random.below(block.lastPosition() + 1));
  block.y = static_cast<int32_t>(random.below(block.lastPosition() + 1));
  return block;
}

// Up to `reach` pixels away and up to one level larger or smaller.
Block blockNear(Block block, int32_t reach, Random& random) {
  const auto moved = [&](int32_t value, int32_t most, int32_t last) {
    // A reach of 4 draws 0 to 8 and takes off 4. Clamping favours the edges: from position 0, five
    // of the nine draws stay at 0.
    return std::clamp(value + static_cast<int32_t>(random.below(2 * most + 1)) - most, 0, last);
  };
  if (random.chance(0.5f)) block.level = moved(block.level, 1, kBlockLevels - 1);
  block.x = moved(block.x, reach, block.lastPosition());
  block.y = moved(block.y, reach, block.lastPosition());
  return block;
}

PixelPair anyPair(Random& random) {
  const Block first = anyBlock(random);
  const Block second =
      random.chance(kNearPairChance) ? blockNear(first, kNearPairReach, random) : anyBlock(random);
  return {first.index(), second.index()};
}

PixelPair pairNear(PixelPair pair, Random& random) {
  uint16_t& moved = random.chance(0.5f) ? pair.p1 : pair.p2;
  moved = blockNear(Block::at(moved), 1, random).index();
  return pair;
}

}  // namespace

std::vector<Stump> searchPairs(const BlockMatrix& samples, std::span<const Pull> pulls,
                               size_t tries, Random& random) {
  std::vector<Stump> best;
  std::set<std::pair<uint16_t, uint16_t>> tried;
  const auto tryPair = [&](PixelPair pair) {
    // The pairs (5, 9) and (9, 5) count as one. A repeat uses up a try but is not fitted again.
    if (tried.insert(std::minmax(pair.p1, pair.p2)).second) {
      best.push_back(fitStump(samples, pulls, pair));
    }
  };
  const auto keepShortList = [&] {
    std::ranges::stable_sort(best, std::greater(), &Stump::gain);
    best.resize(std::min(best.size(), kShortList));
  };

  for (size_t i = 0; i < tries / 2; ++i) tryPair(anyPair(random));
  keepShortList();
  for (size_t climb = 0; climb < kClimbs; ++climb) {
    // Taken before the loop because tryPair() appends to the same list, so new pairs become
    // starting points only in the next climb. Of 1000 tries, 500 are random and each of the four
    // climbs gets 125.
    const size_t starts = best.size();
    for (size_t i = 0; i < tries / 2 / kClimbs; ++i) {
      tryPair(pairNear(best[i % starts].pair, random));
    }
    keepShortList();
  }
  return best;
}

}  // namespace tessaro::faces

/*
 * Keeps a bounded, weighted random selection of the windows offered. offer() draws a priority for
 * each, trim() drops the lowest and raises floor_ to the highest of those dropped, and take()
 * derives the final weights from that floor. The floor does not fall until take() resets it.
 */
#include "faces/NegativePool.h"

#include <algorithm>
#include <cmath>

namespace tessaro::faces {
namespace {

// A single window must not outweigh the rest once its score rises.
constexpr float kMostWeight = 200;

float logOddsOf(const Sample& sample) {
  return static_cast<float>(sample.score) / kScorePerLogOdds;
}

}  // namespace

void NegativePool::offer(const Sample& sample) {
  const float priority = logOddsOf(sample) + std::log(sample.weight / random_.unit());
  if (priority <= floor_) return;
  entries_.push_back({sample, priority});
  // Waiting for twice the capacity spreads the cost of a trim over many offers.
  if (entries_.size() > 2 * capacity_) trim();
}

void NegativePool::trim() {
  if (entries_.size() <= capacity_) return;
  std::vector<float> priorities(entries_.size());
  std::ranges::transform(entries_, priorities.begin(), &Entry::priority);
  const auto firstKept = priorities.end() - static_cast<ptrdiff_t>(capacity_);
  // With room for 3 of the priorities 1 to 5, the floor becomes 2 and 3, 4 and 5 stay. Entries
  // that tie with the floor go too, so fewer may remain.
  std::ranges::nth_element(priorities, firstKept - 1);
  floor_ = firstKept[-1];
  std::erase_if(entries_, [this](const Entry& entry) { return entry.priority <= floor_; });
}

std::vector<Sample> NegativePool::take() {
  trim();
  std::vector<Sample> samples;
  samples.reserve(entries_.size());
  for (Entry& entry : entries_) {
    // If nothing was turned away, the floor is minus infinity and exp() gives 0, which leaves the
    // weight alone. A floor of log 6 and odds of 2 give a weight of at least 3.
    const float leastWeight = std::min(std::exp(floor_ - logOddsOf(entry.sample)), kMostWeight);
    entry.sample.weight = std::max(entry.sample.weight, leastWeight);
    samples.push_back(entry.sample);
  }
  entries_.clear();
  floor_ = kNoFloor;
  return samples;
}

}  // namespace tessaro::faces

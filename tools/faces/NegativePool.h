#pragma once

#include <limits>
#include <vector>

#include "faces/Random.h"
#include "faces/Window.h"

namespace tessaro::faces {

// A bounded set of windows that stands for all that were ever offered to it.
//
// Keeping only the best scores would hide the many weaker windows from boosting, which would then
// undo what rejects them. So this is priority sampling: a window stays with a chance in proportion
// to its odds of being a face, and gains the weight of those that go.
class NegativePool {
 public:
  NegativePool(size_t capacity, Random random) : capacity_(capacity), random_(random) {}

  void offer(const Sample& sample);

  // The weighted windows. Leaves the pool empty, ready for them to be offered with new scores.
  std::vector<Sample> take();

 private:
  static constexpr float kNoFloor = -std::numeric_limits<float>::infinity();

  struct Entry {
    Sample sample;
    float priority;  // its logarithm
  };

  void trim();

  size_t capacity_;
  Random random_;
  std::vector<Entry> entries_;
  float floor_ = kNoFloor;  // the highest priority that was turned away
};

}  // namespace tessaro::faces

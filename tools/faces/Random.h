#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tessaro::faces {

// SplitMix64. The standard distributions differ between libraries, so these are our own.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // A generator for job `number` that leaves this one as it is, so that jobs may run in any order.
  Random forJob(uint64_t number) const { return Random(mix(state_ ^ mix(number + kIncrement))); }
  // A generator for the next piece of work.
  Random split() { return Random(next()); }

  size_t below(size_t count) { return static_cast<size_t>(next() % count); }
  // In (0, 1].
  float unit() { return static_cast<float>((next() >> 40) + 1) * 0x1p-24f; }
  float between(float low, float high) { return low + (high - low) * unit(); }
  float within(float limit) { return between(-limit, limit); }
  // Uniform in the logarithm.
  float factor(float low, float high) { return low * std::pow(high / low, unit()); }
  bool chance(float probability) { return unit() <= probability; }

 private:
  static constexpr uint64_t kIncrement = 0x9E3779B97F4A7C15;

  static uint64_t mix(uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
  }
  uint64_t next() { return mix(state_ += kIncrement); }

  uint64_t state_;
};

}  // namespace tessaro::faces

// Made-up values that a seed fixes on every platform, as the standard distributions do not.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace tessaro::test {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}

  uint32_t below(size_t limit) { return static_cast<uint32_t>(engine_() % limit); }

 private:
  std::mt19937 engine_;
};

inline std::vector<uint8_t> noise(size_t count, uint32_t seed = 1) {
  std::minstd_rand random(seed);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() >> 8);
  return bytes;
}

}  // namespace tessaro::test

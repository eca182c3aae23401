/*
 * Checks that truncateTo drops the fraction, turns NAN into 0 and pins values beyond the target
 * type to its nearer limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Numeric.h"

namespace tessaro {
namespace {

TEST(TruncateTo, CutsTowardZeroAndSaturates) {
  const struct {
    float value;
    int32_t whole;
  } cases[] = {{2.9f, 2}, {-2.9f, -2}, {3e9f, INT32_MAX}, {-INFINITY, INT32_MIN}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(truncateTo<int32_t>(c.value), c.whole) << c.value;
  // -1.5 cuts to -1, still below the range of uint8_t, and 256 is the first whole number above it.
  EXPECT_EQ(truncateTo<uint8_t>(-1.5), 0);
  EXPECT_EQ(truncateTo<uint8_t>(256.0), 255);
}

}  // namespace
}  // namespace tessaro

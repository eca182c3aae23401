// Integer square roots.
#include <cmath>

#include "tessaro/Qel.h"

// Exact: the root of a 32-bit number that is no square lies further from an integer than the
// rounding of a double can carry it.
uint32_t isqrt(uint32_t x) { return static_cast<uint32_t>(std::sqrt(static_cast<double>(x))); }

uint32_t isqrt1(uint32_t x) {
  const uint32_t root = isqrt(x);
  // (root + 1/2)^2 lies between root^2 + root and the next integer.
  return x - root * root > root ? root + 1 : root;
}

uint32_t isqrt2(uint32_t x) { return isqrt(x); }
uint32_t isqrt3(uint32_t x) { return isqrt(x); }
uint32_t isqrt4(uint32_t x) { return isqrt(x); }
uint32_t isqrt5(uint32_t x) { return isqrt(x); }
uint32_t isqrt7(uint32_t x) { return isqrt(x); }

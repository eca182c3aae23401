// The engine's random choices. Each takes exactly one value from lrand48, even when there is only
// one alternative: a seeded recipe depends on the number and order of draws.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <initializer_list>

namespace tessaro {

// A number from 0 to count - 1; `count` is not 0.
inline size_t drawBelow(size_t count) { return static_cast<size_t>(lrand48()) % count; }

template <typename T>
T drawOneOf(std::initializer_list<T> alternatives) {
  return alternatives.begin()[drawBelow(alternatives.size())];
}

}  // namespace tessaro

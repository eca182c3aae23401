// What each fuzz target defines. FuzzTarget.cpp connects the two functions to libFuzzer.
#pragma once

#include <cstdlib>
#include <vector>

#include "base/ByteWriter.h"

namespace tessaro::fuzz {

// Valid inputs for the search to start from.
std::vector<Bytes> seeds();

// Feeds one input to the code under test.
void run(ByteSpan input);

// Makes a broken promise a finding, as a crash is.
inline void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace tessaro::fuzz

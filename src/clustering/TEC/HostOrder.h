// Saved state is in the byte order of the host that wrote it.
#pragma once

#include <cstring>
#include <span>

#include "base/ByteReader.h"

namespace tessaro::clustering {

template <typename T>
void readInto(ByteReader& in, T& value) {
  value = in.read<T>(std::endian::native);
}

// Writes `value` at the start of `out`, which has room for it, and moves `out` past it.
template <typename T>
void put(std::span<uint8_t>& out, const T& value) {
  std::memcpy(out.data(), &value, sizeof value);
  out = out.subspan(sizeof value);
}

}  // namespace tessaro::clustering

#include "music/container/ByteSource.h"

#include <algorithm>
#include <array>

namespace tessaro::music {
namespace {

constexpr uint32_t kLargestRead = 256;

}  // namespace

bool ByteSource::holds(uint32_t offset, uint32_t count) {
  const uint64_t end = uint64_t{offset} + count;
  if (!read_) return end <= memory_.size();
  if (count == 0) return true;
  if (end > UINT32_MAX) return false;
  uint8_t last = 0;
  return read_(user_, &last, 1, static_cast<uint32_t>(end - 1)) == 1;
}

ByteSpan ByteSource::fetch(uint32_t offset, uint32_t count) {
  if (!read_) {
    ByteReader in(memory_);
    in.skip(offset);
    return in.bytes(std::min<size_t>(count, in.remaining()));
  }

  delivered_.clear();
  std::array<uint8_t, kLargestRead> piece{};
  for (uint32_t left = std::min(count, UINT32_MAX - offset); left > 0;) {
    const uint32_t asked = std::min(left, kLargestRead);
    const uint32_t got = read_(user_, piece.data(), asked, offset);
    if (got > asked) break;  // an error code, such as the -1 of read()
    delivered_.insert(delivered_.end(), piece.begin(), piece.begin() + got);
    if (got < asked) break;
    offset += got;
    left -= got;
  }
  return delivered_;
}

}  // namespace tessaro::music

// The byte-order copy functions of tessaro/Nib.h.
#include <algorithm>
#include <bit>

#include "tessaro/Nib.h"

// copyValue takes the source to be in the host's order and little endian: it copies straight for
// one order and reverses for the other. On a big-endian host both would come out swapped.
static_assert(std::endian::native == std::endian::little, "Tessaro runs on little-endian hosts");

namespace {

// Returns the number of bytes written, or 0 with `dst` untouched for an unknown order. The two
// ranges must not overlap, so a value cannot be reversed in place.
template <uint32_t kSize>
uint32_t copyValue(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type) {
  switch (type) {
    case kNibLittleEndian: std::copy(src, src + kSize, dst); return kSize;
    // 0x12345678 lies in `src` as 78 56 34 12 and is written as 12 34 56 78.
    case kNibBigEndian: std::reverse_copy(src, src + kSize, dst); return kSize;
    default: return 0;
  }
}

}  // namespace

// A single byte has no order, so either type would do.
uint32_t nib_Write8(uint8_t* dst, const uint8_t* src) {
  return copyValue<1>(dst, src, kNibLittleEndian);
}

uint32_t nib_Write16LE(uint8_t* dst, const uint8_t* src) {
  return copyValue<2>(dst, src, kNibLittleEndian);
}

uint32_t nib_Write32LE(uint8_t* dst, const uint8_t* src) {
  return copyValue<4>(dst, src, kNibLittleEndian);
}

uint32_t nib_Write64LE(uint8_t* dst, const uint8_t* src) {
  return copyValue<8>(dst, src, kNibLittleEndian);
}

uint32_t nib_Write16BE(uint8_t* dst, const uint8_t* src) {
  return copyValue<2>(dst, src, kNibBigEndian);
}

uint32_t nib_Write32BE(uint8_t* dst, const uint8_t* src) {
  return copyValue<4>(dst, src, kNibBigEndian);
}

uint32_t nib_Write64BE(uint8_t* dst, const uint8_t* src) {
  return copyValue<8>(dst, src, kNibBigEndian);
}

// With the order chosen by the caller, 0 is a possible result here and in the two below.
uint32_t nib_Write16(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type) {
  return copyValue<2>(dst, src, type);
}

uint32_t nib_Write32(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type) {
  return copyValue<4>(dst, src, type);
}

uint32_t nib_Write64(uint8_t* dst, const uint8_t* src, _nib_WriteEndianType type) {
  return copyValue<8>(dst, src, type);
}

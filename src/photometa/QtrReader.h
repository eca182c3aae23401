#pragma once

#include <bit>

#include "base/ByteReader.h"
#include "tessaro/Qtr.h"

namespace tessaro {

constexpr std::endian byteOrderOf(uint16_t mark) {
  return mark == kQtrBigEndianMark ? std::endian::big : std::endian::little;
}

// Reads the values of a QTR block, which has a byte order of its own.
class QtrReader : public ByteReader {
 public:
  QtrReader(ByteSpan data, std::endian order) : ByteReader(data), order_(order) {}

  std::endian order() const { return order_; }
  uint16_t u16() { return read<uint16_t>(order_); }
  uint32_t u32() { return read<uint32_t>(order_); }

  // A point or a size: two halves of one word.
  _FacePoint pair() {
    const uint32_t halves = u32();
    if (halves == QTR_ABSENT) return {QTR_ABSENT, QTR_ABSENT};
    return {halves >> 16, halves & UINT16_MAX};
  }

 private:
  std::endian order_;
};

}  // namespace tessaro

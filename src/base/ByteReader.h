#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro {

using ByteSpan = std::span<const uint8_t>;

// A cursor over untrusted bytes that cannot leave them.
//
// A read that does not fit returns zero or an empty span, moves to the end and fails the reader
// for good, so a parser may read a run of fields and ask ok() once. A count from the data is tested
// with holds() before it sizes an allocation or a loop.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan data) : data_(data) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return data_.size() - position_; }
  ByteSpan rest() const { return data_.subspan(position_); }

  // Whether `count` items of `itemSize` bytes remain. The product may be of any size.
  bool holds(uint64_t count, size_t itemSize = 1) const {
    return itemSize == 0 || count <= remaining() / itemSize;
  }

  ByteSpan bytes(uint64_t count) {
    if (!holds(count)) {
      ok_ = false;
      position_ = data_.size();
      return {};
    }
    const ByteSpan taken = data_.subspan(position_, static_cast<size_t>(count));
    position_ += taken.size();
    return taken;
  }

  void skip(uint64_t count) { bytes(count); }

  // An integer or floating-point value stored in the given byte order.
  template <typename T>
  T read(std::endian order) {
    std::array<uint8_t, sizeof(T)> value{};
    if (const ByteSpan stored = bytes(sizeof(T)); !stored.empty()) {
      std::copy_n(stored.begin(), sizeof(T), value.begin());
    }
    if (order != std::endian::native) std::reverse(value.begin(), value.end());
    return std::bit_cast<T>(value);
  }

  uint8_t u8() { return read<uint8_t>(std::endian::big); }
  int8_t i8() { return read<int8_t>(std::endian::big); }
  uint16_t u16be() { return read<uint16_t>(std::endian::big); }
  uint32_t u32be() { return read<uint32_t>(std::endian::big); }
  int32_t i32be() { return read<int32_t>(std::endian::big); }
  float f32be() { return read<float>(std::endian::big); }

 private:
  ByteSpan data_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace tessaro

/*
 * Builds a run of bytes in memory, value by value and in the byte order asked for. Each append
 * returns the writer, so calls can be chained in the order of the format.
 */
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/ByteReader.h"

namespace tessaro {

using Bytes = std::vector<uint8_t>;

// ByteReader's counterpart: appends values to a buffer of its own.
class ByteWriter {
 public:
  size_t size() const { return data_.size(); }
  const Bytes& data() const { return data_; }
  // Moves the buffer out without copying it and leaves the writer empty, ready for use again.
  Bytes take() { return std::exchange(data_, {}); }

  ByteWriter& bytes(ByteSpan more) {
    // `more` must not point into this writer's own buffer, which may move as it grows.
    for (const uint8_t byte : more) data_.push_back(byte);
    return *this;
  }

  // The characters of `more`, without a terminating zero.
  ByteWriter& text(std::string_view more) {
    return bytes({reinterpret_cast<const uint8_t*>(more.data()), more.size()});
  }

  ByteWriter& zeros(size_t count) {
    data_.resize(data_.size() + count);
    return *this;
  }

  template <typename T>
  ByteWriter& write(T value, std::endian order) {
    auto stored = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
    if (order != std::endian::native) std::reverse(stored.begin(), stored.end());
    return bytes(stored);
  }

  ByteWriter& u8(uint8_t value) { return write(value, std::endian::big); }
  // A wider argument is cut to the parameter's type without notice: 65537 is written as 00 01.
  // Callers must keep to the range.
  ByteWriter& u16be(uint16_t value) { return write(value, std::endian::big); }
  ByteWriter& u32be(uint32_t value) { return write(value, std::endian::big); }
  ByteWriter& i32be(int32_t value) { return write(value, std::endian::big); }
  ByteWriter& f32be(float value) { return write(value, std::endian::big); }

 private:
  Bytes data_;
};

}  // namespace tessaro

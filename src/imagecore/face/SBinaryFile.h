#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "base/ByteWriter.h"
#include "base/File.h"

namespace kvintcore_VA {

// A file that closes with the object. Every operation on one that is not open fails.
class SFile {
 public:
  SFile() = default;
  SFile(const char* path, const char* mode) { Open(path, mode); }

  bool Open(const char* path, const char* mode);
  bool IsOpened() const { return file_ != nullptr; }
  bool Eof() const;
  bool GetError() const;
  bool Close();

 protected:
  FILE* stream() const { return file_.get(); }

 private:
  tessaro::File file_;
};

// A signed or unsigned integer of the given width.
template <typename T, size_t Bits>
concept IntegerOf = std::integral<T> && sizeof(T) * 8 == Bits;

// Moves numbers as raw bytes in the host's order. The array forms and the writers return how many
// values they moved; a single value that cannot be read is 0.
class SBinaryFile : public SFile {
 public:
  using SFile::SFile;

  size_t Read8(IntegerOf<8> auto* values, size_t count) { return read(values, count); }
  size_t Read16(IntegerOf<16> auto* values, size_t count) { return read(values, count); }
  size_t Read32(IntegerOf<32> auto* values, size_t count) { return read(values, count); }
  size_t ReadFloat(float* values, size_t count) { return read(values, count); }
  size_t ReadDouble(double* values, size_t count) { return read(values, count); }

  int8_t Read8() { return readOne<int8_t>(); }
  uint8_t ReadU8() { return readOne<uint8_t>(); }
  int16_t Read16() { return readOne<int16_t>(); }
  uint16_t ReadU16() { return readOne<uint16_t>(); }
  int32_t Read32() { return readOne<int32_t>(); }
  uint32_t ReadU32() { return readOne<uint32_t>(); }
  float ReadFloat() { return readOne<float>(); }
  double ReadDouble() { return readOne<double>(); }

  size_t Write8(const IntegerOf<8> auto* values, size_t count) { return write(values, count); }
  size_t Write16(const IntegerOf<16> auto* values, size_t count) { return write(values, count); }
  size_t Write32(const IntegerOf<32> auto* values, size_t count) { return write(values, count); }
  size_t WriteFloat(const float* values, size_t count) { return write(values, count); }
  size_t WriteDouble(const double* values, size_t count) { return write(values, count); }

  // The rest of the file, when it holds at most `bound` bytes (tessaro::readBounded).
  tessaro::ReadOutcome ReadRest(tessaro::Bytes& bytes, size_t bound) {
    return IsOpened() ? tessaro::readBounded(stream(), bound, bytes)
                      : tessaro::ReadOutcome::NotRead;
  }

  size_t Write8(uint8_t value) { return write(&value, 1); }
  size_t Write16(uint16_t value) { return write(&value, 1); }
  size_t Write32(uint32_t value) { return write(&value, 1); }
  size_t WriteFloat(float value) { return write(&value, 1); }
  size_t WriteDouble(double value) { return write(&value, 1); }

 private:
  template <typename T>
  size_t read(T* values, size_t count) {
    return IsOpened() ? std::fread(values, sizeof(T), count, stream()) : 0;
  }

  template <typename T>
  T readOne() {
    T value{};
    return read(&value, 1) == 1 ? value : T{};
  }

  template <typename T>
  size_t write(const T* values, size_t count) {
    return IsOpened() ? std::fwrite(values, sizeof(T), count, stream()) : 0;
  }
};

}  // namespace kvintcore_VA

#pragma once

#include "base/ByteWriter.h"
#include "base/Nullable.h"
#include "tessaro/Zelka.h"

namespace tessaro::music {

// Where the bytes of a container come from: the caller's memory or the caller's function.
class ByteSource {
 public:
  ByteSource(const uint8_t* buffer, uint32_t size) : memory_(spanOf(buffer, size)) {}
  ByteSource(ZELKAReadCallback read, void* user) : read_(read), user_(user) {}

  // False for a null buffer or callback and for a size of 0.
  bool isValid() const { return read_ || !memory_.empty(); }

  // All the bytes; empty for a callback, whose size nobody knows.
  ByteSpan memory() const { return memory_; }

  // Whether all `count` bytes at `offset` are there. A callback is asked for the last of them only,
  // so a count from the data costs one read however large it is. Offsets end below UINT32_MAX.
  bool holds(uint32_t offset, uint32_t count);

  // The `count` bytes at `offset`, or as many of them as there are, valid until the next fetch.
  // What a callback delivers is kept in a buffer that grows as the bytes arrive, so a false count
  // costs only what the callback delivers; as a callback may deliver without end, callers bound it.
  ByteSpan fetch(uint32_t offset, uint32_t count);

 private:
  ByteSpan memory_;
  ZELKAReadCallback read_ = nullptr;
  void* user_ = nullptr;
  Bytes delivered_;
};

}  // namespace tessaro::music

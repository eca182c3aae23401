// From the bytes of an STMM frame to a RUTOHandle.
#pragma once

#include <utility>

#include "music/container/Frame.h"
#include "tessaro/Ruto.h"

namespace tessaro::music {

// Where the blocks of a handle come from and go back to. Null when memory runs out.
void* ruto_malloc(size_t size) noexcept;
void ruto_free(void* block) noexcept;

// A handle that is released with its scope.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  ~OwnedHandle() { RUTOUnsetZelka(&handle_); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  RUTOHandle* get() { return &handle_; }
  RUTOHandle* operator->() { return &handle_; }
  RUTOHandle release() { return std::exchange(handle_, {}); }

 private:
  RUTOHandle handle_{};
};

// Decodes a frame, mending what the first producer wrote differently, and validates nothing.
// kRutoFormatError when the frame ends early. A failure leaves `handle` as it was.
RUTOStatus decodeTimeline(const ZELKAFrameHeader& header, ByteSpan payload,
                          RUTOHandle& handle) noexcept;

// The same for a whole frame in memory, and for the frame at an offset of a callback's bytes; a
// payload over kLongestFetchedPayload is then taken as one that ends early.
RUTOStatus rutoSetBuffer(ByteSpan frame, RUTOHandle& handle) noexcept;
RUTOStatus rutoSetBuffer2(ZELKAReadCallback read, void* user, uint32_t offset,
                          RUTOHandle& handle) noexcept;

}  // namespace tessaro::music

// What the readers of the blob's blocks have in common.
#pragma once

#include <cstring>

#include "base/ByteReader.h"
#include "tessaro/Vemo.h"

namespace tessaro {

// The results of the function that makes them, which they name.
inline _VemoResult vemoSuccess(const char* function = __builtin_FUNCTION()) {
  return {kVemoOk, function, nullptr};
}

inline _VemoResult vemoFailure(_VemoCode code, const char* message,
                               const char* function = __builtin_FUNCTION()) {
  return {code, function, message};
}

inline constexpr const char* kVemoNewFailed = "VEMO_NEW failed";

// Fills a field that consists of single bytes, or leaves it alone when too few remain.
template <typename Field>
void readBytes(ByteReader& in, Field& field) {
  static_assert(alignof(Field) == 1);
  if (const ByteSpan bytes = in.bytes(sizeof field); !bytes.empty()) {
    std::memcpy(&field, bytes.data(), sizeof field);
  }
}

}  // namespace tessaro

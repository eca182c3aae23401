// The statuses of the engine's own stages. They are plain ints because a stage also passes on the
// codes of the libraries that it calls.
#pragma once

#include "tessaro/Tessaro.h"

namespace tessaro {

inline constexpr int kStatusOk = kJovStatusOk;
inline constexpr int kStatusInvalidArgument = kJovStatusInvalidArgument;
inline constexpr int kStatusOutOfMemory = kJovStatusOutOfMemory;
inline constexpr int kStatusFileNotOpened = kJovStatusFileNotOpened;
inline constexpr int kStatusFailed = kJovStatusFailed;

}  // namespace tessaro

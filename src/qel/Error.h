#pragma once

#include "tessaro/Qel.h"

namespace tessaro::qel {

inline constexpr int kOk = 0;
inline constexpr int kFailed = -1;

// Passes `message` to the error sink and returns kFailed.
inline int failAt(const char* file, int line, const char* message) {
  qel_error(file, line, "%s", message);
  return kFailed;
}

}  // namespace tessaro::qel

#define QEL_FAIL(message) ::tessaro::qel::failAt(__FILE__, __LINE__, message)

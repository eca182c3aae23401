// The two lines by which the composition library reports a failure on standard error.
#pragma once

#include <cstdio>

namespace tessaro {

// `file` and `line` are the caller's.
inline void printError(const char* text, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
  std::fprintf(stderr, "[%s(%d)] %s\n", file, line, text);
}

inline void printStepFailure(const char* step, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE()) {
  std::fprintf(stderr, "[%s(%d)] %s failed.\n", file, line, step);
}

// The same for `return rejected("Invalid params", kNibInvalidArgument);`.
[[nodiscard]] inline int rejected(const char* text, int status, const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE()) {
  printError(text, file, line);
  return status;
}

[[nodiscard]] inline int stepFailed(const char* step, int status,
                                    const char* file = __builtin_FILE(),
                                    int line = __builtin_LINE()) {
  printStepFailure(step, file, line);
  return status;
}

}  // namespace tessaro

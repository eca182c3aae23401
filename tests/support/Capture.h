#pragma once

#include <cstdio>
#include <string>

#include "support/Files.h"

namespace tessaro::test {

// Holds back what the process writes to `stdout` or `stderr`:
//
//   Capture out(stdout);
//   table.DebugPrint();
//   EXPECT_EQ(out.take(), "num = 0\n");
class Capture {
 public:
  explicit Capture(FILE* stream);
  // Lets through what was not taken, which may be the report of an assertion that ended the test.
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Ends the capture and returns its text. Call it once.
  std::string take();

 private:
  FILE* stream_;  // null once taken
  int original_ = -1;
  TempDir dir_;
};

}  // namespace tessaro::test

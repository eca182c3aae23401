#pragma once

#include <string>

#include "support/Files.h"

namespace tessaro::test {

// An open engine cycle, configured with `lines` in the engine's own group:
//
//   const RunningEngine engine("[Tessaro]\nRandomSeed=7\n");
class RunningEngine {
 public:
  explicit RunningEngine(const std::string& lines = "");
  ~RunningEngine();
  RunningEngine(const RunningEngine&) = delete;
  RunningEngine& operator=(const RunningEngine&) = delete;

 private:
  TempDir dir_;
};

}  // namespace tessaro::test

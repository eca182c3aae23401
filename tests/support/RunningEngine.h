#pragma once

#include <cstdint>
#include <string>

#include "support/Files.h"

namespace tessaro::test {

// The configuration lines that fix the random seed.
inline std::string seeded(uint32_t seed) {
  return "[Tessaro]\nRandomSeed=" + std::to_string(seed) + '\n';
}

// An open engine cycle, configured with `lines` in the engine's own group:
//
//   const RunningEngine engine(seeded(7) + "[Log]\nLevel.Tessaro=\"WARN\"\n");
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

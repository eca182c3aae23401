/*
 * Starts the engine from a configuration file it writes and stops it on destruction. A failed
 * start throws, and then no destructor runs.
 */
#include "support/RunningEngine.h"

#include <stdexcept>

#include "tessaro/Tessaro.h"

namespace tessaro::test {

RunningEngine::RunningEngine(const std::string& lines) {
  const int status = JovInitializeTessaro(dir_.write("engine.conf", "{Tessaro}\n" + lines).c_str());
  if (status != kJovStatusOk) throw std::runtime_error("engine status " + std::to_string(status));
}

RunningEngine::~RunningEngine() { JovFinalizeTessaro(); }

}  // namespace tessaro::test

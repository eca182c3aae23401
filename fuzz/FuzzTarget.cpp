#include "FuzzTarget.h"

#include <fstream>
#include <string>

// Writes the seeds into the folder that TESSARO_FUZZ_SEED_DIR names, before libFuzzer reads it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("TESSARO_FUZZ_SEED_DIR");
  if (!folder) return 0;
  int number = 0;
  for (const tessaro::Bytes& seed : tessaro::fuzz::seeds()) {
    std::ofstream(folder + ("/seed-" + std::to_string(number++)), std::ios::binary)
        << std::string(seed.begin(), seed.end());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tessaro::fuzz::run({data, size});
  return 0;
}

#include <gtest/gtest.h>

#include "engine/EngineCycle.h"
#include "engine/common/DaxConfig.h"
#include "engine/common/Status.h"
#include "support/AllocationFailure.h"
#include "support/Files.h"

namespace tessaro {
namespace {

TEST(EngineCycle, AnInitialisationThatRunsOutOfMemoryLeavesNothingBehind) {
  const test::TempDir dir;
  const std::string path =
      dir.write("engine.conf", "{Tessaro}\n[Log]\nLevel.Other=\"WARN\"\n[Tessaro]\nRandomSeed=5\n");
  test::failEachAllocation(
      [&] { return JovInitializeTessaro(path.c_str()); },
      [](int status, bool failed) {
        EXPECT_EQ(status, failed ? kStatusOutOfMemory : kStatusOk);
        EXPECT_EQ(isEngineInitialized(), !failed);
        EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "Tessaro", "RandomSeed", -1), failed ? -1 : 5);
      });
  JovFinalizeTessaro();
}

}  // namespace
}  // namespace tessaro

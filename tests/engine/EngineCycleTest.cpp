/*
 * Starts and stops the engine with good and bad configuration files and checks that a failed start
 * keeps no trace. The checks read state that the whole process shares: the initialised flag, a
 * configuration value asked for with -1 as its default, and the log level in force. For that
 * reason a start that succeeds is followed by JovFinalizeTessaro before the next path or test
 * begins.
 */
#include <gmock/gmock.h>

#include "engine/EngineCycle.h"
#include "engine/common/DaxConfig.h"
#include "engine/common/DaxLog.h"
#include "engine/common/Status.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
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
        // The -1 handed in as default comes back only while no RandomSeed is held, so it tells a
        // cleared configuration from a loaded one.
        EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "Tessaro", "RandomSeed", -1), failed ? -1 : 5);
      });
  JovFinalizeTessaro();
}

TEST(EngineCycle, AConfigurationWithoutEndIsRefusedAndLeavesNothingBehind) {
  const test::TempDir dir;
  // These entries stand before the faulty part of both written files, so a loader that applied
  // them while reading would leave seed 5 or the ERROR level behind.
  const std::string entries =
      "{Tessaro}\n[Log]\nLevel.Tessaro=\"ERROR\"\n[Tessaro]\nRandomSeed=5\n";
  const std::string sound = dir.write("sound.conf", entries);
  const std::string endlessLine =
      dir.write("line.conf", entries + std::string(DaxConfig::kMaxLineLength + 1, 'x'));
  const std::string manyLines =
      dir.write("lines.conf", entries + std::string(DaxConfig::kMaxFileSize, '\n'));
  // /dev/zero has neither a line feed nor an end, so only a bound on the reading lets this start
  // return.
  for (const std::string& path : {endlessLine, manyLines, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    test::Capture printed(stdout);
    EXPECT_EQ(JovInitializeTessaro(path.c_str()), kStatusFileNotOpened);
    EXPECT_THAT(printed.take(),
                testing::MatchesRegex(
                    "\\{e\\}\\[Tessaro\\]\\[Tessaro\\]\\[EngineCycle.cpp:[0-9]+\\] "
                    "DaxConfig::LoadConfig\\(\\) failed. status=6, a line of more than 65536 "
                    "bytes or more than 1048576 in all, pConfigPath=" +
                    path + "\n"));
    EXPECT_FALSE(isEngineInitialized());
    EXPECT_FALSE(DaxLog::ShouldDisplay(kModuleName, "Tessaro", DAXLOG_LEVEL::Error));
    EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "Tessaro", "RandomSeed", -1), -1);

    ASSERT_EQ(JovInitializeTessaro(sound.c_str()), kStatusOk);
    EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "Tessaro", "RandomSeed", -1), 5);
    EXPECT_TRUE(DaxLog::ShouldDisplay(kModuleName, "Tessaro", DAXLOG_LEVEL::Error));
    EXPECT_EQ(JovFinalizeTessaro(), kStatusOk);
  }
}

}  // namespace
}  // namespace tessaro

/*
 * Checks which levels a tag may log at, what the logger puts before a message on stdout and in its
 * file, and how a measured time is printed. The levels come from the [Log] section, so tests that
 * depend on them keep a RunningEngine in scope. Output is caught by running the call inside a
 * capture of stdout.
 */
#include <gmock/gmock.h>

#include "engine/common/DaxLog.h"
#include "engine/common/TimeStudy.h"
#include "support/Capture.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using testing::MatchesRegex;
using enum DAXLOG_LEVEL;

// The log macros are called without a tag and their output carries this one. The Level.Tag entries
// and the expected texts repeat its value, so they must change together.
constexpr char kLogTag[] = "Tag";

template <typename Action>
std::string outputOf(Action action) {
  test::Capture printed(stdout);
  action();
  return printed.take();
}

TEST(DaxLog, ATagSpeaksFromItsConfiguredLevelOn) {
  // Level names must be quoted and in capitals. A tag also needs somewhere to write: "TRUE" does
  // not count as "true" and switches printing off, while a file alone is enough.
  const struct {
    std::string lines, letters;
  } cases[] = {
      {"Level.Tag=\"PRINT\"\n", "pwe"},
      {"Level.Tag=\"WARN\"\n", "we"},
      {"Level.Tag=\"ERROR\"\n", "e"},
      {"Level.Tag=\"warn\"\n", ""},
      {"Level.Tag=WARN\n", ""},
      {"Levels.Tag=\"WARN\"\nLevel.=\"WARN\"\nLevel.Other=\"WARN\"\n", ""},
      {"Level.Tag=\"WARN\"\nUsePrintf=\"TRUE\"\n", ""},
      {"Level.Tag=\"WARN\"\nUsePrintf=\"false\"\nUseFile=\"true\"\n", "we"},
  };
  for (const auto& c : cases) {
    const test::RunningEngine engine("[Log]\n" + c.lines);
    std::string letters;
    if (DaxLog::ShouldDisplay("Tessaro", kLogTag, Print)) letters += 'p';
    if (DaxLog::ShouldDisplay("Tessaro", kLogTag, Warn)) letters += 'w';
    if (DaxLog::ShouldDisplay("Tessaro", kLogTag, Error)) letters += 'e';
    EXPECT_EQ(letters, c.letters) << c.lines;
  }
}

TEST(DaxLog, ThePrefixHoldsWhatIsKnownOfTheSender) {
  const struct {
    const char *file, *tag;
    DAXLOG_LEVEL level;
    std::string output;
  } cases[] = {
      {"a/b/File.cpp", "Tag", Warn, "{w}[Tessaro][Tag][File.cpp:120] n=1"},
      {"a\\File.cpp", nullptr, Error, "{e}[File.cpp:120] n=1"},
      {"File.cpp", "Tag", DAXLOG_LEVEL{9}, "{?}[Tessaro][Tag] n=1"},
      {nullptr, nullptr, Error, "{e} n=1"},
      {"a/File.cpp", "Tag", Print, "n=1"},
  };
  for (const auto& c : cases) {
    // No engine runs here and Log prints all the same: the levels are applied by ShouldDisplay,
    // not by Log.
    EXPECT_EQ(outputOf([&] { DaxLog::Log(c.file, 120, "Tessaro", c.tag, c.level, "n=%d", 1); }),
              c.output);
  }
}

TEST(DaxLog, TheFileGetsTimeAndPrefixAndBothGet511Characters) {
  const test::TempDir dir;
  const std::string path = dir.write("log", "earlier\n");
  const test::RunningEngine engine("[Log]\nLevel.Tag=\"PRINT\"\nUseFile=\"true\"\nLogFile=\"" +
                                   path + "\"\n");
  // The limit is on the message alone: the file gets all 511 characters after its time and prefix,
  // and its earlier line stays.
  EXPECT_EQ(outputOf([] { DAX_PRINT("%s", std::string(600, 'x').c_str()); }),
            std::string(511, 'x'));
  EXPECT_THAT(test::readFile(path), MatchesRegex(R"(earlier
.+:[0-9]{2} [0-9]{4} \{p\}\[Tessaro\]\[Tag\]\[DaxLogTest.cpp:[0-9]+\] x{511})"));
}

TEST(DaxLog, AMessageCanBeginWithItsSourcePosition) {
  const test::RunningEngine engine("[Log]\nLevel.Tag=\"WARN\"\n");
  EXPECT_THAT(outputOf([] { DAX_ERROR_AT("n=%d.", 1); }),
              MatchesRegex(R"(\{e\}.* [./]*tests/engine/common/DaxLogTest.cpp\([0-9]+\): n=1\.)"));
}

TEST(DaxLog, LevelsLastUntilTheLastStop) {
  {
    const test::RunningEngine engine("[Log]\nLevel.Tag=\"WARN\"\n");
    DaxLog::Start("Tessaro");
  }
  // Starts are counted. The end of the block takes back only the engine's own, and the levels stay
  // until the second one is stopped too.
  EXPECT_TRUE(DaxLog::ShouldDisplay("Tessaro", kLogTag, Warn));
  DaxLog::Stop();
  EXPECT_FALSE(DaxLog::ShouldDisplay("Tessaro", kLogTag, Warn));
}

TEST(TimeStudy, PrintsMilliseconds) {
  // The fields are microseconds: (13000 - 500) / 1000 gives 12.500.
  _dax_time_study_t study{.start = 500, .stop = 13000};
  EXPECT_EQ(outputOf([&] { dax_time_study_print(study, "step"); }),
            "[DAX_TIME_STUDY] step : 12.500ms\n");
}

}  // namespace
}  // namespace tessaro

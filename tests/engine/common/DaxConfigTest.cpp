/*
 * Checks which lines of a configuration file count as entries, how keys are listed, which files
 * are refused and where a byte order mark may stand. The store behind DaxConfig is static, so a
 * load replaces what an earlier one left there, and a failed load leaves it empty. Tests either
 * hand their lines to a RunningEngine or write a file and load it themselves, then look at the
 * result through the getters.
 */
#include <gmock/gmock.h>

#include "engine/common/DaxConfig.h"
#include "engine/common/Status.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using namespace std::string_literals;

// The fallbacks occur in no file below, so a missing entry can be told from a 0 or an empty
// string.
constexpr int kNoNumber = -99;
constexpr char kNoText[] = "(none)";

TEST(DaxConfig, ReadsEntriesByTheGrammar) {
  // Numbers and strings are stored apart, and the first of each kind wins, so k has both 1 and "a"
  // in one case. A value without its closing quote is read as a number and gives 0. One carriage
  // return belongs to the line end: "k=\r\n" has no value and k=3 counts, but a second one is a
  // value and reads as 0.
  const struct {
    // A string runs to the last quote of its line and a section name to the last bracket, so [S]x]
    // opens another section than S. A new application line keeps the section, which is why k=2
    // after {Tessaro} is found in S.
    std::string lines;
    int number;
    std::string text;
  } cases[] = {
      {"k=12\n", 12, kNoText},
      {"k= -12ab\n", -12, kNoText},
      {"k=true\n", 0, kNoText},
      {"k=99999999999999999999\n", INT32_MAX, kNoText},
      {"k=-2147483649\n", INT32_MIN, kNoText},
      {"k=\"a\"b\"c\n", kNoNumber, "a\"b"},
      {"k=\"a=b\"\r\n", kNoNumber, "a=b"},
      {"k=\"\"\n", kNoNumber, ""},
      {"k=\"a\0\xff\"\n"s, kNoNumber, "a\0\xff"s},
      {"k=\"open\n", 0, kNoText},
      {"k=1\nk=\"a\"\nk=2\nk=\"b\"\n", 1, "a"},
      {"k=12", kNoNumber, kNoText},
      {"k =12\n", kNoNumber, kNoText},
      {"#k=12\n", kNoNumber, kNoText},
      {"k=\r\nk=3\n", 3, kNoText},
      {"k=\r\r\nk=3\n", 0, kNoText},
      {"{}\nk=1\n{Tessaro} rest\nk=2\n", 2, kNoText},
      {"{Other\n[Other\nk=1\n", 1, kNoText},
      {"[S]x]\nk=1\n", kNoNumber, kNoText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const test::RunningEngine engine("[S]\n" + c.lines);
    EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "S", "k", kNoNumber), c.number);
    EXPECT_EQ(DaxConfig::GetValueString("Tessaro", "S", "k", kNoText), c.text);
  }
}

TEST(DaxConfig, ListsTheStringKeysOfASectionBeforeItsIntegerKeys) {
  const test::RunningEngine engine("[S]\na=1\nz=\"\"\nb=\"\"\nb=2\nx:y=3\n[S2]\nc=4\n");
  std::vector<std::string> names{"kept"};
  // The result matches the length of the list including the name it held before. The key b appears
  // once for each kind, and x:y is left out.
  EXPECT_EQ(DaxConfig::GetEntryList("Tessaro", "S", names), 5u);
  EXPECT_THAT(names, testing::ElementsAre("kept", "b", "z", "a", "b"));
}

TEST(DaxConfig, RefusesAFileThatHoldsMoreThanAnyConfiguration) {
  constexpr size_t kLine = DaxConfig::kMaxLineLength;
  const std::string entry = "{Tessaro}\n[S]\nk=1\n";
  const size_t room = DaxConfig::kMaxFileSize - entry.size();
  // Lines of two bytes stay far below the line limit, so only the size of the whole file can cause
  // the refusal.
  std::string shortLines;
  while (shortLines.size() < room) shortLines += "#\n";
  const struct {
    // The line limit leaves out the line feed but counts a carriage return: kLine characters pass
    // with "\n" and fail with "\r\n".
    std::string rest;
    int status;
  } cases[] = {
      {std::string(kLine, 'x') + '\n', kStatusOk},
      {std::string(kLine - 1, 'x') + "\r\n", kStatusOk},
      {std::string(kLine, 'x') + "\r\n", kStatusFileNotOpened},
      {std::string(kLine + 1, 'x'), kStatusFileNotOpened},
      {std::string(room, '\n'), kStatusOk},
      {std::string(room - 1, '\n') + 'x', kStatusOk},
      {std::string(room, '\n') + 'x', kStatusFileNotOpened},
      {shortLines + "k=2\n", kStatusFileNotOpened},
  };
  const test::RunningEngine engine;
  const test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(DaxConfig::LoadConfig(dir.write("engine.conf", entry + c.rest)), c.status);
    // The entry stands before the part that breaks a limit, so a refusal must also drop what was
    // already read.
    EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "S", "k", kNoNumber),
              c.status == kStatusOk ? 1 : kNoNumber);
  }
}

// As some editors save a file in UTF-8.
TEST(DaxConfig, SkipsOneByteOrderMarkAtTheStartOfTheFile) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string entries = "{Tessaro}\n[Tessaro]\nRandomSeed=42\ns=\"" + mark + "\"\n";
  // The mark counts towards the limits of the first line and of the file, as any other byte.
  const std::string padding(DaxConfig::kMaxLineLength - mark.size() - "{Tessaro}"s.size(), 'x');
  // The first line is exactly kMaxLineLength long with its mark, so one more mark makes it three
  // bytes too long.
  const std::string longest = mark + "{Tessaro}" + padding + "\n[Tessaro]\nRandomSeed=42\n";
  const struct {
    // A mark that is not skipped becomes part of its line: {Tessaro} no longer opens the
    // application, and RandomSeed gets another name. The load still succeeds, as unknown lines are
    // no error.
    std::string text;
    int status, seed;
    std::string string;
  } cases[] = {
      {entries, kStatusOk, 42, mark},
      {mark + entries, kStatusOk, 42, mark},
      {longest, kStatusOk, 42, kNoText},
      {mark + longest, kStatusFileNotOpened, kNoNumber, kNoText},
      // Only one mark, and only at the start of the file.
      {mark + mark + entries, kStatusOk, kNoNumber, kNoText},
      {"\n" + mark + entries, kStatusOk, kNoNumber, kNoText},
      {"{Tessaro}\n[Tessaro]\n" + mark + "RandomSeed=42\n", kStatusOk, kNoNumber, kNoText},
      {"\xEF\xBB{Tessaro}\n[Tessaro]\nRandomSeed=42\n", kStatusOk, kNoNumber, kNoText},
  };
  const test::RunningEngine engine;
  const test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(DaxConfig::LoadConfig(dir.write("engine.conf", c.text)), c.status);
    EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "Tessaro", "RandomSeed", kNoNumber), c.seed);
    EXPECT_EQ(DaxConfig::GetValueString("Tessaro", "Tessaro", "s", kNoText), c.string);
  }
}

TEST(DaxConfig, AFileThatCannotBeOpenedLeavesTheStoreEmpty) {
  const test::RunningEngine engine("[S]\nk=1\n");
  // The temporary lives until the end of the statement, so the path names an existing directory
  // during the load, not a file.
  EXPECT_EQ(DaxConfig::LoadConfig(test::TempDir().path()), kStatusFileNotOpened);
  EXPECT_EQ(DaxConfig::GetValueInt("Tessaro", "S", "k", kNoNumber), kNoNumber);
}

}  // namespace
}  // namespace tessaro

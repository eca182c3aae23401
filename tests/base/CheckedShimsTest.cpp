/*
 * Checks the bounded string, memory, print and open calls, and the closing of a written file. The
 * copy cases run from a table against one prepared buffer, so that a row shows the return value,
 * errno and the bytes both inside and beyond the stated size. The remaining tests cover what is
 * left behind when formatted text does not fit, when a file cannot be opened and when buffered
 * output cannot be stored.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

#include "base/CheckedShims.h"
#include "base/File.h"
#include "support/Files.h"

namespace tessaro {
namespace {

using namespace std::string_view_literals;

TEST(CheckedShims, CopiesFitExactlyOrFailWithoutOverrun) {
  // The dots in the expected buffer are bytes a call must not touch. With size 6 and count 4,
  // strncpy_s writes x, y, two padding zeros and a terminator, which leaves the sixth byte. With
  // size 4 the same count needs five bytes, so it fails and empties the string, whereas a
  // strcpy_s, strcat_s or memcpy_s that does not fit leaves "ab" in place.
  const struct {
    const char* name;
    int (*call)(char*);
    int result, error;
    std::string_view buffer;
  } cases[] = {
      {"strncpy pads", [](char* d) { return strncpy_s(d, 6, "xy", 4); }, 0, 0, "xy\0\0\0."sv},
      {"strncpy full", [](char* d) { return strncpy_s(d, 4, "xy", 4); }, EINVAL, EINVAL,
       "\0b\0..."sv},
      {"strncpy none", [](char* d) { return strncpy_s(d, 0, "xy", 4); }, EINVAL, EINVAL,
       "ab\0..."sv},
      {"strcpy fits", [](char* d) { return strcpy_s(d, 4, "xyz"); }, 0, 0, "xyz\0.."sv},
      {"strcpy full", [](char* d) { return strcpy_s(d, 3, "xyz"); }, ERANGE, ERANGE, "ab\0..."sv},
      {"strcat fits", [](char* d) { return strcat_s(d, 5, "xy"); }, 0, 0, "abxy\0."sv},
      {"strcat full", [](char* d) { return strcat_s(d, 4, "xy"); }, ERANGE, ERANGE, "ab\0..."sv},
      {"strcat null", [](char* d) { return strcat_s(d, 4, nullptr); }, EINVAL, EINVAL, "ab\0..."sv},
      {"memcpy fits", [](char* d) { return memcpy_s(d, 2, "xy", 2); }, 0, 0, "xy\0..."sv},
      {"memcpy full", [](char* d) { return memcpy_s(d, 1, "xy", 2); }, ERANGE, ERANGE, "ab\0..."sv},
      {"sprintf fits", [](char* d) { return sprintf_s(d, 5, "%d", 1234); }, 4, EDOM, "1234\0."sv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[] = "ab\0...";
    // EDOM is a value no row sets, so it tells a call that resets errno to 0 on success from one
    // that leaves it alone, as sprintf_s does here.
    errno = EDOM;
    EXPECT_EQ(c.call(buffer), c.result);
    EXPECT_EQ(errno, c.error);
    EXPECT_EQ(std::string_view(buffer, 6), c.buffer);
  }
}

TEST(CheckedShims, TextThatDoesNotFitLeavesAnEmptyDestination) {
  char buffer[5] = "abcd";
  // Five digits and the terminator need six bytes, one more than the buffer has.
  EXPECT_EQ(sprintf_s(buffer, sizeof buffer, "%d", 12345), -1);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(buffer, "");
}

TEST(CheckedShims, OpeningTellsWhyItFailed) {
  const test::TempDir dir;
  // stdin serves as a marker: opening a folder must leave the pointer as it was, while by the end
  // of the failed calls below it must be null.
  FILE* file = stdin;
  EXPECT_EQ(fopen_s(&file, dir.path().c_str(), "r"), EISDIR);
  EXPECT_EQ(file, stdin);
  EXPECT_EQ(fopen_s(&file, nullptr, "r"), EINVAL);
  EXPECT_EQ(fopen_s(&file, dir.pathOf("missing").c_str(), "r"), ENOENT);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(fprintf_s(file, "text"), -1);
}

TEST(File, ClosingReportsAFullDisk) {
  File file = openFile("/dev/full", "w");
  ASSERT_TRUE(file);
  // The text is small enough to stay in the stream's buffer, so the device refuses it only when
  // closing flushes it. That is why the result of the close has to be checked.
  fprintf_s(file.get(), "text");
  EXPECT_FALSE(closeWrittenFile(std::move(file)));
}

}  // namespace
}  // namespace tessaro

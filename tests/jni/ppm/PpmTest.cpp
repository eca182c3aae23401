/*
 * Reads and writes PPM pictures through real files and compares images, statuses and bytes. The
 * fixture writes a test's text to one file for the readers, while the writers get a second path
 * that stays absent until a save succeeds. Malformed and overlong headers must end in a null
 * image. The last test needs no fixture and checks the printed dump.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "support/Capture.h"
#include "support/Files.h"
#include "support/TestImage.h"
#include "tessaro/jni/BrixFile.h"

namespace tessaro::test {
namespace {

class Ppm : public testing::Test {
 protected:
  ImagePtr read(const std::string& content) const {
    return ImagePtr(BrixCreateFromFile(dir.write("in.ppm", content).c_str()));
  }

  TempDir dir;
  const std::string path = dir.pathOf("out.ppm");
};

TEST_F(Ppm, ReadsPastCommentsOfAnyLength) {
  // With 255 marks ahead of it, "9 9" would pass for the size line if a reader split the comment
  // at the end of a fixed buffer.
  const std::string longComment = std::string(255, '#') + "9 9\n";
  // One line end closes the header. The next newline and the # already belong to the six pixel
  // bytes, and TRAILING is ignored.
  const ImagePtr image = read("P6\r\n# one\n" + longComment + " 2 1\n# two\n255\n\n#cdefTRAILING");
  ASSERT_TRUE(image);
  EXPECT_THAT(*image, testing::FieldsAre(testing::_, 2, 1, 6, kNibRgb, 3, 1));
  EXPECT_EQ(pixelsOf(image.get()), bytesOf("\n#cdef"));
}

TEST_F(Ppm, DamagedFilesGiveNoImage) {
  // 4294967298 is 2^32 + 2 and would become width 2 in 32 bits; 1431655766 times 3 gives that same
  // number as row bytes. The sides -2 and -1 have a positive product, and 26000 by 26000 needs
  // 2028000000 bytes, of which six exist.
  const char* const files[] = {
      "",
      "P3\n2 1\n255\nabcdef",
      "P6\n# no size",
      "P6\n2\n255\nabcdef",
      "P6\n2 1\nmax\nabcdef",
      "P6\n2 1\n255\nabcde",
      "P6\n1 1\n65535\nabcdef",
      "P6\n0 1\n255\nabcdef",
      "P6\n-2 -1\n255\nabcdef",
      "P6\n4294967298 1\n255\nabcdef",
      "P6\n1431655766 1\n255\nabcdef",
      "P6\n26000 26000\n255\nabcdef",
  };
  for (const char* file : files) EXPECT_FALSE(read(file)) << file;
  EXPECT_EQ(BrixCreateFromPpm(path.c_str()), nullptr);
  EXPECT_EQ(BrixCreateFromPpm(nullptr), nullptr);
}

// A header of any length, padded to `size` bytes with blanks at the end of its size line.
std::string headerOf(size_t size) {
  const std::string start = "P6\n2 1";
  const std::string end = "\n255\n";
  // size must be at least 11, the length of both ends, or the unsigned difference wraps.
  return start + std::string(size - start.size() - end.size(), ' ') + end;
}

TEST_F(Ppm, GivesUpOnAHeaderLongerThanAMegabyte) {
  constexpr size_t kLongestHeader = size_t{1} << 20;
  EXPECT_TRUE(read(headerOf(kLongestHeader) + "abcdef"));
  EXPECT_FALSE(read(headerOf(kLongestHeader + 1) + "abcdef"));

  std::string commentLines;
  while (commentLines.size() <= kLongestHeader) commentLines += "#\n";
  // The limit covers the header as a whole: one huge comment, many two-byte comments, blanks after
  // the maximum, and a file without a line end.
  const std::string tooLong[] = {
      "P6\n#" + std::string(kLongestHeader, 'x') + "\n2 1\n255\nabcdef",
      "P6\n" + commentLines + "2 1\n255\nabcdef",
      "P6\n2 1\n255" + std::string(kLongestHeader, ' ') + "\nabcdef",
      std::string(kLongestHeader + 1, '\0'),
  };
  for (const std::string& file : tooLong) EXPECT_FALSE(read(file)) << file.substr(0, 8);
}

TEST_F(Ppm, ReturnsFromAFileThatNeverEndsALine) {
  // The watchdog only keeps a reader that never returns from stalling the run.
  constexpr unsigned kWatchdogSeconds = 30;
  // Runs in a child process. Code 0 means a null image; a reader stuck until the alarm dies by a
  // signal, which does not match.
  EXPECT_EXIT(
      {
        alarm(kWatchdogSeconds);
        _exit(BrixCreateFromPpm("/dev/zero") ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(Ppm, RefusesTwoByteSamples) {
  // Above 255 each sample takes two bytes, most significant first; read one byte a sample, the
  // picture would come out garbled and half of it missing.
  const struct {
    const char* maximum;
    size_t pixelBytes;
    bool read;
  } cases[] = {{"1", 6, true}, {"255", 6, true}, {"256", 12, false}, {"65535", 12, false}};
  for (const auto& c : cases) {
    const std::string file = std::string("P6\n2 1\n") + c.maximum + "\n";
    EXPECT_EQ(bool(read(file + std::string(c.pixelBytes, '\x80'))), c.read) << c.maximum;
  }
}

TEST_F(Ppm, WritesEveryOrderAsRedGreenBlue) {
  // Indexed by the order's numeric value, so the strings must follow the enum. Each gives the red,
  // green and blue bytes expected from "abcd".
  const char* const samples[] = {"aaa", "abc", "cba", "abc", "cba", "bcd", "dcb", "abc", "abc"};
  for (int order = kNibGray; order <= kNibLab; ++order) {
    TestImage image(1, 1, static_cast<_nib_PixelOrder>(order), bytesOf("abcd"));
    ASSERT_EQ(BrixSaveToPpm(path.c_str(), image.get()), kNibOk);
    EXPECT_EQ(readFile(path), std::string("P6\n1 1\n255\n") + samples[order]);
  }
}

TEST_F(Ppm, ALargePaddedImageComesBackAsItWas) {
  TestImage image(301, 203, kNibRgb);
  ASSERT_EQ(BrixSaveToPpm(path.c_str(), image.get()), kNibOk);
  const ImagePtr back(BrixCreateFromPpm(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 301);
  EXPECT_EQ(pixelsOf(back.get()), pixelsOf(image.get()));
}

TEST_F(Ppm, SaysWhyItDidNotSave) {
  TestImage image(1, 1, kNibRgb);
  EXPECT_EQ(BrixSaveToPpm(dir.pathOf("missing/out.ppm").c_str(), image.get()), kNibFailed);
  // /dev/full opens but refuses the data, so the failure shows only on writing or closing.
  EXPECT_EQ(BrixSaveToPpm("/dev/full", image.get()), kNibFailed);
  EXPECT_EQ(BrixSaveToFile(path.c_str(), image.get()), kNibNotImplemented);
  EXPECT_EQ(BrixSaveToPpm(path.c_str(), nullptr), kNibInvalidArgument);
  image->order = static_cast<_nib_PixelOrder>(9);
  EXPECT_EQ(BrixSaveToPpm(path.c_str(), image.get()), kNibInvalidArgument);
  // The refusals aimed at this path must come before the file is created.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ImageDump, PrintsTheHeaderAndRectanglesInside) {
  TestImage image(2, 2, kNibBgr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200});
  Capture printed(stdout);
  EXPECT_GT(BrixDumpHeader(stdout, image.get(), "head"), 0);
  BrixDumpBuffer(stdout, image.get(), {1, 0, 1, 2}, "column");
  // Two columns from x = 1 reach past a width of 2, so nothing is printed, not even a clipped
  // part.
  BrixDumpBuffer(stdout, image.get(), {1, 1, 2, 1}, "outside");
  EXPECT_EQ(printed.take(),
            "nib_Image: head\n"
            "\t width    2\n"
            "\t height   2\n"
            "\t pitch    11\n"
            "\t order    2\n"
            "\t channels 3\n"
            "\t isOwnBuffer false\n"
            "nib_Image: column\n"
            "\t (1, 0) - (2, 2)\n"
            "\t   4   5   6  \n"
            "\t  10  11 200  \n");
}

}  // namespace
}  // namespace tessaro::test

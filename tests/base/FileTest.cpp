/*
 * Checks readBounded, which reads a stream into a string or Bytes unless it holds more than a
 * given number of bytes. Its three outcomes are tested with files, pipes and a folder: read, too
 * large, and not readable. Besides the outcome, the tests look at the destination, which changes
 * only on success, and at how much of the stream was consumed.
 */
#include <gmock/gmock.h>

#include <string>

#include "base/File.h"
#include "support/Files.h"

namespace tessaro {
namespace {

using test::TempDir;

// The period of 251 does not divide a power of two, so pieces that are swapped or repeated show
// up: bytes 65536 apart differ, as 65536 % 251 is 25 and not 0.
std::string patternOf(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i % 251);
  return text;
}

TEST(BoundedRead, TakesAFileOfUpToItsBoundAndLeavesALargerOneAlone) {
  // The larger cases sit at this size, one byte above it and at several times it, so that contents
  // which need more than one piece are covered along with both sides of the bound.
  constexpr size_t kFirstPiece = size_t{1} << 16;
  const struct {
    size_t size, bound;
    ReadOutcome outcome;
  } cases[] = {
      {0, 0, ReadOutcome::Read},
      {1, 0, ReadOutcome::TooLarge},
      {0, 10, ReadOutcome::Read},
      {10, 10, ReadOutcome::Read},
      {11, 10, ReadOutcome::TooLarge},
      {kFirstPiece, kFirstPiece, ReadOutcome::Read},
      {kFirstPiece + 1, kFirstPiece, ReadOutcome::TooLarge},
      {3 * kFirstPiece + 7, 5 * kFirstPiece, ReadOutcome::Read},
      {5 * kFirstPiece + 3, 5 * kFirstPiece + 3, ReadOutcome::Read},
      {5 * kFirstPiece + 4, 5 * kFirstPiece + 3, ReadOutcome::TooLarge},
  };
  const TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, bound " << c.bound);
    const std::string content = patternOf(c.size);
    const File file = openFile(dir.write("f", content).c_str(), "rb");
    // The old text must be replaced, not appended to, on success and must survive when the file is
    // too large.
    std::string read = "before";
    EXPECT_EQ(readBounded(file.get(), c.bound, read), c.outcome);
    EXPECT_EQ(read, c.outcome == ReadOutcome::Read ? content : "before");
  }
}

TEST(BoundedRead, NeedsNoLengthAndTakesAtMostOneByteBeyondTheBound) {
  const std::string content = patternOf(100);
  Bytes read;
  EXPECT_EQ(readBounded(test::pipeOf(content).get(), 100, read), ReadOutcome::Read);
  EXPECT_EQ(read, test::bytesOf(content));

  // With a bound of 10 the call takes eleven bytes, the last one to learn that the stream goes on.
  // That leaves 100 - 11 = 89, which exactly meets the bound of the next call.
  const File pipe = test::pipeOf(content);
  EXPECT_EQ(readBounded(pipe.get(), 10, read), ReadOutcome::TooLarge);
  // The rest is still there, from the twelfth byte on.
  EXPECT_EQ(readBounded(pipe.get(), 89, read), ReadOutcome::Read);
  EXPECT_EQ(read, test::bytesOf(content.substr(11)));
}

TEST(BoundedRead, TellsAFailedReadFromTheEnd) {
  const TempDir dir;
  // Unlike openFile, fopen opens a folder, which then cannot be read.
  const File folder(std::fopen(dir.path().c_str(), "r"));
  ASSERT_TRUE(folder);
  std::string read = "before";
  // A failed read delivers no bytes, just like the end of an empty file, so it needs an outcome of
  // its own and must not pass for an empty Read.
  EXPECT_EQ(readBounded(folder.get(), 10, read), ReadOutcome::NotRead);
  EXPECT_EQ(read, "before");
}

}  // namespace
}  // namespace tessaro

/*
 * Exercises single image planes and the pictures built from them: sizing, views, copying, padding
 * and saving. Small planes with recognisable samples are changed through one object and read back
 * through another or through the raw buffer, which shows both where a write lands and what it
 * leaves alone. A picture passes luma coordinates on to its chroma planes at their reduced scale,
 * so offsets and sizes must divide evenly. Refused calls are mixed in before accepted ones to show
 * that a failure leaves the object usable.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "composition/saliency/MIPlane.h"
#include "support/Capture.h"
#include "support/Files.h"

namespace tessaro {
namespace {

using testing::ElementsAre;

// Sample (x, y) is 10 y + x.
ImagePlane numbered(int width, int height) {
  ImagePlane plane;
  plane.iInit(width, height);
  for (int y = 0; y < height; ++y) std::iota(plane.row(y), plane.row(y) + width, 10 * y);
  return plane;
}

std::vector<int> rowOf(const ImagePlane& plane, int y) {
  return {plane.row(y), plane.row(y) + plane.width()};
}

TEST(ImagePlane, ResizesOnlyWithinItsStorage) {
  ImagePlane plane;
  EXPECT_EQ(plane.iResetPicSize(1, 1), kPlaneResetFailed);
  EXPECT_EQ(plane.iInit(0, 5), kPlaneInitFailed);
  EXPECT_EQ(plane.iInit(INT32_MAX, 5), kPlaneInitFailed);
  ASSERT_EQ(plane.iInit(17, 5), kSaliencyOk);
  EXPECT_EQ(plane.iInit(3, 3), kPlaneInitFailed);
  // A width of 17 is stored with a pitch of 32, and resizing may use that slack: 32 fits although
  // only 17 was asked for, while 33 or a sixth row does not.
  EXPECT_EQ(plane.pitch(), 32);
  EXPECT_EQ(plane.iResetPicSize(33, 5), kPlaneResetFailed);
  EXPECT_EQ(plane.iResetPicSize(17, 6), kPlaneResetFailed);
  EXPECT_EQ(plane.iResetPicSize(32, 5), kSaliencyOk);

  // The plane starts at column 2 and row 1 of an 8 by 4 buffer, which leaves 6 columns and 3 rows.
  // Filling them with 2 gives 6 * 3 * 2 = 36, so a larger sum would reveal writes outside the
  // plane.
  float buffer[8 * 4] = {};
  ImagePlaneFloat attached;
  EXPECT_EQ(attached.iInit(7, 2, buffer, 8, 4, 2, 1), kPlaneInitFailed);
  ASSERT_EQ(attached.iInit(2, 2, buffer, 8, 4, 2, 1), kSaliencyOk);
  EXPECT_EQ(attached.iResetPicSize(7, 3), kPlaneResetFailed);
  EXPECT_EQ(attached.iResetPicSize(6, 4), kPlaneResetFailed);
  EXPECT_EQ(attached.iResetPicSize(6, 3), kSaliencyOk);
  EXPECT_EQ(attached.iResetPxlVal(2), kSaliencyOk);
  EXPECT_EQ(std::accumulate(buffer, std::end(buffer), 0.0f), 36);
  // The buffer pointer is the start of the storage and not the first sample of the plane, which
  // lies at the offset.
  EXPECT_EQ(attached.pGetBufferPtr(), buffer);
}

TEST(ImagePlane, AViewWritesThroughUnlessItIsReadOnly) {
  ImagePlane plane = numbered(4, 3);
  ImagePlane view;
  EXPECT_EQ(view.iInit(4, 1, &plane, 1, 1), kPlaneInitFailed);
  ASSERT_EQ(view.iInit(2, 1, &plane, 1, 1), kSaliencyOk);
  EXPECT_EQ(view.iResetPxlVal(256), kPlaneResetFailed);
  EXPECT_EQ(view.iResetPxlVal(-1), kPlaneResetFailed);
  EXPECT_EQ(view.iResetPxlVal(99), kSaliencyOk);
  EXPECT_THAT(rowOf(plane, 1), ElementsAre(10, 99, 99, 13));

  // The const source selects a read-only view; reading works, but resetting, copying into it and
  // padding are refused. Unlike a plane with its own storage, a view may be initialised again.
  ASSERT_EQ(view.iInit(2, 2, &std::as_const(plane), 2, 1), kSaliencyOk);
  EXPECT_THAT(rowOf(view, 1), ElementsAre(22, 23));
  EXPECT_EQ(view.iResetPxlVal(0), kPlaneResetFailed);
  EXPECT_EQ(view.iCopyPixel(&plane, 0, 0), kPlaneCopyFailed);
  EXPECT_EQ(view.iPadding(0, 0, 2, 2), kPlanePaddingFailed);
}

TEST(ImagePlane, CopiesTheOverlapAndPadsByRepeating) {
  const ImagePlane source = numbered(4, 4);
  ImagePlane plane;
  plane.iInit(6, 4);
  EXPECT_EQ(plane.iCopyPixel(&source, 5, 0), kPlaneCopyFailed);
  EXPECT_EQ(plane.iCopyPixel(&source, INT32_MIN, 0), kPlaneCopyFailed);
  EXPECT_EQ(plane.iCopyPixel(&source, 1, 0, 0, 0, 4, 1), kPlaneCopyFailed);
  // Sample (x, y) takes source sample (x - 2, y + 1), so row 2 receives source row 3 from column 2
  // on. Row 3 would need source row 4, which does not exist, and stays 0. This form clips to the
  // overlap, whereas the form with an explicit size above is refused when it reaches past the
  // source.
  ASSERT_EQ(plane.iCopyPixel(&source, -2, 1), kSaliencyOk);
  EXPECT_THAT(rowOf(plane, 2), ElementsAre(0, 0, 30, 31, 32, 33));
  EXPECT_THAT(rowOf(plane, 3), testing::Each(0));

  EXPECT_EQ(plane.iPadding(2, 1, 3, 2), kPlanePaddingFailed);
  // The margins apply on both sides: 2 + 2 + 2 = 6 columns and 1 + 2 + 1 = 4 rows. An inner width
  // of 3 would need 7 columns, hence the refusal above.
  ASSERT_EQ(plane.iPadding(2, 1, 2, 2), kSaliencyOk);
  EXPECT_THAT(rowOf(plane, 0), ElementsAre(20, 20, 20, 21, 21, 21));
  EXPECT_THAT(rowOf(plane, 3), ElementsAre(30, 30, 30, 31, 31, 31));
}

TEST(MIPlane, SizesMustBeWholeChromaSamples) {
  const struct {
    int width, height, format, chromaWidth, chromaHeight;
  } cases[] = {{10, 10, kChroma420, 5, 5},   {10, 9, kChroma422, 5, 9},
               {12, 10, kChroma411, 3, 10},  {9, 10, kChroma420, -1, -1},
               {10, 10, kChroma411, -1, -1}, {8, 8, 5, -1, -1},
               {8, 8, kChromaNone, -1, -1}};
  // After a failed initialisation the chroma sizes must read -1, so the table uses a negative size
  // to mark the formats and sizes to refuse.
  for (const auto& c : cases) {
    MIPlane picture;
    EXPECT_EQ(picture.iInit(c.width, c.height, c.format),
              c.chromaWidth > 0 ? kSaliencyOk : kPictureInitFailed);
    EXPECT_EQ(picture.iGetCrmWidth(), c.chromaWidth);
    EXPECT_EQ(picture.iGetCrmHeight(), c.chromaHeight);
  }
}

TEST(MIPlane, WorksOnTheChromaPlanesAtTheirOwnScale) {
  uint8_t luma[6 * 6] = {}, cb[3 * 3] = {}, cr[3 * 3] = {};
  MIPlane picture, view, copy;
  EXPECT_EQ(picture.iInit(6, 6, kChroma420, luma, 6, 6, 0, 0, cb, 3, 3, 0, 0, cr, 3, 3, 1, 0),
            kPictureInitFailed);
  ASSERT_EQ(picture.iInit(6, 6, kChroma420, luma, 6, 6, 0, 0, cb, 3, 3, 0, 0, cr, 3, 3, 0, 0), 0);
  EXPECT_EQ(view.iInit(2, 2, &picture, 1, 2), kPictureInitFailed);
  // Luma position (2, 2) is chroma position (1, 1), which is index 1 * 3 + 1 = 4 in cb. The odd
  // offset of 1 above would fall between two chroma samples.
  ASSERT_EQ(view.iInit(2, 2, &picture, 2, 2), kSaliencyOk);
  EXPECT_EQ(view.iResetPxlVal(1, 2, 3), kSaliencyOk);
  EXPECT_THAT(cb, ElementsAre(0, 0, 0, 0, 2, 0, 0, 0, 0));

  copy.iInit(4, 2, kChroma420);
  EXPECT_EQ(copy.iCopyPixel(&picture, 1, 2, 0, 0, 2, 2), kPictureCopyFailed);
  // The copy starts at luma row 2, so its chroma row comes from row 1 of the picture, which holds
  // 0, 3, 0.
  EXPECT_EQ(copy.iCopyPixel(&picture, 0, 2), kSaliencyOk);
  EXPECT_THAT(rowOf(*copy.pGetImagePlane(kCrPlane), 0), ElementsAre(0, 3));
  EXPECT_EQ(copy.iCopyPixel(&picture, 2, 2, 0, 0, 2, 2), kSaliencyOk);
  EXPECT_THAT(rowOf(*copy.pGetImagePlane(kCrPlane), 0), ElementsAre(3, 3));

  EXPECT_EQ(picture.iPadding(2, 2, 4, 2), kPicturePaddingFailed);
  EXPECT_EQ(picture.iPadding(2, 2, 2, 2), kSaliencyOk);
  EXPECT_THAT(luma, testing::Each(1));
  EXPECT_THAT(cr, testing::Each(3));

  EXPECT_EQ(picture.iResetPicSize(3, 2), kPictureResetFailed);
  // The size of 8 by 2 suits the chroma format but not the storage, so the plane's own error comes
  // through. The picture must keep its old width after that.
  EXPECT_EQ(picture.iResetPicSize(8, 2), kPlaneResetFailed);
  EXPECT_EQ(picture.iGetImgWidth(), 6);
  EXPECT_EQ(picture.iResetPicSize(4, 2), kSaliencyOk);
  EXPECT_EQ(picture.iGetCrmWidth(), 2);
}

TEST(DebugImages, AreWrittenWithoutTheGapsBetweenRows) {
  const test::TempDir dir;
  const std::string path = dir.pathOf("image");
  const uint8_t pixels[] = {'r', 'g', 'b', 'R', 'G', 'B'};
  MIPlane picture;
  picture.iInit(1, 2, kChromaRgb);
  ASSERT_EQ(picture.iCopyPixel(pixels, 1, 2), kSaliencyOk);

  // With true as its second argument the dump needs a file that already exists. It then writes
  // from the start without truncating: the six samples, in the order green, blue, red, replace
  // "P6\n1 2" and the rest of the file stays.
  EXPECT_EQ(picture.iDebugDump(path.c_str(), true), kPlaneNotSaved);
  EXPECT_EQ(picture.iSavePPM(path.c_str()), 0);
  EXPECT_EQ(test::readFile(path), "P6\n1 2\n255\nrgbRGB");
  EXPECT_EQ(picture.iDebugDump(path.c_str(), true), 0);
  EXPECT_EQ(test::readFile(path), "gGbBrR\n255\nrgbRGB");
  EXPECT_EQ(picture.pGetImagePlane(kRedPlane)->iSavePGM(path.c_str()), 0);
  EXPECT_EQ(test::readFile(path), "P5\n1 2\n255\nrR");
  EXPECT_EQ(save_pgm(pixels, 3, 2, path.c_str()), 0);
  EXPECT_EQ(test::readFile(path), "P5\n3 2\n255\nrgbRGB");
  EXPECT_EQ(save_ppm(pixels, 2, 1, path.c_str()), 0);
  EXPECT_EQ(test::readFile(path), "P6\n2 1\n255\nrgbRGB");
  EXPECT_EQ(numbered(5, 3).iDebugDump(path.c_str(), false), 0);
  // Offset 14 holds the last of the 5 * 3 samples, 24 or 0x18; ten bytes of 0x80 follow the
  // samples.
  EXPECT_EQ(test::readFile(path).substr(14), "\x18" + std::string(10, '\x80'));
}

TEST(DebugImages, FailWhenTheFileCannotBeOpenedOrWritten) {
  const ImagePlane plane = numbered(3, 1);
  MIPlane picture;
  picture.iInit(2, 2, kChroma444);
  test::Capture errors(stderr);
  // "/" cannot be opened for writing, while /dev/full opens and then refuses the data. Output this
  // small can sit in the stdio buffer until the file is closed, so the result has to take the
  // flush into account.
  for (const char* path : {"/", "/dev/full"}) {
    EXPECT_NE(save_pgm(plane.row(0), 3, 1, path), 0);
    EXPECT_NE(save_ppm(plane.row(0), 1, 1, path), 0);
    EXPECT_EQ(plane.iSavePGM(path), kPlaneNotSaved);
    EXPECT_EQ(plane.iDebugDump(path, false), kPlaneNotSaved);
    EXPECT_EQ(picture.iSavePPM(path), kPlaneNotSaved);
    EXPECT_EQ(picture.iDebugDump(path, false), kPlaneNotSaved);
  }
  // Both pairs of messages come from "/"; failed writes to /dev/full show only in the return
  // values.
  EXPECT_EQ(errors.take(), "fopen_s() failed\nfopen_s() failed\n/ can not open\n/ can not open\n");
}

}  // namespace
}  // namespace tessaro

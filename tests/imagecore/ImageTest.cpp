/*
 * Holds image creation, cropping, turning, resizing and colour conversion to their results, byte
 * for byte where rounding allows. Expected pixels are either written out or worked out by slow
 * references in the tests, such as `resampled` for a resize and a target function for a turn.
 * Tests that write into a TestImage often ask it afterwards whether its padding is intact, which
 * catches writes past the end of a row. Images from the Brix calls are held by ImagePtr, or by a
 * raw pointer and BrixDispose where a call needs the address of the pointer.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "support/AllocationFailure.h"
#include "support/TestImage.h"

namespace tessaro::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using Pixels = std::vector<uint8_t>;

constexpr auto kUnknownOrder = static_cast<_nib_PixelOrder>(9);
// One, three and four bytes a pixel.
constexpr std::array kOrdersOfEachSize{kNibGray, kNibRgb, kNibBgra};

struct Size {
  int width;
  int height;
};
// A side of 1 leaves no neighbour to step or interpolate to. 67 and 35 leave a remainder in blocks
// of any even size, 40 and 24 none in blocks of eight.
constexpr Size kAwkwardSizes[] = {{1, 1}, {9, 1}, {1, 9}, {2, 2}, {7, 5}, {40, 24}, {67, 35}};

TEST(Image, IsCreatedFilledAndPacked) {
  const ImagePtr image(BrixCreate(2, 2, kNibBgr, {{10, 20, 30, 40}}));
  // FieldsAre names the fields by position and must match their number, so a change to the struct
  // has to be repeated here. The 6 is the length of a row: 2 pixels of 3 bytes.
  EXPECT_THAT(*image, testing::FieldsAre(testing::NotNull(), 2, 2, 6, kNibBgr, 3, 1));
  EXPECT_THAT(pixelsOf(image.get()), ElementsAre(10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30));
  // A pixel of three channels reads back with 0 as its fourth byte; the 40 given for the fill is
  // dropped.
  EXPECT_THAT(BrixGetPixel(image.get(), 1, 1).bytes, ElementsAre(10, 20, 30, 0));
  EXPECT_THAT(pixelsOf(ImagePtr(BrixCreate(3, 2, kNibArgb)).get()), Each(0));
}

TEST(Image, IsRefusedForImpossibleSizesAndOrders) {
  uint8_t pixel[4] = {};
  // The product alone does not tell a bad size: -2 * -2 is positive, and 65536 * 65536 is 0 in 32
  // bits. INT_MAX pixels of 4 bytes overflow an int as well.
  const Size sizes[] = {{0, 1},       {1, 0},         {-1, 1},     {-2, -2},
                        {INT_MAX, 1}, {65536, 65536}, {1, INT_MAX}};
  for (const Size size : sizes) {
    EXPECT_EQ(BrixCreate(size.width, size.height, kNibRgba), nullptr);
    EXPECT_EQ(BrixCreateAttatchData(pixel, size.width, size.height, 4, kNibRgba), nullptr);
    EXPECT_EQ(BrixCreateFromData(pixel, size.width, size.height, 4, kNibRgba), nullptr);
  }
  EXPECT_EQ(BrixCreate(1, 1, kUnknownOrder), nullptr);
  EXPECT_EQ(BrixCreate(1, 1, static_cast<_nib_PixelOrder>(-1)), nullptr);
  EXPECT_EQ(BrixCreateAttatchData(pixel, 1, 1, 4, kUnknownOrder), nullptr);
  // A row of one RGB pixel needs 3 bytes, so a stride of 2 is too short.
  EXPECT_EQ(BrixCreateAttatchData(pixel, 1, 1, 2, kNibRgb), nullptr);
  EXPECT_EQ(BrixCreateAttatchData(nullptr, 1, 1, 3, kNibRgb), nullptr);
  EXPECT_EQ(BrixCreateClone(nullptr), nullptr);
  EXPECT_EQ(BrixClear(nullptr), kNibInvalidArgument);
}

TEST(Image, WrapsPixelsWithoutOwningThem) {
  // Rows are 3 bytes apart but 2 pixels wide, so the 0 is a gap and no pixel. Pixel (1, 1) is at 1
  // * 3 + 1 = 4, and the last row needs no gap after it.
  uint8_t first[] = {1, 2, 0, 3, 4};
  uint8_t second[] = {5, 6, 7};
  _nib_Image* image = BrixCreateAttatchData(first, 2, 2, 3, kNibGray);
  EXPECT_EQ(BrixGetPointer(image, 1, 1), &first[4]);
  const ImagePtr clone(BrixCreateClone(image));

  EXPECT_EQ(BrixReplaceAttatchedData(image, second, 1, 1, 3, kNibRgb), kNibOk);
  // The clone has pixels of its own, and only an image that wraps foreign ones may have them
  // replaced.
  EXPECT_EQ(BrixReplaceAttatchedData(clone.get(), second, 1, 1, 3, kNibRgb), kNibInvalidArgument);
  EXPECT_THAT(pixelsOf(image), ElementsAre(5, 6, 7));
  // The clone still shows the first pixels, so it does not share them with the image it came from.
  EXPECT_THAT(pixelsOf(clone.get()), ElementsAre(1, 2, 3, 4));
  BrixDispose(&image);
  EXPECT_EQ(image, nullptr);
  // Disposing sets the pointer to null, and a second call on it or a call without a pointer does
  // nothing.
  BrixDispose(&image);
  BrixDispose(nullptr);
}

TEST(Image, CropsOnlyRectanglesInside) {
  TestImage image(3, 3, kNibGray, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_THAT(pixelsOf(ImagePtr(BrixCreateCrop(image.get(), {1, 1, 2, 2})).get()),
              ElementsAre(5, 6, 8, 9));
  // Rectangles are x, y, width and height. Empty and negative ones are refused even where their
  // corner touches the image, and 1 + INT_MAX must not slip through by overflowing.
  const nib_Rect outside[] = {{1, 1, 3, 2}, {1, 1, 2, 3},   {-1, 0, 1, 1},
                              {3, 3, 0, 0}, {2, 2, -1, -1}, {1, 0, INT_MAX, 1}};
  for (const nib_Rect rect : outside) EXPECT_EQ(BrixCreateCrop(image.get(), rect), nullptr);
}

TEST(Image, WritesStayInsideItsPixels) {
  TestImage image(2, 2, kNibRgb);
  const nib_PackedUchar value{{7, 8, 9, 10}};
  ASSERT_EQ(BrixClear(image.get()), kNibOk);
  BrixSetPixel(image.get(), 2, 0, value);
  BrixSetPixel(image.get(), 0, 2, value);
  BrixSetPixel(image.get(), -1, 1, value);
  // One byte into pixel (1, 1) is inside the buffer but is not the start of a pixel, so this write
  // has to be ignored like the three before it.
  BrixSetPixel(image.get(), BrixGetPointer(image.get(), 1, 1) + 1, value);
  BrixSetPixel(image.get(), 1, 0, value);
  BrixSetPixel(image.get(), BrixGetPointer(image.get(), 1, 1), value);
  // Only the last two writes land, at (1, 0) and (1, 1), and the fourth byte of the value is
  // dropped.
  EXPECT_THAT(pixelsOf(image.get()), ElementsAre(0, 0, 0, 7, 8, 9, 0, 0, 0, 7, 8, 9));
  EXPECT_TRUE(image.paddingIsIntact());
}

TEST(Image, RunningOutOfMemoryIsReported) {
  TestImage source(9, 9, kNibRgb);
  TestImage small(2, 2, kNibRgb);
  const auto reported = [](_nib_Result result, bool failed) {
    EXPECT_EQ(result, failed ? kNibOutOfMemory : kNibOk);
  };
  // Going from 9 to 2 takes the steps 5 and 3 in between, so there are pictures to allocate on the
  // way.
  failEachAllocation([&] { return BrixResize(source.get(), small.get()); }, reported);
  _nib_Image* image = BrixCreateClone(source.get());
  // The same image serves all runs, so a failed one has to leave it usable. Being square, it keeps
  // its size when orientation 5 swaps the sides.
  failEachAllocation([&] { return BrixAdjustToExifOrientation(&image, 5); }, reported);
  BrixDispose(&image);
}

// Entry n - 1 holds the picture as stored for orientation n. Orientation 6, for example, has the
// rows 3 6 / 2 5 / 1 4; a clockwise quarter turn reads its left column upwards as 1 2 3 and its
// right one as 4 5 6.
TEST(Orientation, EveryExifOrientationComesOutUpright) {
  // How a camera stores the picture 1 2 3 / 4 5 6.
  const Pixels stored[] = {{1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}, {6, 5, 4, 3, 2, 1},
                           {4, 5, 6, 1, 2, 3}, {1, 4, 2, 5, 3, 6}, {3, 6, 2, 5, 1, 4},
                           {6, 3, 5, 2, 4, 1}, {4, 1, 5, 2, 6, 3}};
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // Orientations 5 to 8 swap the sides, so those pictures are stored 2 wide and 3 high.
    const int width = orientation <= 4 ? 3 : 2;
    _nib_Image* image =
        BrixCreateFromData(stored[orientation - 1].data(), width, 6 / width, width, kNibGray);
    // A refused orientation has to leave the pixels alone, since the same image is put upright
    // below.
    EXPECT_EQ(BrixAdjustToExifOrientation(&image, 0), kNibUnsupported);
    EXPECT_EQ(BrixAdjustToExifOrientation(&image, 9), kNibUnsupported);
    EXPECT_EQ(BrixAdjustToExifOrientation(&image, orientation), kNibOk);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(pixelsOf(image), stored[0]) << orientation;
    BrixDispose(&image);
  }
  EXPECT_EQ(BrixAdjustToExifOrientation(nullptr, 6), kNibInvalidArgument);
}

// Each target function tells where the source pixel (x, y) lands, given the last column and row of
// the source. Turning left sends the top right pixel (lastX, 0) to (0, 0); turning right sends the
// top left one to (lastY, 0).
TEST(Orientation, TurnsAndMirrorsMoveWholePixels) {
  using Point = std::pair<int, int>;
  const struct {
    _nib_Result (*apply)(const _nib_Image*, _nib_Image*);
    bool swapsSides;
    Point (*target)(int x, int y, int lastX, int lastY);
  } cases[] = {
      {BrixCopy, false,
       [](int x, int y, int, int) {
         return Point{x, y};
       }},
      {BrixFlip, false,
       [](int x, int y, int, int lastY) {
         return Point{x, lastY - y};
       }},
      {BrixFlop, false,
       [](int x, int y, int lastX, int) {
         return Point{lastX - x, y};
       }},
      {BrixRotate180, false,
       [](int x, int y, int lastX, int lastY) {
         return Point{lastX - x, lastY - y};
       }},
      {BrixRotateLeft, true,
       [](int x, int y, int lastX, int) {
         return Point{y, lastX - x};
       }},
      {BrixRotateRight, true,
       [](int x, int y, int, int lastY) {
         return Point{lastY - y, x};
       }},
  };
  for (const auto& c : cases) {
    for (const _nib_PixelOrder order : kOrdersOfEachSize) {
      for (const auto [width, height] : kAwkwardSizes) {
        TestImage src(width, height, order);
        TestImage dst(c.swapsSides ? height : width, c.swapsSides ? width : height, order);
        ASSERT_EQ(c.apply(src.get(), dst.get()), kNibOk);
        for (int i = 0; i < width * height; ++i) {
          const auto [x, y] = c.target(i % width, i / width, width - 1, height - 1);
          ASSERT_EQ(BrixGetPixel(dst.get(), x, y).packed,
                    BrixGetPixel(src.get(), i % width, i / width).packed);
        }
        EXPECT_TRUE(dst.paddingIsIntact());
      }
    }
    // A square fits itself even when the sides swap, so the first refusal can only be for using
    // one image as both source and target.
    TestImage square(2, 2, kNibRgb);
    EXPECT_EQ(c.apply(square.get(), square.get()), kNibInvalidArgument);
    EXPECT_EQ(c.apply(square.get(), nullptr), kNibInvalidArgument);
    EXPECT_EQ(c.apply(square.get(), TestImage(2, 3, kNibRgb).get()), kNibInvalidArgument);
    EXPECT_EQ(c.apply(square.get(), TestImage(2, 2, kNibBgr).get()), kNibInvalidArgument);
  }
}

TEST(Rotate, TurnsARampClockwiseAndLeavesWhatItDoesNotCover) {
  constexpr int kSide = 21;
  constexpr uint8_t kUntouched = 255;
  Pixels ramp;
  // Values run from 0 to 10 * 20 + 2 * 20 = 240, so 255 can only mean a pixel that was not
  // written.
  for (int i = 0; i < kSide * kSide; ++i) ramp.push_back(10 * (i % kSide) + 2 * (i / kSide));
  TestImage src(kSide, kSide, kNibGray, ramp);

  for (const float angle : {0.0f, 0.5f, -1.2f, 2.5f, -std::numbers::pi_v<float>, 4.0f, -20.0f}) {
    // The corners of the source lie 10 * sqrt(2), about 14.1, from its centre, and the target
    // reaches 15 each way, so no angle cuts them off.
    const ImagePtr dst(BrixCreate(31, 31, kNibGray, {{kUntouched}}));
    ASSERT_EQ(BrixRotate(src.get(), dst.get(), angle), kNibOk);
    for (int i = 0; i < 31 * 31; ++i) {
      const int dx = i % 31 - 15;
      const int dy = i / 31 - 15;
      // Turns the target offset back into the source. At a quarter turn, the pixel 10 below the
      // centre comes from 10 to the right, which is clockwise with y pointing down.
      const double x = dx * std::cos(angle) + dy * std::sin(angle);
      const double y = dy * std::cos(angle) - dx * std::sin(angle);
      const double reach = std::max(std::abs(x), std::abs(y));
      // Source pixel centres reach 10 from the middle. The band from 9.9 to 10.1 is left
      // unchecked, as rounding decides there whether a pixel is covered.
      if (reach < 9.9) {
        // The centre pixel is 10 * 10 + 2 * 10 = 120, and interpolating a linear ramp gives the
        // ramp again, apart from rounding.
        ASSERT_NEAR(dst->buffer[i], 120 + 10 * x + 2 * y, 1.5) << angle;
      } else if (reach > 10.1) {
        ASSERT_EQ(dst->buffer[i], kUntouched) << angle;
      }
    }
  }
}

// Only success and intact padding are asked for, since an infinite or NAN angle has no expected
// picture.
TEST(Rotate, TakesAnyAngleAndSize) {
  for (const float angle : {1.0f, 1e30f, -INFINITY, NAN}) {
    for (const auto [width, height] : kAwkwardSizes) {
      TestImage dst(8, 8, kNibRgba);
      EXPECT_EQ(BrixRotate(TestImage(width, height, kNibRgba).get(), dst.get(), angle), kNibOk);
      EXPECT_TRUE(dst.paddingIsIntact());
    }
  }
}

// One step of a resize, a whole picture at a time and pixel by pixel.
ImagePtr resampled(const _nib_Image* src, int width, int height) {
  const auto position = [](int i, int from, int to) {
    const int step = from * 1024 / to;
    // Positions count 1024 to a pixel, with centres lined up. Going from 2 to 8 the step is 256:
    // row 0 would be at -384 and becomes 0, row 7 would be at 1408 and becomes 1023. The upper
    // limit keeps the right neighbour inside. For a single source pixel that limit is -1, so the
    // cut at 0 has to come last.
    return std::max(std::min(step / 2 - 512 + i * step, from * 1024 - 1025), 0);
  };
  ImagePtr dst(BrixCreate(width, height, src->order));
  const bool halves = src->width == 2 * width && src->height == 2 * height;
  for (int i = 0; i < width * height * src->channels; ++i) {
    const int column = i / src->channels % width;
    const int row = i / src->channels / width;
    // A half of 512 past an even pixel weighs a 2 x 2 block equally: column 3 reads at 6656,
    // halfway between pixels 6 and 7.
    const int x = halves ? column * 2048 + 512 : position(column, src->width, width);
    const int y = halves ? row * 2048 + 512 : position(row, src->height, height);
    const auto corner = [&](int right, int below) {
      const int weight =
          (right ? x % 1024 : 1024 - x % 1024) * (below ? y % 1024 : 1024 - y % 1024);
      // A corner of weight 0 is not read, because with a side of one pixel it would lie outside
      // the picture.
      return weight == 0
                 ? 0
                 : weight * pixelOf(*src, x / 1024 + right, y / 1024 + below)[i % src->channels];
    };
    // The four weights add up to 1024 * 1024, so the shift by 20 divides by their sum and rounds
    // down. Indexing by i alone relies on rows without padding in a created image.
    dst->buffer[i] = (corner(0, 0) + corner(1, 0) + corner(0, 1) + corner(1, 1)) >> 20;
  }
  return dst;
}

// A route lists the source, the sizes in between and the target. Halving rounds up, as in 67, 34,
// 17, and both sides halve together: from 40 x 8 to 5 x 8 the height first falls to 2. Exactly
// twice as large is not halved again: 10 goes straight to 5.
TEST(Resize, HalvesWhileMoreThanTwiceAsLargeThenInterpolates) {
  const std::vector<Size> routes[] = {
      {{64, 48}, {32, 24}},
      {{64, 48}, {32, 24}, {16, 12}, {10, 7}},
      {{67, 35}, {34, 18}, {17, 9}, {9, 5}},
      {{40, 8}, {20, 4}, {10, 2}, {5, 8}},
      {{20, 10}, {10, 5}, {8, 10}, {8, 30}},
      {{10, 20}, {10, 12}, {25, 12}},
      {{7, 5}, {31, 17}},
      {{1, 1}, {3, 4}},
      {{9, 1}, {5, 1}, {3, 1}, {2, 1}},
      {{1, 9}, {1, 5}, {4, 5}},
  };
  for (const _nib_PixelOrder order : kOrdersOfEachSize) {
    for (const auto& route : routes) {
      TestImage src(route.front().width, route.front().height, order);
      ImagePtr expected(BrixCreateClone(src.get()));
      for (size_t i = 1; i < route.size(); ++i) {
        // The old picture is released only after the new one has been computed from it.
        expected = resampled(expected.get(), route[i].width, route[i].height);
      }

      TestImage dst(route.back().width, route.back().height, order);
      ASSERT_EQ(BrixResize(src.get(), dst.get()), kNibOk);
      EXPECT_EQ(pixelsOf(dst.get()), pixelsOf(expected.get()))
          << src->width << " x " << src->height;
      EXPECT_TRUE(dst.paddingIsIntact());
    }
  }
}

// The weights must add up to exactly one whole; a little less would round 201 down to 200.
TEST(Resize, KeepsAFlatColourBetweenAnyTwoSizes) {
  for (const Size from : kAwkwardSizes) {
    for (const Size to : kAwkwardSizes) {
      TestImage src(from.width, from.height, kNibRgb);
      TestImage dst(to.width, to.height, kNibRgb);
      BrixClear(src.get(), {{201, 201, 201}});
      ASSERT_EQ(BrixResize(src.get(), dst.get()), kNibOk);
      EXPECT_THAT(pixelsOf(dst.get()), Each(201));
    }
  }
}

TEST(Resize, RefusesMismatchedAndEmptyImages) {
  TestImage image(4, 4, kNibRgb);
  TestImage empty(2, 2, kNibRgb);
  // Set by hand, since creating an image of width 0 is refused.
  empty->width = 0;
  EXPECT_EQ(BrixResize(image.get(), image.get()), kNibInvalidArgument);
  EXPECT_EQ(BrixResize(image.get(), TestImage(2, 2, kNibBgr).get()), kNibInvalidArgument);
  EXPECT_EQ(BrixResize(image.get(), empty.get()), kNibInvalidArgument);
  EXPECT_EQ(BrixResize(empty.get(), image.get()), kNibInvalidArgument);
}

// A missing alpha becomes 255, and gray takes the Y of YCbCr as it is. Red gives 0.299 * 255 = 76
// and blue 0.114 * 255 = 29. Lab stores a and b with 128 added, so 80.1 becomes 208.
TEST(ColorSpace, ConvertsKnownColours) {
  const struct {
    _nib_PixelOrder from;
    Pixels pixel;
    _nib_PixelOrder to;
    Pixels expected;
  } cases[] = {
      {kNibRgb, {1, 2, 3}, kNibAbgr, {255, 3, 2, 1}},
      {kNibArgb, {9, 1, 2, 3}, kNibBgra, {3, 2, 1, 9}},
      {kNibRgba, {1, 2, 3, 9}, kNibBgr, {3, 2, 1}},
      {kNibGray, {7}, kNibRgba, {7, 7, 7, 255}},
      {kNibGray, {7}, kNibYCbCr, {7, 128, 128}},
      {kNibBgr, {0, 0, 255}, kNibGray, {76}},
      {kNibYCbCr, {50, 255, 0}, kNibGray, {50}},
      {kNibRgb, {255, 255, 255}, kNibYCbCr, {255, 128, 128}},
      {kNibRgb, {0, 0, 255}, kNibYCbCr, {29, 255, 107}},
      {kNibYCbCr, {100, 90, 200}, kNibRgb, {201, 61, 32}},
      // Pure red is L 53.2, a 80.1, b 67.2 in any table.
      {kNibRgb, {255, 0, 0}, kNibLab, {53, 208, 195}},
      {kNibRgb, {255, 255, 255}, kNibLab, {99, 128, 128}},
      {kNibLab, {0, 128, 128}, kNibArgb, {255, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TestImage dst(1, 1, c.to);
    ASSERT_EQ(BrixConvertColorSpace(TestImage(1, 1, c.from, c.pixel).get(), dst.get()), kNibOk);
    EXPECT_EQ(pixelsOf(dst.get()), c.expected) << c.from << " to " << c.to;
  }
}

TEST(ColorSpace, RoundTripsLoseOnlyRounding) {
  // Reordering channels loses nothing, while YCbCr and Lab round to bytes both ways, so each
  // channel may be off by the number given.
  const std::pair<_nib_PixelOrder, int> tolerances[] = {
      {kNibRgb, 0},  {kNibBgr, 0},  {kNibRgba, 0},  {kNibBgra, 0},
      {kNibArgb, 0}, {kNibAbgr, 0}, {kNibYCbCr, 3}, {kNibLab, 6}};
  for (const auto& [order, tolerance] : tolerances) {
    for (const auto [width, height] : kAwkwardSizes) {
      TestImage original(width, height, kNibRgb);
      TestImage converted(width, height, order);
      TestImage back(width, height, kNibRgb);
      // Starting from zeros keeps the initial contents of a TestImage from passing for a converted
      // picture.
      BrixClear(back.get());
      ASSERT_EQ(BrixConvertColorSpace(original.get(), converted.get()), kNibOk);
      ASSERT_EQ(BrixConvertColorSpace(converted.get(), back.get()), kNibOk);
      const Pixels before = pixelsOf(original.get());
      const Pixels after = pixelsOf(back.get());
      for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_NEAR(after[i], before[i], tolerance) << order;
      }
      EXPECT_TRUE(converted.paddingIsIntact() && back.paddingIsIntact());
    }
  }
}

TEST(ColorSpace, SaysWhyItCannotConvert) {
  TestImage lab(1, 1, kNibLab);
  for (const _nib_PixelOrder order : {kNibGray, kNibYCbCr}) {
    EXPECT_EQ(BrixConvertColorSpace(lab.get(), TestImage(1, 1, order).get()), kNibNotImplemented);
    EXPECT_EQ(BrixConvertColorSpace(TestImage(1, 1, order).get(), lab.get()), kNibNotImplemented);
  }
  TestImage unknown(1, 1, kNibRgb);
  // Changed after creation, because no image can be created with this order.
  unknown->order = kUnknownOrder;
  // An unknown order is unsupported as the source but an invalid argument as the target.
  EXPECT_EQ(BrixConvertColorSpace(unknown.get(), lab.get()), kNibUnsupported);
  EXPECT_EQ(BrixConvertColorSpace(lab.get(), unknown.get()), kNibInvalidArgument);
  EXPECT_EQ(BrixConvertColorSpace(lab.get(), TestImage(2, 1, kNibRgb).get()), kNibInvalidArgument);
}

}  // namespace
}  // namespace tessaro::test

/*
 * Checks the resizing of grey pictures, from the single interpolated sample through whole pictures
 * to the views that wrap a padded buffer. The expected values are small enough to work out by
 * hand, including where fractions are cut off. Padding bytes differ from the picture, so a read or
 * write outside its rows shows up in the result.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "imagecore/face/GrayScaling.h"
#include "imagecore/face/ImageViews.h"
#include "support/AllocationFailure.h"

namespace kvintcore_VA {
namespace {

using Pixels = std::vector<uint8_t>;
using testing::Each;
using testing::ElementsAre;

struct Size {
  int32_t width;
  int32_t height;
};

// Both pictures are packed without padding, so each row step equals the width.
Pixels scaled(const Pixels& source, Size from, Size to) {
  Pixels result(to.width * to.height);
  IIScaleImage(result.data(), to.width, to.height, to.width, source.data(), from.width, from.height,
               from.width);
  return result;
}

// Positions are in 1/1024 of a pixel: 256 is a quarter of the way from 0 to 100, and 512, 512 is
// the mean of all four, 138.75 cut to 138. The 77s are padding and must not count.
TEST(BilinearSample, WeighsFourNeighboursAndTruncates) {
  const uint8_t pixels[] = {0, 100, 77, 200, 255, 77};
  EXPECT_EQ(IIBilinearInterp(pixels, 3, 256, 0), 25);
  EXPECT_EQ(IIBilinearInterp(pixels, 3, 0, 768), 150);
  EXPECT_EQ(IIBilinearInterp(pixels, 3, 512, 512), 138);
}

// Pixel centres are aligned, so the samples fall at -0.25, 0.25, 0.75 and 1.25. The first is held
// at 0 and the last at 1023/1024, which gives 199.8, cut to 199.
TEST(ScaleImage, EnlargingStopsJustShortOfTheLastPixel) {
  EXPECT_THAT(scaled({0, 200}, {2, 1}, {4, 1}), ElementsAre(0, 50, 150, 199));
  EXPECT_THAT(scaled({0, 200}, {1, 2}, {1, 4}), ElementsAre(0, 50, 150, 199));
}

// The rows are averaged, but the unchanged width is not resampled: 225 is the exact mean of 200
// and 250.
TEST(ScaleImage, ReducingOneSideLeavesTheOtherExact) {
  EXPECT_THAT(scaled({0, 200, 10, 250}, {2, 2}, {2, 1}), ElementsAre(5, 225));
}

// The halvings turn 255 into 63 and then 15, and a quarter of that is 3. In the second case the
// corner weighs (1 - 0.83)^2, about 0.028, which leaves 7.
TEST(ScaleImage, LargeReductionsAverageWhatSamplingWouldMiss) {
  Pixels cornerOnly(8 * 8);
  cornerOnly[0] = 255;
  // Two halvings leave 15 in one of four pixels, and the sample lies between those.
  EXPECT_THAT(scaled(cornerOnly, {8, 8}, {1, 1}), ElementsAre(3));
  // Less than a third is sampled at once, here at 0.83.
  EXPECT_EQ(scaled(cornerOnly, {8, 8}, {3, 3})[0], 7);
}

TEST(ScaleImage, ReadsAndWritesOnlyThePictures) {
  constexpr uint8_t kInside = 90;
  constexpr int32_t kSides[] = {1, 2, 3, 7, 40};
  std::vector<Size> sizes;
  for (const int32_t width : kSides) {
    for (const int32_t height : kSides) sizes.push_back({width, height});
  }
  // Every row but the last is followed by one byte that is not the picture's.
  const auto padded = [](Size size, uint8_t inside, uint8_t padding) {
    // The last row has no padding byte, so the buffer ends with the picture's last pixel.
    Pixels pixels((size.width + 1) * size.height - 1, inside);
    for (size_t i = size.width; i < pixels.size(); i += size.width + 1) pixels[i] = padding;
    return pixels;
  };
  for (const Size from : sizes) {
    const Pixels source = padded(from, kInside, 255);
    for (const Size to : sizes) {
      Pixels result = padded(to, 0, 1);
      IIScaleImage(result.data(), to.width, to.height, to.width + 1, source.data(), from.width,
                   from.height, from.width + 1);
      ASSERT_EQ(result, padded(to, kInside, 1))
          << from.width << 'x' << from.height << " to " << to.width << 'x' << to.height;
    }
  }
}

TEST(ScaleImage, LeavesTheDestinationAloneWithoutASource) {
  const uint8_t source = 9;
  uint8_t result = 1;
  IIScaleImage(&result, 1, 1, 1, nullptr, 1, 1, 1);
  IIScaleImage(&result, 1, 1, 1, &source, 0, 1, 1);
  IIScaleImage(&result, 0, 1, 1, &source, 1, 1, 1);
  IIScaleImage(&result, 1, -1, 1, &source, 1, 1, 1);
  EXPECT_EQ(result, 1);
}

TEST(ScaleImage, StillFillsTheDestinationWithoutMemory) {
  // The source is uniform, so 90 is right whether or not the halving steps could get their memory.
  const Pixels source(32 * 32, 90);
  tessaro::test::failEachAllocation(
      [&] {
        std::array<uint8_t, 4> result{};
        IIScaleImage(result.data(), 2, 2, 2, source.data(), 32, 32, 32);
        return result;
      },
      [](const auto& result, bool) { EXPECT_THAT(result, Each(90)); });
}

// The last argument is the padding per row: 7 + 1 = 8 bytes, so (2, 3) is byte 3 * 8 + 2 = 26. In
// the copy a row takes 9 bytes and the same pixel is byte 29.
TEST(ImageViews, AddressAndRescalePaddedRows) {
  Pixels buffer(8 * 4);
  SImageWrapRW view(buffer.data(), 7, 4, 1);
  EXPECT_EQ(view.HeightStep(), 8);
  view.Pixel(2, 3) = 5;
  EXPECT_EQ(buffer[26], 5);

  Pixels copy(9 * 4);
  SImageWrapRW copyView(copy.data(), 7, 4, 2);
  EXPECT_EQ(AffineBilinear(copyView, view), 0);
  EXPECT_EQ(copy[29], 5);
}

}  // namespace
}  // namespace kvintcore_VA

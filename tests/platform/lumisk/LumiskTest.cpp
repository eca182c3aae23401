#include <Lumisk.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/BlobBuilder.h"

namespace tessaro {
namespace {

using Pixels = std::vector<uint32_t>;

// A square of the subject's colour in the left third, and rubbish between the rows.
Pixels picture(int32_t width, int32_t height, int32_t pitch, uint32_t ground, uint32_t subject) {
  Pixels pixels(static_cast<size_t>(pitch) * height, 0xDEADBEEF);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool inside = x * 8 / width == 1 && y * 5 / height == 2;
      pixels[y * pitch + x] = inside ? subject : ground;
    }
  }
  return pixels;
}

// Empty when the analysis fails.
Bytes blobOf(Pixels pixels, int32_t width, int32_t height, int32_t pitch,
             _jov_pixel_order_t order) {
  const _jov_image_t image{0,    reinterpret_cast<int32_t*>(pixels.data()), width, height, pitch,
                           order};
  _jov_photo_meta_t meta{};
  const int status = JovAnalyzePhoto(&image, -1, 0, &meta);
  Bytes blob(meta.pBuffer, meta.pBuffer + meta.nBufferSize);
  EXPECT_EQ(status == kJovStatusOk, !blob.empty());
  EXPECT_EQ(JovDisposePhotoMeta(&meta), kJovStatusOk);
  return blob;
}

TEST(Lumisk, EveryOrderAndPitchOfOnePictureGivesOneBlob) {
  const struct {
    _jov_pixel_order_t order;
    uint32_t ground, subject;
  } cases[] = {
      {kJovOrderBgr, 0x605040, 0x1020F0},      {kJovOrderRgba, 0x405060FF, 0xF02010FF},
      {kJovOrderBgra, 0x60504000, 0x1020F0FF}, {kJovOrderArgb, 0xFF405060, 0x00F02010},
      {kJovOrderAbgr, 0xFF605040, 0xFF1020F0},
  };
  const Bytes expected =
      blobOf(picture(800, 600, 800, 0x405060, 0xF02010), 800, 600, 800, kJovOrderRgb);
  ASSERT_FALSE(expected.empty());
  for (const auto& c : cases) {
    EXPECT_EQ(blobOf(picture(800, 600, 803, c.ground, c.subject), 800, 600, 803, c.order), expected)
        << c.order;
  }
  EXPECT_EQ(blobOf(picture(300, 240, 300, 0x40, 0xF0), 300, 240, 300, kJovOrderGray),
            blobOf(picture(300, 240, 300, 0x404040, 0xF0F0F0), 300, 240, 300, kJovOrderRgb));
}

TEST(Lumisk, ShrinksAsFarAsLeavesAPictureThatCanBeFramed) {
  const struct {
    int32_t width, height, analysedWidth, analysedHeight;
  } cases[] = {{240, 240, 240, 240}, {960, 1280, 480, 640}, {3000, 480, 1500, 240}};
  for (const auto& c : cases) {
    Bytes blob = blobOf(picture(c.width, c.height, c.width, 0x405060, 0xF02010), c.width, c.height,
                        c.width, kJovOrderRgb);
    const test::ParsedBlob parsed(blob);
    EXPECT_EQ(parsed.meta.imageWidth, c.analysedWidth);
    EXPECT_EQ(parsed.meta.imageHeight, c.analysedHeight);

    const _jov_photo_meta_t meta{static_cast<int32_t>(blob.size()),
                                 reinterpret_cast<int8_t*>(blob.data())};
    const _jov_voglib_param_t narrow{kJovFramingAll, 3, 1};
    _jov_frame_rect_t crop{};
    ASSERT_EQ(JovSearchFraming(&meta, &narrow, &crop), kJovStatusOk);
    EXPECT_LT(crop.x + crop.width / 2, 0.4f) << c.width;
  }
}

TEST(Lumisk, RefusesWhatItCannotRead) {
  const Pixels pixels(300 * 300);
  EXPECT_EQ(blobOf(pixels, 300, 239, 300, kJovOrderRgb), Bytes());
  EXPECT_EQ(blobOf(pixels, 300, 300, 299, kJovOrderRgb), Bytes());
  EXPECT_EQ(blobOf(pixels, 300, 300, 300, kJovOrderUnknown), Bytes());

  int8_t rubbish[64] = {};
  const _jov_photo_meta_t meta{sizeof rubbish, rubbish};
  const _jov_voglib_param_t square{kJovFramingAll, 1, 1};
  _jov_frame_rect_t crop{};
  EXPECT_EQ(JovSearchFraming(&meta, &square, &crop), kJovStatusInvalidArgument);
}

}  // namespace
}  // namespace tessaro

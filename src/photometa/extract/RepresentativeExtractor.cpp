// The scores of how well a photo stands for its group.
#include "base/Allocation.h"
#include "base/Numeric.h"
#include "photometa/Palette.h"
#include "photometa/extract/FaceScore.h"
#include "photometa/extract/Inputs.h"
#include "tessaro/Qel.h"

using namespace tessaro;

namespace {

uint8_t clampedScore(uint64_t score) { return std::min<uint64_t>(score, UINT8_MAX); }

uint32_t colorDistance(const _ZymLab& first, const _ZymLab& second) {
  constexpr int kLightnessPercent = 70;
  return isqrt(square((first.l - second.l) * kLightnessPercent / 100) + square(first.a - second.a) +
               square(first.b - second.b));
}

// Five times the mean distance between the colours of two pixels.
uint8_t colorVariationScore(const _ZymMetaSimilarity& similarity) {
  constexpr uint64_t kGain = 10;
  const uint64_t pixels = uint64_t{similarity.width} * similarity.height;
  if (pixels == 0) return 0;
  const std::span<const _ZymColHist> palette = paletteOf(similarity);
  uint64_t sum = 0;
  for (size_t i = 0; i < palette.size(); ++i) {
    for (const _ZymColHist& other : palette.subspan(i + 1)) {
      const uint64_t weight = uint64_t{palette[i].count} * other.count / pixels;
      sum += weight * colorDistance(palette[i].color, other.color);
    }
  }
  return clampedScore(kGain * sum / pixels);
}

// The root mean square of the differences inside each block of 2 x 2 pixels.
uint8_t sharpnessScore(const _nib_Image& gray) {
  if (gray.width < 2 || gray.height < 2) return 0;
  uint64_t sum = 0;
  for (int y = 0; y + 1 < gray.height; ++y) {
    const uint8_t* top = rowOf(gray, y);
    const uint8_t* bottom = rowOf(gray, y + 1);
    for (int x = 0; x + 1 < gray.width; ++x) {
      sum += static_cast<uint32_t>(square(top[x] - bottom[x + 1]) + square(top[x] - bottom[x]) +
                                   square(top[x] - top[x + 1]) + square(top[x + 1] - bottom[x]));
    }
  }
  const uint64_t blocks = static_cast<uint64_t>(gray.width - 1) * (gray.height - 1);
  return clampedScore(isqrt(static_cast<uint32_t>(sum / blocks)));
}

// The blur score of pixels whose format names no layout, which are not looked at.
constexpr uint8_t kUnknownFormatBlurScore = 3;

// Nothing when the arguments describe no picture that can be walked safely, or memory runs out.
std::optional<uint8_t> blurScoreOf(const uint8_t* pixels, uint32_t width, uint32_t height,
                                   uint32_t stride, uint32_t format) {
  const std::optional<_nib_PixelOrder> order = orderOf(format);
  if (!order) return kUnknownFormatBlurScore;
  // A photo without rows or columns has no differences, and no byte of it is read, so its stride
  // does not matter.
  if (width == 0 || height == 0) return 0;
  const std::optional<_nib_Image> photo = imageOf(pixels, width, height, stride, format);
  if (!photo) return std::nullopt;
  const ImagePtr gray(BrixCreate(photo->width, photo->height, kNibGray));
  if (BrixConvertColorSpace(&*photo, gray.get()) != kNibOk) return std::nullopt;
  return sharpnessScore(*gray);
}

}  // namespace

_ZymMetaRepresentative* ZymRepmExtract(const uint8_t* pixels, uint32_t width, uint32_t height,
                                       uint32_t stride, uint32_t format,
                                       const _ZymMetaSimilarity* similarity,
                                       const KvintFaceDataArray* faces) {
  if (!pixels || !similarity) return nullptr;
  const std::optional<uint8_t> blurScore = blurScoreOf(pixels, width, height, stride, format);
  auto record = make<_ZymMetaRepresentative>();
  if (!blurScore || !record) return nullptr;

  record->colorVariationScore = colorVariationScore(*similarity);
  record->blurScore = *blurScore;
  if (faces && faces->records) {
    record->faceScore = faceScore({faces->records, faces->count});
  }
  return record.release();
}

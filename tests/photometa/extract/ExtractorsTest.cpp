/*
 * Checks what is computed from pixels and faces: the similarity record, the representative scores,
 * the colour labels and the conversion of face regions to relative coordinates. The similarity
 * record comes first in this chain, because both the scores and the labels are derived from its
 * palette; the scores also read pixels for the blur and converted faces for the face score.
 * VemoZymLibAnalyze runs the whole chain on one image, while the other tests feed a single step
 * with hand-made input. Expected numbers are worked out from stripes, flat palettes and simple
 * boxes.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "photometa/extract/ColorLabeling.h"
#include "photometa/extract/FaceScore.h"
#include "support/AllocationFailure.h"
#include "support/TestImage.h"
#include "tessaro/Vemo.h"

namespace tessaro::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatEq;

// The extractor hands over a new record or null, and the unique_ptr takes ownership of either.
std::unique_ptr<_ZymMetaSimilarity> similarityOf(const _nib_Image* image,
                                                 uint32_t format = kZymRgb) {
  return std::unique_ptr<_ZymMetaSimilarity>(
      ZymSimlExtract(image->buffer, image->width, image->height, image->pitch, format));
}

std::unique_ptr<_ZymMetaRepresentative> scoresOf(const _nib_Image* image,
                                                 const _ZymMetaSimilarity& similarity,
                                                 uint32_t format = kZymRgb) {
  // The null at the end stands for no faces, so the face score stays out of these results.
  return std::unique_ptr<_ZymMetaRepresentative>(ZymRepmExtract(
      image->buffer, image->width, image->height, image->pitch, format, &similarity, nullptr));
}

_VemoResult analyze(const _nib_Image* image, _VemoMeta& meta) {
  return VemoZymLibAnalyze(
      image, meta.similarityEngineVersion, meta.similarityMetaVersion, meta.similarity,
      meta.representativeEngineVersion, meta.representativeMetaVersion, meta.representative,
      meta.colorLabelEngineVersion, meta.colorLabelMetaVersion, meta.colorLabel, meta.faceMeta);
}

// Columns of the two colours in turn.
ImagePtr stripes(int width, int height, nib_PackedUchar even, nib_PackedUchar odd) {
  ImagePtr image(BrixCreate(width, height, kNibRgb));
  // One index covers the whole image: the remainder is the column and the quotient the row. The
  // second remainder then picks the colour by the parity of the column.
  for (int i = 0; i < width * height; ++i) {
    BrixSetPixel(image.get(), i % width, i / width, i % width % 2 == 0 ? even : odd);
  }
  return image;
}

_FaceRegion faceAt(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
  _FaceRegion face{};
  face.x = x;
  face.y = y;
  face.width = width;
  face.height = height;
  // Marks the precise box as absent, so the whole-number box counts unless a test sets a precise
  // value. Zero would not do, as it is a valid position.
  face.preciseX = face.preciseY = face.preciseWidth = face.preciseHeight = QTR_ABSENT;
  return face;
}

// Face records store floats as raw words, so test values have to be put in as their bit patterns.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

TEST(Analyze, DescribesAStripedPhotoWithAFace) {
  // 24 columns of each colour times 32 rows give the 768 pixels per palette entry expected below,
  // and 50 percent for both labels.
  const ImagePtr image = stripes(48, 32, {{255, 255, 255}}, {{255, 0, 0}});
  _FaceRegion face = faceAt(0, 0, 320, 96);
  _VemoMeta meta{};
  // The face is measured against this size, not against the 48 x 32 pixels of the image: 320 * 96
  // of 640 * 480 is exactly a tenth.
  meta.faceMeta.imageWidth = 640;
  meta.faceMeta.imageHeight = 480;
  meta.faceMeta.faceNum = meta.faceMeta.entryCount = 1;
  meta.faceMeta.faces = &face;
  ASSERT_THAT(analyze(image.get(), meta),
              FieldsAre(kVemoOk, testing::StrEq("VemoZymLibAnalyze"), nullptr));

  const _ZymMetaSimilarity& similarity = meta.similarity;
  EXPECT_EQ(meta.similarityMetaVersion.major, 2);
  EXPECT_EQ(similarity.width, 48);
  EXPECT_EQ(similarity.ncol32, 2);
  EXPECT_THAT(similarity.colHist32[0], FieldsAre(FieldsAre(0, 53, 208, 195), 768));
  EXPECT_THAT(similarity.colHist32[1], FieldsAre(FieldsAre(0, 99, 128, 128), 768));
  // The main colour lies between red and white, as both have the same share.
  EXPECT_THAT(similarity.mainColor,
              FieldsAre(0, testing::Gt(53), testing::Lt(208), testing::Gt(128)));
  EXPECT_THAT(similarity.verHist, ElementsAre(96, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(similarity.horHist, ElementsAre(0, 0, 0, 0, 0, 0, 0, 96));
  // 8 x 5 coefficients, each the step in luminance from 255 to 76.
  EXPECT_THAT(similarity.edge.energy[0][4], ElementsAre(0, FloatEq(8 * 5 * 179), 0));
  // The face covers a tenth: 46.67 * 0.96.
  EXPECT_THAT(meta.representative, FieldsAre(255, 255, 44, testing::Each(0)));
  EXPECT_THAT(meta.colorLabel, FieldsAre(50, 0, 50, 0, 0, 0, testing::Each(0)));

  // The same record is analysed again and again, so a failed run must leave it fit for the next.
  failEachAllocation(
      [&] { return analyze(image.get(), meta).code; },
      [](int code, bool failed) { EXPECT_EQ(code, failed ? kVemoFailed : kVemoOk); });
  // faceNum no longer agrees with entryCount, and the conversion of the faces refuses that.
  meta.faceMeta.faceNum = 0;
  EXPECT_STREQ(analyze(image.get(), meta).message, "convertToKvintDataArray() failed");
}

TEST(Analyze, TakesAnRgbImageOfAnySize) {
  _VemoMeta meta{};
  EXPECT_THAT(analyze(TestImage(4, 4, kNibBgr).get(), meta),
              FieldsAre(kVemoBadArgument, _, testing::StrEq("invalid pImage->order")));
  EXPECT_EQ(analyze(nullptr, meta).code, kVemoBadArgument);
  // Both refused calls must leave the record as it was, without even a version in it.
  EXPECT_EQ(meta.similarityMetaVersion.major, 0);

  // Sizes of one row or one column, odd sizes and sizes that divide into no even blocks are the
  // ones where pixels could be dropped or counted twice. The palette counts must add up to the
  // area exactly.
  for (const auto& [width, height] :
       {std::pair{1, 1}, {40, 1}, {1, 40}, {2, 2}, {17, 33}, {101, 55}}) {
    ASSERT_EQ(analyze(TestImage(width, height, kNibRgb).get(), meta).code, kVemoOk);
    uint32_t pixels = 0;
    for (const _ZymColHist& entry : meta.similarity.colHist32) pixels += entry.count;
    EXPECT_EQ(pixels, width * height);
  }
}

TEST(Extractors, EveryFormatGivesTheSameRecords) {
  TestImage rgb(35, 21, kNibRgb);
  const auto expected = similarityOf(rgb.get());
  for (const auto& [format, order] :
       {std::pair{kZymBgr, kNibBgr}, {kZymRgbx, kNibRgba}, {kZymBgrx, kNibBgra}}) {
    TestImage image(35, 21, order);
    // Converts the same pixels into the other layout, so any difference comes from how the
    // extractor reads the format.
    BrixConvertColorSpace(rgb.get(), image.get());
    EXPECT_THAT(similarityOf(image.get(), format)->colHist32[1].color,
                FieldsAre(0, expected->colHist32[1].color.l, expected->colHist32[1].color.a,
                          expected->colHist32[1].color.b));
    EXPECT_EQ(scoresOf(image.get(), *expected, format)->blurScore,
              scoresOf(rgb.get(), *expected)->blurScore);
  }
}

TEST(Extractors, RefuseWhatIsNoImage) {
  const uint8_t pixels[12] = {};
  const _ZymMetaSimilarity similarity{};
  // The scores of a photo need no pixels when there are none, or when their format is unknown.
  const struct {
    const uint8_t* pixels;
    uint32_t width, height, stride, format;
    bool scored;
  } cases[] = {{nullptr, 1, 1, 3, 0, false},         {pixels, 1, 1, 4, 4, true},
               {pixels, 0, 1, 3, 0, true},           {pixels, 1, 0, 3, 0, true},
               {pixels, 2, 1, 5, 0, false},          {pixels, 0x55555556, 1, 2, 0, false},
               {pixels, UINT32_MAX, 1, 3, 0, false}, {pixels, 1, 2, UINT32_MAX, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZymSimlExtract(c.pixels, c.width, c.height, c.stride, c.format), nullptr);
    const std::unique_ptr<_ZymMetaRepresentative> scores(
        ZymRepmExtract(c.pixels, c.width, c.height, c.stride, c.format, &similarity, nullptr));
    EXPECT_EQ(scores != nullptr, c.scored) << c.width << " x " << c.height << ", " << c.format;
  }
  // The scores cannot be computed without a similarity record, even when the image is fine.
  EXPECT_EQ(ZymRepmExtract(pixels, 1, 1, 3, kZymRgb, nullptr, nullptr), nullptr);
  EXPECT_EQ(ZymClblExtract(nullptr), nullptr);
}

TEST(Representative, ScoresAPhotoWithoutRowsOrOfAnUnknownFormatBesideItsPixels) {
  _ZymMetaSimilarity similarity{};
  // The area of 4 is what the palette counts are compared with, so 2 pixels are one half. The
  // colour score is then 10 * 0.5 * 0.5 * 25 = 62.5, cut to 62.
  similarity.width = similarity.height = 2;
  similarity.ncol32 = 2;
  // 25 apart, each covering half: ten times a quarter of 25.
  similarity.colHist32[0] = {{0, 40, 128, 128}, 2};
  similarity.colHist32[1] = {{0, 51, 152, 128}, 2};
  KvintFaceData face{};
  face.width = face.height = 0.5f;
  // The same face, half the image wide and high with this attribute, gives 65 in the face score
  // test below.
  face.attribute1 = 0.5;
  const KvintFaceDataArray faces{1, &face};

  // A format that names no layout leaves 3 as the blur score; no rows or columns give 0. Only a
  // row that is read must fit the stride, and a row of no pixels always does.
  const uint8_t pixels[12] = {};
  const struct {
    uint32_t width, height, stride, format;
    int blurScore;
  } cases[] = {{2, 2, 6, 4, 3},        {0, 0, 0, UINT32_MAX, 3},      {2, 0, 5, 4, 3},
               {0, 1, 3, kZymRgb, 0},  {3, 0, 9, kZymBgr, 0},         {0, 7, 0, kZymBgrx, 0},
               {2, 0, 8, kZymRgbx, 0}, {1, 2, 3, kZymRgb, 0},         {2, 0, 5, kZymRgb, 0},
               {2, 0, 7, kZymRgbx, 0}, {UINT32_MAX, 0, 0, kZymBgr, 0}};
  for (const auto& c : cases) {
    const std::unique_ptr<_ZymMetaRepresentative> scores(
        ZymRepmExtract(pixels, c.width, c.height, c.stride, c.format, &similarity, &faces));
    ASSERT_TRUE(scores) << c.width << " x " << c.height << ", " << c.stride << ", " << c.format;
    // Colour and face scores must stay the same in every case, since they do not depend on the
    // pixels; only the blur score varies.
    EXPECT_THAT(*scores, FieldsAre(62, c.blurScore, 65, testing::Each(0)));
  }
  // With rows to read, the stride counts again: two pixels need 6 bytes in RGB and 8 in RGBX, so 5
  // and 7 are refused.
  EXPECT_EQ(ZymRepmExtract(pixels, 2, 1, 5, kZymRgb, &similarity, &faces), nullptr);
  EXPECT_EQ(ZymRepmExtract(pixels, 2, 2, 7, kZymRgbx, &similarity, &faces), nullptr);
}

TEST(Representative, ScoresDoNotWrapOnLargePhotos) {
  _ZymMetaSimilarity similarity{};
  // The counts are 6,000,000 each, and their product of 3.6 * 10^13 is far beyond 32 bits. The
  // shares are still one half, so the score must again be 62.
  similarity.width = 4000;
  similarity.height = 3000;
  similarity.ncol32 = 2;
  // 7 apart in lightness once that is scaled, 24 in a: 25 in all.
  similarity.colHist32[0] = {{0, 40, 128, 128}, 6'000'000};
  similarity.colHist32[1] = {{0, 51, 152, 128}, 6'000'000};
  // Three of the four differences in each block are 140, and their squares add up to over 2^32.
  const ImagePtr image = stripes(300, 300, {{0, 0, 0}}, {{140, 140, 140}});
  // Three squares of 140 are 58,800, whose root is 242.49, cut to 242. A sum that wrapped would
  // give a smaller value.
  EXPECT_THAT(*scoresOf(image.get(), similarity), FieldsAre(62, 242, 0, _));
}

TEST(Representative, FacesScoreBySizeNumberAndCloseness) {
  // The y coordinate stays 0, so faces differ only in horizontal position, size and attribute.
  const auto face = [](float x, float side, double attribute = 1) {
    KvintFaceData data{};
    data.x = x;
    data.width = data.height = side;
    data.attribute1 = attribute;
    return data;
  };
  // A larger face scores higher, up to a limit: 0.75 of the width gives 198, the full width 0, and
  // so does a size that is not a number. Of the two pairs that differ only in distance, the closer
  // one scores 70 and the other 58. Where a case has several faces, the later ones add to what a
  // single face would give.
  const std::pair<std::vector<KvintFaceData>, int> cases[] = {
      {{}, 0},
      {{face(0, 0.05f)}, 20},
      {{face(0, 0.05f, -3)}, 19},
      {{face(0, 0.15f)}, 26},
      {{face(0, 0.5f, 0.5)}, 65},
      {{face(0, 0.75f)}, 198},
      {{face(0, 1)}, 0},
      {{face(0, NAN)}, 0},
      {{face(0, 0.25f), face(0.1f, 0.25f, 0)}, 70},
      {{face(0, 0.25f), face(0.3f, 0.25f, 0)}, 58},
      {{face(0, 0.25f), face(0.1f, 0.25f), face(0.25f, 0.25f)}, 75},
      {{face(0, 0.05f), face(0, 0.01f), face(0, 0.01f), face(0, 0.01f), face(0, 0.01f)}, 33},
      {{face(0, 0.6f), face(0, 0.6f)}, 255},
  };
  for (const auto& [faces, score] : cases) EXPECT_EQ(faceScore(faces), score);
}

TEST(ColorLabels, NameTheShareOfEachColour) {
  _ZymMetaSimilarity similarity{};
  // An empty palette has no total to divide by, and the shares must come out as 0.
  EXPECT_THAT(*std::unique_ptr<_ZymMetaColorLabel>(ZymClblExtract(&similarity)),
              FieldsAre(0, 0, 0, 0, 0, 0, _));
  // The counts add up to 100, so each one is its own percentage. The matching colours are powers
  // of two, which makes a wrongly assigned one recognisable in the sum. The last three entries, 37
  // in all, must appear in no label. The final one lies 24 from the neutral 127, just too close
  // for a colour.
  const _ZymColHist palette[] = {
      {{0, 95, 127, 127}, 1},
      {{0, 0, 152, 127}, 2},
      {{0, 53, 208, 195}, 4},
      {{0, 97, 106, 222}, 8},
      {{0, 88, 42, 211}, 16},
      {{0, 50, 127, 60}, 32},
      // Just too dark for white, too dark for yellow and too dull for red.
      {{0, 95, 128, 127}, 10},
      {{0, 74, 106, 222}, 10},
      {{0, 53, 151, 127}, 17}};
  std::copy(std::begin(palette), std::end(palette), similarity.colHist32);
  // The count claims far more entries than the 32 of the array, so reading must stop at the
  // array's end. The unused entries are zero and add nothing.
  similarity.ncol32 = 1000;
  EXPECT_THAT(*std::unique_ptr<_ZymMetaColorLabel>(ZymClblExtract(&similarity)),
              FieldsAre(1, 2, 4, 8, 16, 32, _));
}

TEST(ColorLabels, AWedgeHoldsTheHuesBetweenItsBoundaries) {
  // Starting at -360 and going up to 315 covers wedges with negative boundaries, across 0 and
  // beyond 360.
  for (int from = -360; from < 360; from += 45) {
    const chromaticModuleParam param{100, 0, 25, from, from + 90};
    const ColorLabelingModuleChromatic wedge(&param);
    // The hues lie 5 degrees or more from either boundary. Rounding a and b at a radius of 100
    // moves a hue by less than half a degree, so it cannot change the answer.
    for (int past = 5; past < 360; past += 10) {
      const double hue = (from + past) * std::numbers::pi / 180;
      EXPECT_EQ(wedge.JudgeColor(50, 127 + std::lround(100 * std::cos(hue)),
                                 127 + std::lround(100 * std::sin(hue))),
                past < 90);
    }
  }
}

TEST(FaceData, IsRelativeToTheImageAndToTheFace) {
  // Part 60 takes the place of the left eye: (130 - 100) / 40 = 0.75 and (60 - 49.5) / 100 =
  // 0.105, although leftEye itself is set to 1, 1 below. Part 5 is ignored, as is the attribute
  // with id 4.
  _FacePart parts[] = {{60, bits(130), bits(60)}, {37, bits(110), bits(90)}, {5, 0, 0}};
  _FaceAttribute attributes[] = {{1, 70}, {8, 30}, {4, 99}, {0, 0}};
  _FaceRegion face = faceAt(100, 50, 40, 100);
  // 101 is a whole pixel away from x = 100 and is not used, so x becomes 100 / 400 = 0.25. 49.5 is
  // within a pixel of y = 50 and is used: 49.5 / 200 = 0.2475.
  face.preciseX = bits(101);
  face.preciseY = bits(49.5f);
  face.rotation1 = bits(15);
  face.rightEye = {120, 99};
  face.leftEye = {1, 1};
  face.ageMin = 20;
  // With one end of the age range absent, the other is dropped as well, and ageMin is expected as
  // 0 instead of 20.
  face.ageMax = QTR_ABSENT_AGE;
  face.partCapacity = std::size(parts);
  face.parts = parts;
  face.attributeCapacity = std::size(attributes);
  face.attributes = attributes;

  KvintFaceData data{};
  // No part 61 is given, so the conversion must leave this value alone.
  data.part61 = {-1, -1};
  ASSERT_EQ(convertToKvintData(400, 200, &face, &data, nullptr), kKvintOk);
  const auto at = [](float x, float y) {
    return FieldsAre(testing::FloatNear(x, 1e-5f), testing::FloatNear(y, 1e-5f));
  };
  EXPECT_THAT((KvintPoint{data.x, data.y}), at(0.25f, 0.2475f));
  EXPECT_THAT((KvintPoint{data.width, data.height}), at(0.1f, 0.5f));
  // Points inside the face are relative to its box, using the precise y: (120 - 100) / 40 = 0.5
  // and (99 - 49.5) / 100 = 0.495.
  EXPECT_THAT(data.rightEye, at(0.5f, 0.495f));
  EXPECT_THAT(data.leftEye, at(0.75f, 0.105f));
  EXPECT_THAT(data.part37, at(0.25f, 0.405f));
  EXPECT_THAT(data.part61, at(-1, -1));
  EXPECT_EQ(data.rotation1, 15);
  EXPECT_THAT((std::array{data.attribute1, data.attribute2, data.attribute8}),
              ElementsAre(70, 0, 30));
  EXPECT_EQ(data.ageMin, 0);

  // The image width is a divisor, so 0 is refused.
  EXPECT_EQ(convertToKvintData(0, 200, &face, &data, nullptr), kKvintBadArgument);
  // The capacity still says three parts, and a null array with a capacity is refused.
  face.parts = nullptr;
  EXPECT_EQ(convertToKvintData(400, 200, &face, &data, nullptr), kKvintBadArgument);
}

TEST(FaceData, CopiesTheFeatureIntoWholeWordsOnce) {
  // Five bytes need two words, and the three left over must be zero.
  std::vector<uint8_t> bytes{1, 1, 1, 1, 2};
  _FaceRegion face = faceAt(0, 0, 1, 1);
  face.rotation3 = bits(3);
  face.featureCapacity = bytes.size();
  face.feature = bytes.data();
  KvintFaceData data{};
  KvintFaceFeature feature{};
  ASSERT_EQ(convertToKvintData(1, 1, &face, &data, &feature), kKvintOk);
  EXPECT_THAT(feature, FieldsAre(bits(3), 0, 0, 2, _, _));
  // The literal has seven characters, and its terminating zero is the eighth byte compared.
  EXPECT_EQ(std::memcmp(feature.words, "\1\1\1\1\2\0\0", 8), 0);
  // The words of the first call are still there; overwriting the pointer would leak them, so a
  // second conversion is refused until the caller has released them.
  EXPECT_EQ(convertToKvintData(1, 1, &face, &data, &feature), kKvintFeatureInUse);
  // The words belong to the caller after the conversion and are released with free, not delete.
  std::free(feature.words);
}

}  // namespace
}  // namespace tessaro::test

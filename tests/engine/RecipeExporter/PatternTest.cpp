/*
 * Checks how photos are cropped for the slots of a pattern, and the crop, face and zoom rectangles
 * that a pattern writes. Photos are built as blobs with areas in known places and parsed into
 * leaves. Where a search decides the crop, the expected rectangle comes from calling
 * VogSearchFraming directly with the mode, limit and target of the case. The rectangles of whole
 * patterns are read back from their XML. Some searches draw from the process-wide lrand48
 * sequence, so the test of the compositions seeds it before both sides of a comparison.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "Leaf.h"
#include "engine/RecipeExporter/DaxRecipePatternFactory.h"
#include "engine/RecipeExporter/DaxRecipePatternOveruse.h"
#include "engine/common/Status.h"
#include "support/BlobBuilder.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using test::BlobBuilder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Rect = DaxRecipeFloatRect;

// The tolerance covers the rounded constants below and the six significant digits that survive the
// way through the XML.
testing::Matcher<Rect> RectNear(Rect rect) {
  const auto near = [](float value) { return testing::FloatNear(value, 1e-5f); };
  return testing::FieldsAre(near(rect.x), near(rect.y), near(rect.w), near(rect.h));
}

DaxImageMeta leafOf(const BlobBuilder& blob) { return test::leafOf({.blob = blob.build()}); }

// A 4:3 photo with `count` small areas from left to right, each less important than the last.
BlobBuilder withAreas(int count, bool faces) {
  BlobBuilder blob;
  for (int i = 0; i < count; ++i) {
    const float x = 0.1f + 0.7f * i / count;
    const float y = i % 2 ? 0.6f : 0.2f;
    faces ? blob.faceArea(x, y, 0.1f, 0.1f) : blob.area(x, y, 0.1f, 0.1f, 255 - i);
  }
  return blob;
}

Rect searched(const _VogAttentionAreaArray& areas, float aspect, _VogMode mode, float limit,
              int target) {
  const _VogParam param{mode, aspect, limit, 0.1f, target};
  _VogResult found{};
  EXPECT_EQ(VogSearchFraming(640, 480, &param, &areas, &found), kNibOk);
  return {found.x, found.y, found.width, found.height};
}

// The pattern with `photo` in every slot: as one texture, or as one for each slot.
int serialize(Pattern id, const DaxImageMeta& photo, std::string& xml, bool oneTexture = true) {
  std::unique_ptr<DaxRecipePattern> pattern;
  EXPECT_EQ(DaxRecipePatternFactory::CreatePattern(id, pattern, 0, 1, 2, 3), kStatusOk);
  // The vector is filled before the first address is taken, since growing it moves the textures
  // and would leave the pattern with dangling pointers.
  std::vector<DaxRecipeTexture> textures;
  for (uint32_t i = 0; i < patternInfo(id).numTextures; ++i) textures.emplace_back(i, &photo);
  for (const auto& texture : textures) {
    pattern->AddTexture(oneTexture ? &textures[0] : &texture, -1);
  }
  pattern->AddKeyTimes(std::vector<float>(patternInfo(id).numKeyTimes));
  return pattern->Serialize(xml, 0);
}

std::vector<Rect> rectsOf(Pattern id, const DaxImageMeta& photo, const std::string& element) {
  std::string xml;
  EXPECT_EQ(serialize(id, photo, xml), kStatusOk);
  std::vector<Rect> rects;
  // Closing tags don't match, because a slash follows their '<'. The position is left on the x
  // attribute, past the start of the element, so the next find moves on.
  for (size_t at = 0; (at = xml.find('<' + element, at)) != std::string::npos;) {
    at = xml.find(" x='", at);
    Rect& rect = rects.emplace_back();
    std::sscanf(&xml.at(at), " x='%f' y='%f' w='%f' h='%f'", &rect.x, &rect.y, &rect.w, &rect.h);
  }
  return rects;
}

TEST(CentreCrop, FillsTheSlotFromTheMiddleOfThePhoto) {
  // Both arguments are height over width. A 4:3 photo has 0.75, so a 16:9 slot keeps 0.5625 / 0.75
  // = 0.75 of the height and starts at (1 - 0.75) / 2 = 0.125. A slot taller than the photo cuts
  // the width in the same way.
  EXPECT_THAT(centreCrop(0.75, 0.5625f), RectNear({0, 0.125f, 1, 0.75f}));
  EXPECT_THAT(centreCrop(0.75, 1.7777778f), RectNear({0.2890625f, 0, 0.421875f, 1}));
  EXPECT_THAT(centreCrop(0.75, -1), RectNear({0, 0, 1, 1}));
}

TEST(SlotFraming, KeepsTheCentreCropWhenThereIsNothingToSearchBy) {
  const struct {
    BlobBuilder blob;
    float aspect;
  } cases[] = {
      {BlobBuilder(), 2},
      {BlobBuilder(239, 480).area(0, 0, 0.2f, 0.2f), 2},
      {BlobBuilder(640, 239).area(0, 0, 0.2f, 0.2f), 2},
      {BlobBuilder().area(0, 0, 0.2f, 0.2f), 10.5f},
      {BlobBuilder().area(0, 0, 0.2f, 0.2f), 0.09f},
  };
  for (const auto& c : cases) {
    Rect crop{};
    EXPECT_EQ(searchFraming(leafOf(c.blob), {c.aspect}, crop), kStatusOk);
    // The 0.75 holds for the blobs of 239 by 480 and 640 by 239 too, so the crop does not take the
    // shape of the photo from the size in its blob.
    EXPECT_THAT(crop, RectNear(centreCrop(0.75, c.aspect)));
  }
}

TEST(SlotFraming, ChoosesTheCompositionByPatternDuplicateAndSubject) {
  enum Kind { Plain, People, Single };
  constexpr int kNone = -1;
  constexpr int kDrawn = -2;
  // In a Plain slot, duplicate - 1 is divided by the number of areas. The quotient modulo 3 picks
  // one target, the centre or the diagonal, and the remainder is the target: with two areas,
  // duplicate 2 gives quotient 0 and target 1, duplicate 3 gives quotient 1, and duplicate 5 gives
  // quotient 2. People slots with faces count without the - 1, so duplicate 1 has target 1 and
  // duplicate 2 is already centred.
  const struct {
    Kind kind;
    int areas;
    bool faces;
    int duplicate;
    // A subject goes before the duplicate: duplicate 3 alone would centre a Plain photo, but with
    // subject 1 the search covers all areas with target 1. Numbers beyond the areas wrap around,
    // as subject 3 of two areas becomes 1.
    int subject;
    _VogMode mode;
    float limit;
    int target;
    // The centred search gets this area as its only one, which is why its target is 0 whichever
    // area was picked.
    int onlyArea;
  } cases[] = {
      {Plain, 2, false, kNone, kNone, kVogModeAllAreas, 1, kNone, kNone},
      {Plain, 2, false, 2, kNone, kVogModeTarget, 2.5f, 1, kNone},
      {Plain, 2, true, 3, kNone, kVogModeCentre, 2.5f, 0, kDrawn},
      {Plain, 2, false, 5, kNone, kVogModeDiagonal, 2.5f, 0, kNone},
      {Plain, 1, false, 2, kNone, kVogModeCentre, 2.5f, 0, kNone},
      // 4294967295 is 2 x 2147483647 + 1, and that quotient is 1 modulo 3.
      {Plain, 2, false, 0, kNone, kVogModeCentre, 2.5f, 0, kDrawn},
      {Plain, 2, false, 3, 1, kVogModeAllAreas, 1, 1, kNone},
      {People, 2, false, kNone, kNone, kVogModeAllAreas, 1.5f, kNone, kNone},
      {People, 2, false, 2, kNone, kVogModeTarget, 1.5f, 1, kNone},
      {People, 2, true, kNone, kNone, kVogModeTarget, 3, kNone, kNone},
      {People, 2, true, 1, kNone, kVogModeTarget, 3, 1, kNone},
      {People, 2, true, 2, kNone, kVogModeCentre, 3, 0, kDrawn},
      {Single, 3, true, kNone, kNone, kVogModeCentre, 3, 0, kDrawn},
      {Single, 3, true, 1, 2, kVogModeCentre, 3, 0, 2},
      // Subjects beyond the areas, and beyond those that the search knows.
      {People, 2, true, kNone, 3, kVogModeTarget, 3, 1, kNone},
      {Single, 2, true, kNone, 5, kVogModeCentre, 3, 0, 1},
      {People, 20, true, kNone, 17, kVogModeTarget, 3, 1, kNone},
      {Plain, 20, false, 19, kNone, kVogModeTarget, 2.5f, 2, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const DaxImageMeta photo = leafOf(withAreas(c.areas, c.faces));
    srand48(&c - cases);
    Rect crop{};
    ASSERT_EQ(
        searchFraming(
            photo, {1, c.duplicate, c.subject, c.kind != Plain, c.kind == Single, 3, 1.5f}, crop),
        kStatusOk);
    // The next number shows how far the search moved the generator. It must match the one after
    // the test's own draw below, so a search draws once in the kDrawn cases and not at all in the
    // others.
    const long nextDraw = lrand48();

    srand48(&c - cases);
    _VogAttentionAreaArray areas = photo.GetVemoMeta()->attentionAreas;
    if (c.onlyArea != kNone) {
      areas = {areas.faceFlag, 1,
               areas.areas + (c.onlyArea == kDrawn ? lrand48() % c.areas : c.onlyArea)};
    }
    EXPECT_THAT(crop, RectNear(searched(areas, 1, c.mode, c.limit, c.target)));
    EXPECT_EQ(lrand48(), nextDraw);
  }
}

TEST(Pattern, NumbersTheSlotsThatRepeatAPhotoFromZeroForTheirSecondCropsOnly) {
  const DaxImageMeta photo = leafOf(withAreas(3, true));
  const auto aimedAt = [&](float aspect, int target) {
    return RectNear(
        searched(photo.GetVemoMeta()->attentionAreas, aspect, kVogModeTarget, 2.5f, target));
  };
  const float first = 1.6912113f;
  const float second = 0.59129214f;
  // The crops alternate between two shapes. Those of the first shape aim at no area, then at 1 and
  // 2, those of the second at 0, 1 and 2, so the numberings differ only at the start.
  EXPECT_THAT(rectsOf(Pattern::People3D, photo, "resource"),
              ElementsAre(aimedAt(first, -1), aimedAt(second, 0), aimedAt(first, 1),
                          aimedAt(second, 1), aimedAt(first, 2), aimedAt(second, 2)));
}

TEST(Pattern, TakesItsMagnificationLimitsFromTheConfiguration) {
  // The limits are texts read as numbers: the blank and the x around 1.25 do no harm, while "none"
  // holds no number. That fails only the photo without faces, as the portrait does not need this
  // limit.
  const test::RunningEngine engine(
      "[DaxRecipeExporter]\nFaceMagnificationLimit=\" "
      "1.25x\"\nNoFaceMagnificationLimit=\"none\"\n");
  const DaxImageMeta portrait = leafOf(withAreas(1, true));
  EXPECT_THAT(
      rectsOf(Pattern::People3B, portrait, "resource").at(0),
      RectNear(searched(portrait.GetVemoMeta()->attentionAreas, 1.5f, kVogModeTarget, 1.25f, -1)));
  std::string xml;
  EXPECT_EQ(serialize(Pattern::People3B, leafOf(withAreas(1, false)), xml), kStatusFailed);
}

TEST(Pattern, NamesTheFirstFaceInsideTheCropWithItsSurroundings) {
  // The crop of this square photo is its middle three quarters.
  BlobBuilder blob(400, 400);
  const auto faceRects = [&] {
    return rectsOf(Pattern::Active3D1AFace, test::leafOf({0, 1, blob.build()}), "face_rect");
  };
  // The crop covers rows 50 to 350. This face starts at row 40, so it is not inside, and the
  // pattern succeeds without a face element.
  blob.face(100, 40, 40, 40);
  EXPECT_THAT(faceRects(), ElementsAre());
  blob.face(10, 100, 40, 80).face(200, 200, 40, 40);
  // The face at 10, 100 grows by half its size on each side: rows 100 to 180 become 60 to 220, or
  // 0.15 and 0.4 of 400. Columns 10 to 50 would become -10 to 70 and are cut at the edge, which
  // leaves 0.175.
  EXPECT_THAT(faceRects(), ElementsAre(RectNear({0, 0.15f, 0.175f, 0.4f})));

  std::string xml;
  EXPECT_EQ(serialize(Pattern::Active3D1AFace, test::leafOf({}), xml), kStatusFailed);
}

TEST(Pattern, KenBurnsClosesInOnTheBestAreaWithoutLeavingTheCrop) {
  // Too small to be searched, so that the crop is the centred one.
  const BlobBuilder small(200, 150);
  const Rect crop{0, 0.125f, 1, 0.75f};
  const struct {
    BlobBuilder blob;
    // The crop divided by 1.08, or by 1.12 for a face, centred on the best area and pushed back
    // inside the crop. Without areas it is 1 / 1.08 = 0.925926 wide and starts at (1 - 0.925926) /
    // 2 = 0.037037. Around the face with its centre at 0.9 it would pass the right edge, so it
    // starts at 1 - 0.892857 = 0.107143.
    Rect inner;
  } cases[] = {
      {small, {0.037037f, 0.152778f, 0.925926f, 0.694444f}},
      {BlobBuilder(small).faceArea(0.8f, 0, 0.2f, 0.2f), {0.107143f, 0.125f, 0.892857f, 0.669643f}},
      {BlobBuilder(small)
           .area(0.41f, 0.41f, 0.2f, 0.2f, 200)
           .area(0.4f, 0.4f, 0.2f, 0.2f, 100)
           .area(0.49f, 0.49f, 0.02f, 0.02f),
       {0.047037f, 0.162778f, 0.925926f, 0.694444f}},
      // Of two equals the later one.
      {BlobBuilder(small).area(0, 0, 0.25f, 0.25f).area(0.75f, 0.75f, 0.25f, 0.25f),
       {0.074074f, 0.180556f, 0.925926f, 0.694444f}},
  };
  for (const auto& c : cases) {
    const auto in = rectsOf(Pattern::KenBurnsZoomIn, leafOf(c.blob), "target_rect");
    const auto out = rectsOf(Pattern::KenBurnsZoomOut, leafOf(c.blob), "target_rect");
    EXPECT_THAT(in, ElementsAre(RectNear(crop), RectNear(c.inner), testing::_, testing::_));
    EXPECT_THAT(out, ElementsAre(RectNear(c.inner), RectNear(crop), testing::_, testing::_));
  }
}

TEST(Pattern, AnOverusePatternRepeatsItsPhotosByItsMap) {
  const DaxImageMeta photo = test::leafOf({});
  const auto refIdsIn = [](const std::string& xml) {
    std::string ids;
    // Takes a single character after the seven of refId=', which is enough while the photos are
    // numbered 0 to 9.
    for (size_t at = 0; (at = xml.find("refId='", at)) != std::string::npos;) ids += xml[at += 7];
    return ids;
  };
  for (const auto& [id, expected] : {std::pair(Pattern::LightBox1B, "201012120"),
                                     {Pattern::LightBox4A, "012000345670"},
                                     {Pattern::LightBox2F, "012120"}}) {
    std::string xml;
    EXPECT_EQ(serialize(id, photo, xml, false), kStatusOk);
    EXPECT_EQ(refIdsIn(xml), expected);
  }

  // Only slots 0 to 2 get a photo, so entry 3 points past them. No resource is written then, not
  // even for the valid entry 0, but Serialize still succeeds.
  const size_t beyondTheRow[] = {0, 3};
  DaxRecipePatternOveruse refused(Pattern::LightBox1B, {}, beyondTheRow);
  const DaxRecipeTexture texture(0, &photo);
  for (int slot = 0; slot < 3; ++slot) refused.AddTexture(&texture, -1);
  std::string xml;
  EXPECT_EQ(refused.Serialize(xml, 0), kStatusOk);
  EXPECT_THAT(xml, Not(HasSubstr("resource")));
}

TEST(Pattern, WritesNothingWithTheWrongNumberOfPhotosOrKeyTimes) {
  const DaxImageMeta photo = test::leafOf({});
  const DaxRecipeTexture texture(0, &photo);
  std::unique_ptr<DaxRecipePattern> pattern;
  std::string xml;
  ASSERT_EQ(DaxRecipePatternFactory::CreatePattern(Pattern::BasicA, pattern, 0, 0, 0, 0),
            kStatusOk);
  EXPECT_EQ(pattern->Serialize(xml, 0), kStatusFailed);
  pattern->AddTexture(&texture, -1);
  pattern->AddKeyTimes({1});
  EXPECT_EQ(pattern->Serialize(xml, 0), kStatusFailed);
  EXPECT_EQ(xml, "");

  EXPECT_EQ(DaxRecipePatternFactory::CreatePattern(Pattern::None, pattern, 0, 0, 0, 0),
            kStatusFailed);
  // The pointer still held the BasicA pattern, so a failed creation also clears what the caller
  // had.
  EXPECT_EQ(pattern, nullptr);
}

}  // namespace
}  // namespace tessaro

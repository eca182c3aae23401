/*
 * Checks how photos are found for an effect block. The first tests cut an album into time slices,
 * which gives the candidates; the later ones apply the selection rules that pick a number of
 * photos from a list. Both steps append to the caller's list, and several tests rely on that by
 * passing the same list again. FixedDraws makes the random choices predictable and counts them, so
 * a change in the number of draws fails a test even if the photos stay the same.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "ThemeFixtures.h"
#include "engine/RecipeCreator/DaxEffectCreatorUtil.h"

namespace tessaro::test {
namespace {

using Base = DaxEffectCreatorBase;
using Util = DaxEffectCreatorUtil;
using enum DaxImageNode::NodeType;

// A digit in the album text gives a photo that many faces. A null photo, a photo marked with a dot
// and one with 0 faces all measure zero.
TEST(FaceMeasures, AreZeroWithoutFaces) {
  const Tree tree(".03");
  for (const DaxImageMeta* photo : PhotoList{nullptr, tree.photos[0], tree.photos[1]}) {
    EXPECT_EQ(Util::GetFaceCount(photo), 0U);
    EXPECT_EQ(Util::getMaxFaceSize(photo), 0U);
  }
  EXPECT_EQ(Util::GetFaceCount(tree.photos[2]), 3U);
  EXPECT_EQ(Util::getMaxFaceSize(tree.photos[2]), 900U);
}

// Slice i of n covers the nodes from floor(i * nodes / n) up to floor((i + 1) * nodes / n), but at
// least one. Three slices need the four groups of similar shots: the last starts at floor(2.67) =
// 2 and takes groups 2 and 3, which are photos 3, 4 and 5. Five slices need the photos themselves.
TEST(TimeSlices, AreCutAtTheCoarsestLevelWithANodeForEach) {
  const Tree tree(".. .,. ..");
  const std::vector<Indices> cases[] = {
      {{0, 1, 2, 3, 4, 5}},         {{0, 1, 2}, {3, 4, 5}},
      {{0, 1}, {2}, {3, 4, 5}},     {{0, 1}, {2}, {3}, {4, 5}},
      {{0}, {1}, {2}, {3}, {4, 5}}, {{0}, {0}, {1}, {2}, {3}, {3}, {4}, {5}},
  };
  for (const auto& expected : cases) {
    const auto count = static_cast<uint32_t>(expected.size());
    // Runs one past the last slice, which has to yield nothing.
    for (uint32_t slice = 0; slice <= count; ++slice) {
      PhotoList out;
      Base::selectCandidates(tree.photos, slice, count, out);
      EXPECT_EQ(indicesOf(out), slice < count ? expected[slice] : Indices{})
          << slice << " of " << count;
    }
  }
}

TEST(TimeSlices, AGroupBringsItsUnlistedPhotosAndServesSeveralSlices) {
  const Tree tree(".. . .");
  PhotoList out;
  for (uint32_t slice = 0; slice < 5; ++slice) {
    // Photo 0 is not listed but comes along with photo 1 of its group. Three groups over five
    // slices start at 0, 0.6, 1.2, 1.8 and 2.4, so groups 0 and 1 serve two slices each.
    Util::SelectCandidates(tree.pick({1, 2, 3}), slice, 5, SimilarShots, out);
  }
  EXPECT_EQ(indicesOf(out), (Indices{0, 1, 0, 1, 2, 2, 3}));

  out.clear();
  Util::SelectCandidates(tree.photos, 0, 1, Event, out);
  Util::SelectCandidates({}, 0, 1, Photo, out);
  EXPECT_THAT(out, testing::IsEmpty());
}

TEST(TimeSlices, AreCutInSinglePrecision) {
  // 41 * (2.0f / 82) falls just short of 1.
  const Tree tree("..");
  PhotoList out;
  // Exact arithmetic would start this slice at photo 1; the float product rounds down to 0.
  Util::SelectCandidates(tree.photos, 41, 82, Photo, out);
  EXPECT_EQ(indicesOf(out), Indices{0});
}

TEST(PhotoSelection, EachRuleTakesItsPhotosWithItsNumberOfDraws) {
  const struct {
    void (*select)(const PhotoList&, uint32_t, PhotoList&);
    const char* album;
    uint32_t count;
    // What a draw yields, reduced to the number of choices left. With 3 on five photos, the random
    // rule takes photo 3, then the last of 0, 1, 2, 4, then the first of 0, 1, 2.
    uint16_t draw;
    Indices expected;
    // Six photos in order from an album of four cost eight draws: two to choose the repeats and
    // six for the parts.
    int draws;
  } cases[] = {
      {Util::prepareImages, "...", 2, 0, {0, 1, 2}, 0},
      {Util::prepareImages, "...", 5, 2, {0, 0, 1, 2, 2}, 2},
      {Util::prepareImages, "..", 5, 1, {0, 0, 1, 1, 1}, 3},
      // A part of one photo still costs a draw.
      {Util::SelectImagesByOrder, "....", 4, 1, {0, 1, 2, 3}, 4},
      {Util::SelectImagesByOrder, "........", 3, 2, {0, 4, 7}, 3},
      {Util::SelectImagesByOrder, "....", 6, 1, {0, 1, 1, 2, 2, 3}, 8},
      {Util::SelectImagesByRandom, ".....", 3, 3, {3, 4, 0}, 3},
      {Util::SelectImagesByRandom, "..", 3, 1, {1, 1, 0}, 4},
      {Util::SelectImagesByFace, ".1.21", 2, 1, {1, 4}, 2},
      {Util::SelectImagesByFace, "1..0.2", 4, 1, {0, 2, 3, 5}, 2},
      {Util::SelectImagesByFace, ".1.", 5, 1, {0, 1, 1, 2, 2}, 2},
      {Util::SelectImagesByFace, "1", 3, 0, {0, 0, 0}, 3},
      {Util::SelectImagesBySimilarity, "... ..... .....", 3, 4, {4, 5, 6}, 1},
      {Util::SelectImagesBySimilarity, ". .. .", 3, 1, {1, 2, 3}, 1},
      {Util::SelectImagesBySimilarity, ". .", 3, 1, {0, 1, 1}, 2},
      // Among the four largest, which rank 3, 1, 5, 0.
      {Util::selectFaceImages, "12.312", 2, 3, {0, 3}, 2},
      {Util::selectFaceImages, "12", 3, 0, {}, 0},
      {Util::selectContinuousImages, "..", 3, 0, {}, 0},
      {Util::selectOrderedImages, "..", 3, 0, {}, 0},
      {Util::selectRandomImages, "..", 3, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const Tree tree(c.album);
    const FixedDraws draws(c.draw);
    PhotoList out;
    // An empty list and a count of zero come first with the same output and counter, so a photo or
    // draw taken here would spoil the expectations below.
    c.select({}, c.count, out);
    c.select(tree.photos, 0, out);
    c.select(tree.photos, c.count, out);
    EXPECT_EQ(indicesOf(out), c.expected);
    EXPECT_EQ(draws.count(), c.draws);
  }
}

TEST(PhotoSelection, AppendsItsFullCountBehindWhatTheOutputHolds) {
  const Tree tree("1.. ..2");
  for (int rule = 0; rule < 4; ++rule) {
    for (uint32_t count = 1; count < 15; ++count) {
      // A seed per count makes a failure repeatable.
      srand48(count);
      PhotoList out = tree.pick({5});
      Base::selectImages(tree.photos, SelectRule{rule}, count, out);
      ASSERT_EQ(out.size(), count + 1) << "rule " << rule;
      EXPECT_EQ(out.front()->index, 5);
    }
  }
}

TEST(PhotoSelection, IsAvailableUpToTheNumberOfSuitablePhotos) {
  const Tree tree("1.2 .");
  // The album has four photos, two of them with faces, and a largest group of three. The last
  // entry is for a rule number that can select nothing.
  const uint32_t mostByRule[] = {4, 2, 3, 4, 0};
  for (int rule = 0; rule < 5; ++rule) {
    for (uint32_t count = 0; count < 6; ++count) {
      EXPECT_EQ(Base::isSelectAvailable(tree.photos, SelectRule{rule}, count),
                count > 0 && count <= mostByRule[rule])
          << "rule " << rule << ", count " << count;
    }
  }
}

}  // namespace
}  // namespace tessaro::test

// Which photos each theme gives its blocks. Patterns go by their row numbers.
#include <gmock/gmock.h>

#include <numeric>

#include "ThemeFixtures.h"
#include "support/RunningEngine.h"

namespace tessaro::test {
namespace {

using Lists = std::vector<Indices>;

constexpr auto kInOrder = kJovSlideshowInOrder;
constexpr auto kDigest = kJovSlideshowDigest;

// What an allocation left behind, with one entry per block in each list. Photos are kept as
// indices because the album is gone once the helper returns.
struct Outcome {
  Indices patterns;
  Lists candidates;
  Lists chosen;
  Indices lastImages;  // -1 for none
  Indices subjectPerUse;
  int lastIndex = -1;
  int draws = 0;
};

// The blocks listed in `faceZooms` have asked for a face zoom.
template <typename Theme>
Outcome allocate(_jov_slideshow_type_t type, const std::string& album, const Indices& patterns,
                 uint16_t draw = 0, const Indices& faceZooms = {}) {
  const Tree tree(album);
  Theme theme;
  theme.layPatterns(patterns);
  for (const int block : faceZooms) theme.effectBlocks.at(block).subjectPerUse = true;

  Outcome result;
  const FixedDraws draws(draw);
  // The refused empty album comes first on the same theme, so it must leave nothing that spoils
  // the real call. Its draws would be counted too.
  EXPECT_EQ(theme.allocateImages(type, {}, result.lastIndex), kStatusFailed);
  EXPECT_EQ(theme.allocateImages(type, tree.photos, result.lastIndex), kStatusOk);
  result.draws = draws.count();
  result.patterns = theme.patterns();
  for (const EffectBlock& block : theme.effectBlocks) {
    result.candidates.push_back(indicesOf(block.candidates));
    result.chosen.push_back(indicesOf(block.chosenImages));
    result.lastImages.push_back(block.lastImage ? block.lastImage->index : -1);
    result.subjectPerUse.push_back(block.subjectPerUse);
  }
  return result;
}

Indices range(int first, int last) {
  Indices values(last - first + 1);
  std::iota(values.begin(), values.end(), first);
  return values;
}

TEST(BasicPhotos, AreDealtInTurnOrOpenTheirTimeSlice) {
  // The three photos wrap round to 0 at the fourth block. Pattern 1 is not one of this theme's, so
  // its block is dealt photo 2 but gets no last image.
  const Outcome inOrder = allocate<Basic>(kInOrder, ".. .", {0, 0, 1, 0, 0});
  EXPECT_EQ(inOrder.chosen, (Lists{{0}, {1}, {2}, {0}, {1}}));
  EXPECT_EQ(inOrder.lastImages, (Indices{0, 1, -1, 0, 1}));
  EXPECT_EQ(inOrder.lastIndex, 1);

  const Outcome digest = allocate<Basic>(kDigest, ".. .,..", {0, 0});
  EXPECT_EQ(digest.chosen, (Lists{{0}, {3}}));
  // In a digest this is the last photo of the album, although the last one shown is 3.
  EXPECT_EQ(digest.lastIndex, 4);
  EXPECT_EQ(inOrder.draws + digest.draws, 0);
}

TEST(CrossFadePhotos, AreDrawnFromOneGroupEachAsManyAsThePatternShows) {
  // The blocks go round the three groups. Pattern 51 takes nothing, but its turn at the third
  // group passes, so 27 is back at the first with two photos. The five draws match the five photos
  // chosen.
  const Outcome fade = allocate<Fade>(kInOrder, "... . ..", {1, 1, 51, 27, 74}, 1);
  EXPECT_EQ(fade.chosen, (Lists{{1}, {3}, {}, {1, 2}, {3}}));
  EXPECT_EQ(fade.lastImages, (Indices{1, 3, -1, -1, -1}));
  EXPECT_EQ(fade.lastIndex, 3);
  EXPECT_EQ(fade.draws, 5);

  const Outcome kenBurns = allocate<KenBurns>(kDigest, "..,..,...", {74, 1, 75}, 1);
  EXPECT_EQ(kenBurns.chosen, (Lists{{1}, {3}, {5}}));
  EXPECT_EQ(kenBurns.lastImages, (Indices{1, -1, 5}));
  EXPECT_EQ(kenBurns.lastIndex, 6);
}

TEST(Active3DPhotos, ComeInWholeGroupsWithABackgroundBehindEachBlock) {
  const Outcome result = allocate<Active3D>(kInOrder, ". ... .. .", {36, 27, 26, 28, 37}, 1);
  // One 38 is appended for each block between intro and end, and each holds the first photo of its
  // block's groups.
  EXPECT_EQ(result.patterns, (Indices{36, 27, 26, 28, 37, 38, 38, 38}));
  // The slice leaves out the intro and the end. Pattern 28 shows two photos but its group has only
  // one, so 6 appears twice.
  EXPECT_EQ(Lists(&result.chosen[1], &result.chosen[4]), (Lists{{1, 3}, {5}, {6, 6}}));
  EXPECT_EQ(Lists(result.chosen.begin() + 5, result.chosen.end()), (Lists{{0}, {4}, {6}}));
  EXPECT_EQ(result.lastImages, (Indices{-1, 3, 5, 6, -1, -1, -1, -1}));
  EXPECT_EQ(result.lastIndex, 6);
}

TEST(Active3DPhotos, DecideWhichPatternIsLeft) {
  // Too few photos change a pattern: 34 stays with three candidates and becomes 30 with two.
  // Grouping counts as well, since 35 survives on three similar shots but becomes 32 when its
  // three photos come from two groups.
  const struct {
    const char* album;
    Indices patterns, faceZooms, repaired;
    Lists candidates;
  } cases[] = {
      {". . . .", {34}, {}, {34}, {{0, 1, 2}}},
      {". .|. .", {34}, {}, {30}, {{0, 1}}},
      {".|. . .", {33}, {}, {33}, {{0, 1, 2}}},
      {"..|..|.", {31, 33}, {}, {27, 29}, {{0, 1}, {2, 3}}},
      {"..|. ...", {35, 35}, {}, {32, 35}, {{0, 1, 2}, {3, 4, 5}}},
      {"... . ..", {35, 26, 35}, {}, {35, 30, 29}, {{0, 1, 2}, {3}, {4, 5}}},
      {"1.2 1 1", {27, 27, 27}, {0, 1, 2}, {25, 26, 25}, {{0, 2}, {3}, {4}}},
      // Only a block's first group can grant its face zoom.
      {". 1 .", {27}, {0}, {27}, {{0, 1}}},
  };
  for (const auto& c : cases) {
    Outcome result = allocate<Active3D>(kInOrder, c.album, c.patterns, 0, c.faceZooms);
    // The appended backgrounds are cut off so that only the blocks laid by hand are compared.
    result.patterns.resize(c.patterns.size());
    result.candidates.resize(c.patterns.size());
    EXPECT_EQ(result.patterns, c.repaired) << c.album;
    EXPECT_EQ(result.candidates, c.candidates) << c.album;
    // The request for a face zoom is cleared whether it was granted, as with 27 turning into 25 or
    // 26, or not.
    EXPECT_THAT(result.subjectPerUse, testing::Each(0));
  }
}

TEST(Active3DPhotos, ChangeNoPatternOnceAnyOverrideIsConfigured) {
  const RunningEngine engine("[DaxRecipeCreator]\nEffectPattern=\"none\"\n");
  // Without the override 31 would give way on two photos, as it does in the cases above, and the
  // face zoom would be cleared. Here both stay, and the backgrounds are still added.
  const Outcome result = allocate<Active3D>(kInOrder, "1.|..", {27, 31}, 0, {0});
  EXPECT_EQ(result.patterns, (Indices{27, 31, 38, 38}));
  EXPECT_EQ(result.subjectPerUse, (Indices{1, 0, 0, 0}));
}

TEST(Active3DPhotos, OfADigestDrawIntroAndEndTwiceAndSliceTheRest) {
  const Outcome result = allocate<Active3D>(kDigest, "1.......,.......", {36, 26, 26, 37}, 0, {1});
  EXPECT_EQ(result.patterns, (Indices{36, 26, 26, 37, 38, 38}));
  EXPECT_EQ(result.candidates,
            (Lists{range(0, 13), range(0, 7), range(8, 14), range(0, 13), {0}, {8}}));
  // Intro and end have 14 candidates each and are drawn twice, which makes four rounds of 14. Each
  // of the two 26 blocks adds one draw.
  EXPECT_EQ(result.draws, 4 * 14 + 2);
  EXPECT_EQ(result.lastIndex, 14);
}

TEST(IntroAndEndPhotos, ComeFromTheGroupsEventOrElseFromItsNeighbours) {
  // Photos 0 to 7, 8 and 9, and 10 to 17 form three events. The middle one can supply two photos
  // but not three, which forces the step to a neighbour: the intro reaches forward, the end back,
  // and People either way depending on the draw.
  const Tree tree("........|. .|........");
  const struct {
    void (*select)(const PhotoList&, const DaxImageGroup*, uint32_t, PhotoList&);
    uint32_t count;
    uint16_t draw;
    Indices expected;
  } cases[] = {
      {Active3D::selectIntroImages, 2, 0, {8, 9}},
      {Active3D::selectIntroImages, 3, 0, {9, 10, 11}},
      {Active3D::selectIntroImages, 3, 6, {9, 11, 15}},
      {Active3D::selectEndImages, 3, 6, {3, 7, 9}},
      {People::selectIntroEndImages, 2, 0, {8, 9}},
      {People::selectIntroEndImages, 3, 3, {6, 7, 8}},
      {People::selectIntroEndImages, 3, 6, {9, 10, 12}},
  };
  for (const auto& c : cases) {
    const FixedDraws draws(c.draw);
    // The list is shared by all three calls, so what the first two leave in it must not show in
    // the final result.
    PhotoList out;
    c.select(tree.photos, nullptr, c.count, out);
    c.select(tree.pick({0, 1}), tree.photos[9]->parent, c.count, out);
    c.select(tree.photos, tree.photos[9]->parent, c.count, out);
    EXPECT_EQ(indicesOf(out), c.expected) << &c - cases;
  }
}

TEST(PeoplePhotos, AreCandidatesOncePerFaceUpToThree) {
  // Photo 0 has five faces but is listed three times. Photos without faces are listed once, which
  // makes the third block 1, 2, 2, 3.
  const Outcome result = allocate<People>(kInOrder, "5 . 2. .", {42, 39, 42, 51, 40});
  EXPECT_EQ(result.candidates[0], (Indices{0, 0, 0}));
  EXPECT_EQ(Lists(result.candidates.begin() + 2, result.candidates.end()),
            (Lists{{1, 2, 2, 3}, {}, {4}}));
  EXPECT_EQ(result.chosen[2], (Indices{1, 2, 2}));
  EXPECT_EQ(result.subjectPerUse, (Indices{1, 0, 1, 1, 1}));
  EXPECT_EQ(result.lastImages, (Indices{0, -1, 2, -1, 4}));
  EXPECT_EQ(result.lastIndex, 4);
}

TEST(PeoplePhotos, OfADigestKeepToFacesWhenThereAreTwoForEachBlock) {
  // Three blocks need six photos with faces, and there are exactly six. Photos 0 and 8 drop out,
  // but 4 stays without a face because it shares a group with 1 to 3.
  const Outcome enough = allocate<People>(kDigest, ".,111.,111,.", {40, 40, 50});
  EXPECT_EQ(enough.candidates[0], range(1, 4));
  EXPECT_EQ(enough.candidates[1], range(5, 7));
  EXPECT_THAT(enough.candidates[2], testing::IsSupersetOf(range(0, 8)));
  EXPECT_EQ(enough.subjectPerUse, (Indices{1, 1, 0}));
  EXPECT_EQ(enough.lastIndex, 8);

  // With five such photos the limit is missed by one, and the plain groups are candidates again.
  const Outcome tooFew = allocate<People>(kDigest, ".,11..,111,.", {40, 40, 50});
  EXPECT_EQ(tooFew.candidates[0], range(0, 4));
  EXPECT_EQ(tooFew.candidates[1], range(5, 8));
}

TEST(GridPhotos, StepThroughAGroupBeatByBeat) {
  // Blocks of 65 take one photo each and move on within the group, and the 66 after three of them
  // continues with photo 3. The last block starts over at the first group, this time with all of
  // it.
  const Outcome result = allocate<Grid>(kInOrder, "..... .. ..", {65, 65, 65, 66, 67, 65, 65, 66});
  EXPECT_EQ(result.candidates, (Lists{{0}, {1}, {2}, {3}, {5, 6}, {7}, {8}, range(0, 4)}));
  EXPECT_EQ(result.lastImages, (Indices{0, 1, 2, 3, 5, 7, 8, 0}));
  EXPECT_EQ(result.lastIndex, 4);
}

TEST(GridPhotos, SurroundTheCentreWithItsEventOrElseItsNeighbours) {
  // The centre comes first. In the second album 3 is joined by 4 from its own event, then by 5
  // from the event behind and by 2 and 1 from the one before. Albums that are too small repeat
  // photos until there are five.
  const struct {
    const char* album;
    Indices expected;  // of the second block
  } cases[] = {
      {".|. ....|..", {1, 2, 3, 4, 5}},
      {"...|. .|.", {3, 4, 5, 2, 1}},
      {". .", {1, 0, 0, 0, 0}},
      {".", {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Outcome result = allocate<Grid>(kInOrder, c.album, {66, 72});
    EXPECT_EQ(result.chosen[1], c.expected) << c.album;
    EXPECT_EQ(result.lastImages[1], c.expected.front());
  }

  // Draw 1 puts the second photo of the later group, 3, in the centre, and the other four of the
  // album fill the places around it.
  const Outcome digest = allocate<Grid>(kDigest, "..,...", {65, 72}, 1);
  EXPECT_EQ(digest.chosen, (Lists{{1}, {3, 1, 2, 4, 0}}));
  EXPECT_EQ(digest.lastIndex, 4);
}

}  // namespace
}  // namespace tessaro::test

// From tree and timeline to effect blocks. Cuts read "type.variant:first beat+beats".
#include <gmock/gmock.h>

#include "ThemeFixtures.h"
#include "support/Capture.h"
#include "support/RunningEngine.h"

namespace tessaro::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using enum AreaKind;
using NodeType = DaxImageNode::NodeType;

// Prepares a theme and returns its blocks as text: "3.1:4+7" is type 3, variant 1, with seven
// beats from beat 4. One photo is enough, since preparing does not yet assign photos to blocks.
template <typename Theme>
std::string cuts(const Score& score, _jov_slideshow_type_t type = kJovSlideshowInOrder) {
  const Tree tree(".");
  Theme theme;
  EXPECT_EQ(theme.prepare(type, &tree.structure, &score.music), kStatusOk);
  return cutsOf(theme.effectBlocks);
}

// Reads one field from each beat through a member pointer. The common 64-bit type lets fields of
// different types be compared in the same way.
template <typename Field>
std::vector<int64_t> column(const std::vector<BeatBlock>& beats, Field BeatBlock::*field) {
  std::vector<int64_t> values;
  for (const BeatBlock& beat : beats) values.push_back(static_cast<int64_t>(beat.*field));
  return values;
}

TEST(PreparedPhotos, AreTheLeavesOfACompleteTreeOnly) {
  const Tree complete(".. .,.|.");
  Basic theme;
  EXPECT_EQ(theme.prepareImage(&complete.structure), kStatusOk);
  // Compares pointers, so the theme has to refer to the tree's own photos, in their order.
  EXPECT_EQ(theme.images, complete.photos);

  // Each entry breaks the tree in one way: no root, an empty root or group, a null child, a lost
  // parent link, or a node at the wrong level.
  void (*const damages[])(Tree&) = {
      [](Tree& t) { t.structure.SetRootNode(nullptr); },
      [](Tree& t) { t.structure.GetRootNode()->children.clear(); },
      [](Tree& t) { t.photos[2]->parent->children.clear(); },
      [](Tree& t) { t.photos[2]->parent->children.emplace_back(); },
      [](Tree& t) { t.photos[2]->parent->parent = nullptr; },
      [](Tree& t) {
        t.photos[2]->parent->AddChild(std::make_unique<DaxImageGroup>(NodeType::SimilarShots));
      },
      [](Tree& t) {
        t.photos[2]->parent->parent->AddChild(std::make_unique<DaxImageMeta>(*t.photos[0]));
      },
  };
  const Score score = Score().section(2, 4);
  for (const auto& damage : damages) {
    // Built anew per round, because the damage is permanent.
    Tree tree(".. .");
    damage(tree);
    EXPECT_EQ(theme.prepare(kJovSlideshowInOrder, &tree.structure, &score.music), kStatusFailed)
        << &damage - damages;
    // The theme still held the photos of the complete tree when the loop began; a failed
    // preparation must not leave them behind.
    EXPECT_THAT(theme.images, IsEmpty());
  }
}

// A beat ends where the next listed one starts, so the one at 2000 lasts until 3500. The chord
// change at 2500 falls into that gap and goes to the beat at 3500. The return of section 3 counts
// as its second occurrence and restarts the bars at 0.
TEST(PreparedBeats, BeginAtTheFirstDownbeatAndKnowTheirPlaceInTheSection) {
  Score score = Score().meter(2).skip(1).section(3).beats(3).section(300, 1);
  score.music.AddTimeLineInfo(DaxTimeLineInfo::chordChange(2500, 6));
  score.music.AddTimeLineInfo(DaxTimeLineInfo::addBeat(2500, 200, true));
  score.section(0, 1).section(3, 1).music.musicInfo.duration = 4321;

  Basic theme;
  ASSERT_EQ(theme.prepareMusic(&score.music), kStatusOk);
  const auto& beats = theme.beatBlocks;
  EXPECT_THAT(column(beats, &BeatBlock::start), ElementsAre(500, 1000, 1500, 2000, 3500, 4000));
  // The last beat has no successor and ends with the music, at 4321.
  EXPECT_THAT(column(beats, &BeatBlock::end), ElementsAre(1000, 1500, 2000, 3500, 4000, 4321));
  EXPECT_THAT(column(beats, &BeatBlock::barInSection), ElementsAre(0, 0, 1, 1, 0, 0));
  EXPECT_THAT(column(beats, &BeatBlock::occurrence), ElementsAre(1, 1, 1, 1, 2, 2));
  EXPECT_THAT(column(beats, &BeatBlock::chord), ElementsAre(0, 0, 0, 0, 6, 0));
}

// Sixteen beats from beat 4 fill bars 1 to 4 and are kept, while fourteen beats from beat 3 touch
// five bars and are dropped. Areas that are empty, start before the music, run past its last beat
// 19 or begin between two beats are dropped as well.
TEST(PreparedAreas, BeginOnABeatAndCoverAtMostFourBars) {
  Score score = Score().area(Motion, 0, 1, 1).section(2, 5);  // before any section
  score.area(Motion, 3, 2, 2).area(Motion, 4, 16, 3).area(Motion, 3, 14, 4);
  score.area(Motion, 19, 2, 5).area(Motion, 20, 1, 6).area(Motion, 0, 0, 7).area(Motion, -1, 4, 8);
  score.music.AddTimeLineInfo(DaxTimeLineInfo::area(250, Motion, 1, 9));

  Basic theme;
  ASSERT_EQ(theme.prepareMusic(&score.music), kStatusOk);
  EXPECT_THAT(theme.indiviAreas, ElementsAre(FieldsAre(1500, 2500, Motion, 2, 2, 3, 4),
                                             FieldsAre(2000, 10000, Motion, 16, 3, 4, 19)));
}

// A seed is set only if its beats all exist and still have the expected type. Beats 0 to 1 fail
// because beat 1 is taken, and beat 0 then stays free too; 5 to 8 runs past the last beat, 7, and
// 7 to 6 is reversed. The Partial seed on beats 3 and 4 yields no block.
TEST(EffectSeeds, TakeAWholeSpanOrNothing) {
  using Type = EffectType;
  const Score score = Score().section(2, 2);
  Basic theme;
  theme.prepareMusic(&score.music);
  theme.setEffectSeed(1, 2, Type::Unseeded, Type::Regular, 5);
  theme.setEffectSeed(3, 4, Type::Unseeded, Type::Partial, 0);
  theme.setEffectSeed(0, 1, Type::Unseeded, Type::Intro, 0);
  theme.setEffectSeed(5, 8, Type::Unseeded, Type::Intro, 0);
  theme.setEffectSeed(7, 6, Type::Unseeded, Type::Intro, 0);
  theme.setEffectSeed(6, 7, Type::Unseeded, Type::End, 0);
  theme.createEffectBlock();
  EXPECT_EQ(cutsOf(theme.effectBlocks), "3.5:1+2 2.0:6+2");
}

// Three beats after the second bar lengthen it to 4 + 3 = 7. Without a full bar before them lone
// beats are dropped, which can leave no block at all.
TEST(Cuts, BasicTakesEachBarAndFoldsLoneBeatsIntoTheBarBefore) {
  EXPECT_EQ(cuts<Basic>(Score().section(2, 2).beats(3)), "3.0:0+4 3.1:4+7");
  EXPECT_EQ(cuts<Basic>(Score().beats(2).section(2).beats(6)), "3.1:4+4");
  EXPECT_EQ(cuts<Basic>(Score().section(2, 1).meter(1).beats(1).meter(3).beats(3)),
            "3.0:0+5 3.2:5+3");
  EXPECT_EQ(cuts<Basic>(Score().section(2).beats(3)), "");
}

// The bar at beat 12 stays single because the next one has three beats. The variant is the bar's
// number in its section and starts again after eight bars.
TEST(Cuts, FadePairsBarsWithinASectionAndAMeter) {
  EXPECT_EQ(cuts<Fade>(Score().section(2, 1).section(2, 3).meter(3).beats(3)),
            "3.0:0+4 3.0:4+8 3.2:12+4 3.2:16+3");
  EXPECT_EQ(cuts<Fade>(Score().section(8, 10)), "3.0:0+8 3.2:8+8 3.4:16+8 3.6:24+8 3.0:32+8");
}

// The fifth bar of the first section starts at beat 16, and the new section only one bar later.
// That start is too close, so the block runs on to beat 28 and takes in two bars of the next
// section.
TEST(Cuts, KenBurnsKeepsTwoBarsBetweenStarts) {
  EXPECT_EQ(cuts<KenBurns>(Score().section(2, 5).section(3, 8)),
            "3.0:0+8 3.2:8+8 3.4:16+12 3.2:28+8 3.4:36+8 3.6:44+8");
  EXPECT_EQ(cuts<KenBurns>(Score().section(2, 2).beats(2)), "3.0:0+8");
  EXPECT_EQ(cuts<KenBurns>(Score().section(2, 3).beats(2)), "3.0:0+8 3.2:8+6");
}

// The first two bars become the intro and the last two the end. Between them section 7 gives type
// 5, section 8 type 6 and the others type 3.
TEST(Cuts, Active3DFollowsTheKindOfSectionBetweenIntroAndEnd) {
  EXPECT_EQ(cuts<Active3D>(Score().section(1, 4).section(7, 8).section(8, 8).section(9, 3)),
            "1.0:0+8 3.2:8+8 5.0:16+8 5.2:24+12 5.5:36+8 5.7:44+4 "
            "6.0:48+8 6.2:56+8 6.4:64+12 6.7:76+4 3.0:80+4 2.0:84+8");
}

// With three bars the intro takes two, and the one left becomes a regular block, as an end of two
// bars would overlap the intro.
TEST(Cuts, AnIntroNeedsASecondBarAndAnEndRoomOfItsOwn) {
  EXPECT_EQ(cuts<Active3D>(Score().section(1, 1)), "2.0:0+4");
  EXPECT_EQ(cuts<Active3D>(Score().section(1, 3)), "1.0:0+8 3.2:8+4");
  EXPECT_EQ(cuts<Active3D>(Score().section(1, 2).skip(4).beats(1)), "1.0:0+8 2.0:8+1");
}

// The three beats of section 2 join the block before them, which grows from 8 to 11 beats. At the
// start of the music there is no such block, so they are lost and the first cut begins at beat 3.
TEST(Cuts, ABlockShorterThanABarJoinsTheOneBeforeOrIsDropped) {
  EXPECT_EQ(cuts<Active3D>(Score().section(1, 4).section(2).beats(3).section(9).beats(13)),
            "1.0:0+8 3.2:8+11 3.0:19+5 2.0:24+8");
  EXPECT_EQ(cuts<People>(Score().section(2).beats(3).section(9).beats(13)), "3.0:3+5 2.0:8+8");
}

// The two bars before the chorus at beat 20 become the lead-in, type 16. The second chorus is
// taken up by the end block and gets none.
TEST(Cuts, PeopleLeadsIntoEachChorusAndHasAnIntroInADigestOnly) {
  const std::string rest =
      " 3.2:8+4 16.0:12+8 6.0:20+8 6.2:28+4 6.3:32+4 6.4:36+8 6.6:44+8 2.0:52+8";
  const Score score = Score().section(1, 5).section(8, 8).section(8, 2);
  EXPECT_EQ(cuts<People>(score), "3.0:0+8" + rest);
  EXPECT_EQ(cuts<People>(score, kJovSlideshowDigest), "1.0:0+8" + rest);
  EXPECT_EQ(cuts<People>(Score().section(2, 4).section(8, 1)), "5.0:0+8 5.2:8+4 2.0:12+8");
}

// The five bars of section 2 before the chorus split into one bar and a block of four. Where the
// music ends with a chorus, the last four of eight bars become two pairs, while three remaining
// bars stay together.
TEST(Cuts, GridMakesFourBarBlocksOfChorusesAndOfTheEndsOfRegularSections) {
  EXPECT_EQ(
      cuts<Grid>(Score().section(1, 4).section(2, 5).section(8, 8).section(31, 2).section(2, 4)),
      "4.0:0+8 4.2:8+8 3.0:16+4 16.0:20+16 6.0:36+16 6.4:52+16 10.0:68+8 3.0:76+8 3.2:84+8");
  EXPECT_EQ(cuts<Grid>(Score().section(8, 8)), "6.0:0+16 6.4:16+8 6.4:24+8");
  EXPECT_EQ(cuts<Grid>(Score().section(8, 7)), "6.0:0+16 6.4:16+12");
}

// The first section has two Nonscale areas, and a draw of 1 picks the later, beats 5 to 7, for
// blocks of one beat each. The Dominant area is not a candidate and costs no draw. The second draw
// is for the area at beat 24.
TEST(Cuts, GridGivesEachBeatOfOneDrawnChordPerSectionABlock) {
  Score score = Score().section(1, 2).section(1, 2).section(1, 2).beats(2);
  score.area(Nonscale, 5, 3, 1).area(Nonscale, 0, 2, 2).area(Dominant, 8, 2, 1);
  score.area(Nonscale, 24, 2, 3);  // in the partial bar, where it is drawn and refused
  const FixedDraws draws(1);
  EXPECT_EQ(cuts<Grid>(score), "4.0:0+5 11.1:5+1 11.1:6+1 11.1:7+1 4.0:8+8 4.0:16+10");
  EXPECT_EQ(draws.count(), 2);
}

// The two sections of one bar share a block with the first two bars of the section that follows.
TEST(Cuts, SimpleJoinsShortSectionsAndDropsLoneBeats) {
  EXPECT_EQ(
      cuts<Simple>(Score().section(1, 4).section(2, 1).section(3, 1).section(2, 8).section(8, 10)),
      "1.0:0+16 3.0:16+16 3.2:32+8 3.4:40+8 3.6:48+4 3.7:52+4 "
      "6.0:56+8 6.2:64+4 6.3:68+4 6.4:72+16 2.0:88+8");

  // Beat 16, alone between the intro and the area at 17, ends up in no block. The resolution at
  // beat 20 loses to the motion that still covers that beat, and the motion at 30 would run into
  // the end block.
  Score score = Score().section(1, 10);
  score.area(Motion, 17, 4, 2).area(Resolution, 20, 2, 1).area(Resolution, 24, 3, 5);
  score.area(Motion, 28, 2, 0).area(Motion, 30, 4, 1);
  EXPECT_EQ(cuts<Simple>(score), "1.0:0+16 14.2:17+4 4.4:21+3 13.5:24+3 4.6:27+5 2.0:32+8");
}

// Over the same eight bars of section 2, LightBox cuts 2, 1, 1, 2, 1, 1 bars, while Neon cuts six
// single bars and a pair.
TEST(Cuts, LightBoxAndNeonHaveTheirOwnCycles) {
  const Score score = Score().section(1, 2).section(2, 8).section(8, 8).section(31, 2);
  EXPECT_EQ(cuts<LightBox>(score),
            "1.0:0+8 3.0:8+8 3.2:16+4 3.3:20+4 3.4:24+8 3.6:32+4 3.7:36+4 "
            "6.0:40+8 6.2:48+4 6.3:52+4 6.4:56+16 2.0:72+8");
  EXPECT_EQ(cuts<Neon>(score),
            "1.0:0+8 3.0:8+4 3.1:12+4 3.2:16+4 3.3:20+4 3.4:24+4 3.5:28+4 3.6:32+8 "
            "6.0:40+4 6.1:44+4 6.2:48+4 6.3:52+4 6.4:56+8 6.6:64+4 6.7:68+4 2.0:72+8");
}

// In the first pair both themes stop the motion at beat 12 and continue with a plain bar. In the
// second, LightBox keeps the motion for all eight beats, while Neon gives the last four to the
// resolution as 13.3. The three Nonscale beats at 28 are filled up to a whole bar.
TEST(Cuts, AResolutionCancelsItsMotionOrInNeonTakesItOver) {
  Score score = Score().section(1, 10).area(Nonscale, 28, 3, 7);
  score.area(Motion, 8, 8, 1).area(Resolution, 12, 4, 4);
  score.area(Motion, 16, 8, 2).area(Resolution, 20, 4, 3);
  EXPECT_EQ(cuts<LightBox>(score),
            "1.0:0+8 14.1:8+4 4.2:12+4 14.2:16+8 4.6:24+4 11.7:28+4 2.0:32+8");
  EXPECT_EQ(cuts<Neon>(score),
            "1.0:0+8 14.1:8+4 4.2:12+4 14.2:16+4 13.3:20+4 4.6:24+4 11.7:28+4 2.0:32+8");
}

TEST(PreparationDumps, ShowTreeBeatsAndMarks) {
  const RunningEngine engine("[Log]\nLevel.RecipeCreator=\"PRINT\"\n");
  const Tree tree(".. .");
  const Score score = Score().meter(2).beats(1).section(2).beats(3).area(Motion, 2, 2, 3);
  Basic theme;
  ASSERT_EQ(theme.prepare(kJovSlideshowInOrder, &tree.structure, &score.music), kStatusOk);

  // Starts after the preparation, so that only the three dumps are captured.
  Capture printed(stdout);
  theme.printPrepareImage();
  theme.printPrepareMusic();
  theme.printPrepareEffect();
  const std::string rule = "# " + std::string(69, '-') + '\n';
  // In the raw string line breaks and indentation are part of the expected text, so it must not be
  // reformatted.
  EXPECT_EQ(printed.take(), R"(# ----- image structure -----
|--- 0
  |--- 0
    |--- 0
      |--- 0
        |--- 0
        |--- 1
      |--- 1
        |--- 2
# ----- beat block -----
[00] pos=[500,1000], bar=0, beat=2, chord=0, melody=2, 1, 0, kime=0
[01] pos=[1000,1500], bar=1, beat=1, chord=0, melody=2, 1, 1, kime=0
[02] pos=[1500,2000], bar=1, beat=2, chord=0, melody=2, 1, 1, kime=0
# ----- indivi area -----
[00] pos=[1000,2000] type=5, param=3, beat=2
# ----- add beat -----
)" + rule + "  -- M1__\n" + rule);
}

}  // namespace
}  // namespace tessaro::test

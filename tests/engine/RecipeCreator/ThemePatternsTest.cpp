// Which pattern each theme gives a block, and with which times. Patterns go by their row numbers.
#include <gmock/gmock.h>

#include <array>

#include "ThemeFixtures.h"

namespace tessaro::test {
namespace {

using enum EffectType;

// One row of a choice table: a lone block and the patterns it may get. The draw picks by
// remainder, so with {26, 30} draws 0, 1 and 2 give 26, 30 and 26.
struct Choice {
  EffectType type;
  int32_t variant;
  int32_t beats;
  Indices byDraw;  // a single pattern takes no draw; none means that the theme refuses the block
};

template <typename Theme>
void expectChoices(const std::vector<Choice>& choices) {
  // A theme without blocks has nothing to allocate and must say so.
  EXPECT_EQ(Theme().allocateEffect(), kStatusFailed);
  for (const Choice& c : choices) {
    SCOPED_TRACE(&c - choices.data());
    // The bound is inclusive so that one draw past the list shows the wrap to its first entry. An
    // empty list still gets one round, which expects the failure and leaves the loop.
    for (uint16_t draw = 0; draw <= c.byDraw.size(); ++draw) {
      Theme theme;
      theme.lay({{c.type, c.variant, c.beats}});
      const FixedDraws draws(draw);
      ASSERT_EQ(theme.allocateEffect(), c.byDraw.empty() ? kStatusFailed : kStatusOk);
      if (c.byDraw.empty()) break;
      EXPECT_EQ(theme.patterns(), Indices{c.byDraw[draw % c.byDraw.size()]});
      // Counting reseeds the generator, so it has to come after the allocation. Listing a pattern
      // twice therefore differs from listing it once: the result is the same, but a draw is
      // expected.
      EXPECT_EQ(draws.count(), c.byDraw.size() > 1 ? 1 : 0);
    }
  }
}

// Lays several blocks in a row, for rules that depend on the neighbours. Each draw returns the
// same number, so a change of pattern between equal blocks comes from the theme and not from
// chance.
template <typename Theme>
Indices patternsOf(const std::vector<typename Theme::Block>& blocks, uint16_t draw) {
  Theme theme;
  theme.lay(blocks);
  const FixedDraws draws(draw);
  EXPECT_EQ(theme.allocateEffect(), kStatusOk);
  return theme.patterns();
}

// Per block: show, start, end and hide, then the key times.
using Times = std::vector<std::vector<double>>;

// Sets the patterns by hand instead of allocating them, so the timing expectations do not depend
// on the choice tables. Rows differ in length because the key times follow the four fixed ones.
template <typename Theme>
Times timesOf(const Indices& patterns, int32_t beatsEach = 8, int32_t beatMs = kBeatMs) {
  Theme theme;
  theme.layPatterns(patterns, beatsEach, beatMs);
  EXPECT_EQ(theme.adjustEffectTiming(), kStatusOk);
  Times times;
  for (const EffectBlock& block : theme.effectBlocks) {
    const std::array four{block.showTime, block.startTime, block.endTime, block.hideTime};
    auto& row = times.emplace_back(four.begin(), four.end());
    row.insert(row.end(), block.keyTimes.begin(), block.keyTimes.end());
  }
  return times;
}

TEST(PatternChoice, OfTheOnePhotoThemes) {
  expectChoices<Basic>({{Regular, 3, 4, {0}}});
  expectChoices<Fade>({{Regular, 2, 8, {1}}});
  expectChoices<KenBurns>(
      {{Regular, 0, 8, {74}}, {Regular, 2, 8, {75}}, {Regular, 4, 8, {74}}, {Regular, 6, 8, {75}}});
}

// Rows that differ only in length pin where the choice changes: Verse 2 goes from {28, 30} at 11
// beats to {33, 34} at 12, and Chorus 4 from 34 to 35 at the same step.
TEST(PatternChoice, OfActive3D) {
  expectChoices<Active3D>({
      {Intro, 0, 7, {36}},
      {End, 0, 5, {37}},
      {Regular, 0, 7, {26, 30}},
      {Regular, 0, 8, {27, 29}},
      {Regular, 2, 8, {28, 30}},
      {Regular, 4, 8, {31, 29}},
      {Regular, 6, 8, {28, 30}},
      {Verse, 7, 4, {26, 30}},
      {Verse, 0, 8, {27, 29}},
      {Verse, 2, 11, {28, 30}},
      {Verse, 2, 12, {33, 34}},
      {Verse, 5, 8, {31, 28}},
      {Chorus, 7, 7, {26, 30}},
      {Chorus, 0, 8, {27, 29}},
      {Chorus, 2, 8, {31, 28}},
      {Chorus, 4, 11, {34}},
      {Chorus, 4, 12, {35}},
      {LeadIn, 0, 8, {}},
  });

  Active3D theme;
  // The first three blocks should ask for a face zoom and the last three should not. Verse 7
  // stands on both sides, with 8 beats and with 4, so the length matters as well as the variant.
  theme.lay(
      {{Verse, 5, 8}, {Verse, 7, 8}, {Chorus, 0, 8}, {Verse, 7, 4}, {Verse, 0, 8}, {Chorus, 7, 8}});
  theme.allocateEffect();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(theme.effectBlocks[i].subjectPerUse, i < 3) << i;
}

// Chorus 4 lists 42 twice because it takes a draw although both outcomes end as 42, while Regular
// 4 reaches 42 without one.
TEST(PatternChoice, OfPeople) {
  // On its own the first half of the two-block effect, 47, turns into 42.
  expectChoices<People>({
      {Intro, 0, 8, {39}},
      {End, 0, 8, {50}},
      {LeadIn, 0, 8, {39, 50}},
      {Regular, 4, 7, {40, 41}},
      {Regular, 0, 8, {42, 43}},
      {Regular, 2, 8, {42, 43}},
      {Regular, 4, 8, {42}},
      {Regular, 6, 8, {41, 44}},
      {Verse, 0, 7, {40, 41}},
      {Verse, 0, 8, {42, 43}},
      {Verse, 2, 8, {40, 41}},
      {Verse, 4, 8, {43, 42}},
      {Verse, 6, 8, {40, 41}},
      {Chorus, 3, 4, {40, 41}},
      {Chorus, 0, 8, {42, 43}},
      {Chorus, 4, 8, {42, 42}},
      {Chorus, 6, 8, {41, 44}},
      {Prelude, 0, 8, {}},
  });
}

// The pair 47 and 48 needs a fitting second block: Verse 4 pairs with Verse 6, but before Verse 2
// it falls back to 42. An Intro also passes its 39 on to the Regular 2 behind it, which alone
// would get 42 or 43.
TEST(PatternChoice, PeopleLooksAtThePredecessorAndPairsItsTwoBlockEffect) {
  const struct {
    std::vector<People::Block> blocks;
    Indices patterns;
  } cases[] = {
      {{{Intro, 0, 8}, {Regular, 2, 8}}, {39, 39}},
      {{{Regular, 4, 8}, {Regular, 6, 8}}, {47, 48}},
      {{{Verse, 4, 8}, {Verse, 6, 8}}, {47, 48}},
      {{{Chorus, 4, 8}, {Chorus, 2, 8}}, {47, 48}},
      {{{Verse, 4, 8}, {Verse, 2, 8}}, {42, 41}},
      {{{Regular, 4, 8}, {Regular, 4, 8}}, {42, 42}},
      {{{Regular, 4, 8}, {Regular, 6, 8}, {Regular, 2, 8}}, {47, 47, 48}},
  };
  // Draw 1 takes the second entry of a two-way choice. For Verse 4, listed above as {43, 42}, that
  // is the entry which can become the pair.
  for (const auto& c : cases) EXPECT_EQ(patternsOf<People>(c.blocks, 1), c.patterns);
}

// Chorus is tried at 16 and 17 beats and LeadIn at 16 and 15, so a length rule that is too loose
// on either side shows up.
TEST(PatternChoice, OfGrid) {
  expectChoices<Grid>({
      {Regular, 0, 16, {66, 67}},
      {Prelude, 0, 8, {66}},
      {Postlude, 0, 8, {66}},
      {Chorus, 0, 16, {70, 71, 72, 73}},
      {Chorus, 0, 17, {66, 67}},
      {ChordMark, 1, 1, {65}},
      {LeadIn, 0, 16, {68, 69}},
      {LeadIn, 0, 15, {66, 67}},
      {Intro, 0, 8, {}},
  });
}

TEST(PatternChoice, GridNeverZoomsOutTwiceOrAfterAOneBeatBlock) {
  const Grid::Block zoom{Regular, 0, 8};
  const Grid::Block chorus{Chorus, 0, 16};
  // Draw 1 alone would give 67, 67, 67, 69, 71, 71. An odd pattern right after another odd one
  // drops to the number below it, so the second block becomes 66, the LeadIn 68 and the last
  // chorus 70.
  EXPECT_EQ(patternsOf<Grid>({zoom, zoom, zoom, {LeadIn, 0, 16}, chorus, chorus}, 1),
            (Indices{67, 66, 67, 68, 71, 70}));
  // Draw 3 means 73 for a chorus and 67 for the zoom block. The one-beat 65 turns the first chorus
  // into 72, the second keeps 73, and the block after that has to settle for 66.
  EXPECT_EQ(patternsOf<Grid>({{ChordMark, 0, 1}, chorus, chorus, zoom}, 3),
            (Indices{65, 72, 73, 66}));
}

TEST(PatternChoice, OfSimple) {
  expectChoices<Simple>({
      {Intro, 0, 16, {13}},
      {End, 0, 8, {14}},
      {Regular, 0, 12, {3, 4, 5}},
      {Regular, 0, 13, {11}},
      {Prelude, 0, 8, {2}},
      {Postlude, 0, 8, {2}},
      {Chorus, 0, 8, {2, 6, 7, 8, 9}},
      {Resolution, 1, 4, {3, 4, 5}},
      {Resolution, 2, 4, {6}},
      {Resolution, 3, 4, {6}},
      {Resolution, 4, 4, {2}},
      {Resolution, 5, 12, {2}},
      {Resolution, 5, 13, {11}},
      {Resolution, 6, 4, {}},
      {Motion, 1, 4, {6, 8}},
      {Motion, 2, 4, {8}},
      {Motion, 4, 4, {8}},
      {Motion, 5, 4, {9}},
      {Motion, 6, 4, {}},
      {Verse, 0, 8, {}},
  });
  // A lone Prelude gets 2 without a draw, yet the second of two in a row is expected to get 6.
  EXPECT_EQ(patternsOf<Simple>({{Prelude, 0, 8}, {Prelude, 0, 8}, {End, 0, 8}}, 0),
            (Indices{2, 6, 14}));
  EXPECT_EQ(patternsOf<Simple>({{Regular, 0, 16}, {End, 0, 8}}, 0), (Indices{11, 14}));
}

TEST(PatternChoice, OfLightBox) {
  expectChoices<LightBox>({
      {Intro, 0, 8, {15}},
      {End, 0, 8, {16}},
      {Regular, 0, 3, {23}},
      {Regular, 0, 7, {17, 24}},
      {Regular, 0, 16, {18, 19}},
      {Prelude, 0, 3, {23}},
      {Postlude, 0, 4, {17}},
      {ChordMark, 0, 8, {17}},
      {Chorus, 0, 3, {23}},
      {Chorus, 0, 4, {17, 24}},
      {Chorus, 0, 8, {18, 19}},
      {Chorus, 0, 9, {20, 22}},
      {Chorus, 0, 16, {21}},
      {Motion, 1, 3, {23}},
      {Motion, 1, 7, {24}},
      {Motion, 1, 8, {18, 19}},
      {Motion, 1, 16, {20, 22}},
      {Resolution, 1, 4, {}},
  });

  const LightBox::Block twoBars{Regular, 0, 8};
  const LightBox::Block threeBars{Chorus, 0, 12};
  // Draw 0 would pick the first entry each time, so 19 and 22 appear only because the block before
  // has just used 18 or 20. The final Motion block keeps 18 even though it follows an 18.
  EXPECT_EQ(
      patternsOf<LightBox>({twoBars, twoBars, threeBars, threeBars, twoBars, {Motion, 1, 8}}, 0),
      (Indices{18, 19, 20, 22, 18, 18}));
}

// Length weighs as much as type and variant here: Motion 1 gives 62 at 3 beats, 63 at 6, and 56 or
// 61 at 8.
TEST(PatternChoice, OfNeon) {
  expectChoices<Neon>({
      {Intro, 0, 8, {51}},         {End, 0, 8, {52}},         {Regular, 0, 3, {57, 60}},
      {Regular, 4, 4, {54, 60}},   {Regular, 5, 4, {57, 55}}, {Regular, 2, 4, {63, 56}},
      {Regular, 3, 4, {63, 64}},   {Regular, 6, 5, {63}},     {Prelude, 0, 3, {57}},
      {Postlude, 0, 4, {61, 62}},  {Chorus, 0, 3, {57, 60}},  {Chorus, 0, 4, {61, 62}},
      {Chorus, 1, 4, {54, 57}},    {Chorus, 6, 4, {53, 56}},  {Chorus, 7, 4, {55, 64}},
      {Chorus, 4, 6, {63, 64}},    {Chorus, 4, 8, {58}},      {ChordMark, 0, 3, {53}},
      {ChordMark, 0, 4, {54, 55}}, {Resolution, 1, 3, {57}},  {Resolution, 1, 4, {55, 60}},
      {Resolution, 1, 5, {60}},    {Motion, 1, 3, {62}},      {Motion, 1, 6, {63}},
      {Motion, 1, 8, {56, 61}},    {Verse, 0, 4, {}},
  });
}

// Both ends of each range are inclusive and expect 0. That does not always mark a foreign pattern:
// Neon deals 53 in the table above, and it still counts no photos.
TEST(PhotoCounts, LeaveOutIntrosEndsAndOtherThemes) {
  const auto counts = [](uint32_t (*count)(Pattern), int first, int last) {
    Indices values;
    for (int id = first; id <= last; ++id) values.push_back(static_cast<int>(count(Pattern{id})));
    return values;
  };
  EXPECT_EQ(counts(Simple::getNumUsedImages, 1, 12), (Indices{0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4, 0}));
  EXPECT_EQ(counts(LightBox::getNumUsedImages, 16, 25), (Indices{0, 3, 4, 4, 8, 5, 6, 3, 3, 0}));
  EXPECT_EQ(counts(Neon::getNumUsedImages, 53, 65),
            (Indices{0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 0}));
}

TEST(Timing, OfTheOnePhotoThemes) {
  // Blocks of 4 beats last 2000 ms. Each one shows 300 ms early and starts to leave 300 ms before
  // its end, so the hide time of one block is the start of the next.
  EXPECT_EQ(timesOf<Basic>({0, 0}, 4), (Times{{-300, 0, 1700, 2000}, {1700, 2000, 3700, 4000}}));
  // The fade is one beat long, 400 ms before the boundary and 100 ms after it, and the neighbours
  // overlap from 3600 to 4100.
  EXPECT_EQ(timesOf<Fade>({1, 1}), (Times{{-400, 100, 3600, 4100}, {3600, 4100, 7600, 8100}}));
  // With beats of 461 ms the block lasts 3688. The 368 ms before a boundary and the 93 after it
  // add up to one beat, which gives 3688 - 368 = 3320 and 3688 + 93 = 3781.
  EXPECT_EQ(timesOf<KenBurns>({74}, 8, 461), (Times{{-368, 93, 3320, 3781}}));
}

TEST(Timing, OfActive3D) {
  EXPECT_EQ(timesOf<Active3D>({36, 27, 38, 37}), (Times{{-500, 0, 4000, 4000, 2000},
                                                        {3500, 4000, 7500, 8000},
                                                        {8000, 9000, 12000, 13000},
                                                        {12000, 12000, 15500, 16000}}));
}

TEST(Timing, OfPeople) {
  // The second of three blocks, from 4008 to 8016. Beats of 501 ms show where fractions are cut.
  const struct {
    int pattern;
    std::vector<double> times;
  } cases[] = {
      {39, {3507, 3507, 7891, 7891, 5511, 7014}},
      {50, {3507, 3507, 7891, 7891, 5511, 7014}},
      {40, {3507, 3507, 8016, 8016, 4133, 7014}},
      {41, {3507, 3507, 8016, 8016, 4133, 7014}},
      {42, {3758, 3758, 7766, 7766, 5094, 6764}},
      {43, {3507, 3507, 7766, 7766, 4509, 6514}},
      {44, {3507, 3507, 7891, 7891, 4509, 6889}},
      {45, {3507, 3507, 7515, 7515, 4258, 6764}},
      {46, {3507, 3507, 7515, 7515, 4258, 6764}},
      {47, {4008, 4008, 8016, 8016, 4241, 5243, 6078}},
      {48, {4008, 4008, 8016, 8016, 4208, 5210, 6078}},
      {49, {3758, 3758, 7515, 7515, 5410, 6412, 7414, 7515}},
      {1, {4008, 4008, 8016, 8016}},
  };
  for (const auto& c : cases) {
    // The middle block is read because the first and last are held within the music. Half a beat
    // is 250.5 ms, cut to 250, so 42 shows at 4008 - 250 = 3758; a quarter is cut to 125, so 39
    // hides at 8016 - 125 = 7891. Pattern 1 keeps the plain block bounds and has no key times.
    EXPECT_EQ(timesOf<People>({40, c.pattern, 40}, 8, 501)[1], c.times) << c.pattern;
  }
}

TEST(Timing, PeopleKeepsItsFirstAndLastBlockWithinTheMusic) {
  // The first block would show at -250 and is held at 0. The last runs to 8000, where the same
  // pattern in the middle stops a quarter beat before its end.
  EXPECT_EQ(timesOf<People>({42, 50}),
            (Times{{0, 0, 3750, 3750, 1333, 2750}, {3500, 3500, 8000, 8000, 5500, 8000}}));
  // The first key time counts from the show time, so it moves along when that is held at 0: four
  // beats later is 2000. The second counts back from the block's end, 4000 - 1000 = 3000.
  EXPECT_EQ(timesOf<People>({39}), (Times{{0, 0, 3875, 3875, 2000, 3000}}));
  EXPECT_EQ(timesOf<People>({45}), (Times{{0, 0, 3500, 3500, 750, 2750}}));
  // A beat less than the row above moves the first key time from 750 to 0.
  EXPECT_EQ(timesOf<People>({45}, 7), (Times{{0, 0, 3000, 3000, 0, 2250}}));
}

TEST(Timing, OfGrid) {
  // Each block lasts 8000 ms. In the first four rows the last key time is the moment the next
  // block shows, so a block's times depend on its successor: 66 hides at 8100 before a 67, while
  // 67 hides at 16020 before a 65. Pattern 1 keeps its plain bounds, and the last block stops with
  // the music at 56000.
  EXPECT_EQ(timesOf<Grid>({66, 67, 65, 68, 66, 1, 66}, 16),
            (Times{{-400, -400, 8100, 8100, 100, 7600},
                   {7600, 7600, 16020, 16020, 8100, 15920},
                   {15920, 15920, 24020, 24020, 16020, 23920},
                   {23920, 23920, 32000, 32000, 24020, 28000},
                   {28000, 28000, 40100, 40100, 28000, 39600},
                   {40000, 40000, 48000, 48000},
                   {47600, 47600, 56000, 56000, 48100, 55500}}));
}

TEST(Timing, OfSimple) {
  // The last key time of 13 and 2 falls 750 ms before the block's end, at 7250 and 15250. The
  // closing 14 reaches its end time one bar in, at 26000, but hides only at 32000.
  EXPECT_EQ(timesOf<Simple>({13, 2, 12, 14}, 16), (Times{{1667, 2667, 8000, 8500, 3667, 7250},
                                                         {6666, 8000, 16000, 16500, 15250},
                                                         {15000, 16000, 24000, 24500},
                                                         {23000, 24000, 26000, 32000}}));
  // Within one bar, the intro measures from its first beat's end and the end stops at its last
  // beat.
  EXPECT_EQ(timesOf<Simple>({13, 14}, 4),
            (Times{{-3000, -2000, 2000, 2500, -2000, 1250}, {1000, 2000, 3500, 4000}}));
}

TEST(Timing, OfLightBoxAndNeon) {
  // Key times come in pairs. In 20 and 22 the pairs open 500, 2000 and 3500 ms into the block and
  // last 1000 ms in 20 but 800 in 22, as they do in 18 and 19. Pattern 21 has none.
  EXPECT_EQ(timesOf<LightBox>({18, 19, 20, 22, 21}),
            (Times{{-500, 0, 4000, 4500, 1500, 2500},
                   {3500, 4000, 8000, 8500, 5350, 6150},
                   {7500, 8000, 12000, 12500, 8500, 9500, 10000, 11000, 11500, 12500},
                   {11500, 12000, 16000, 16500, 12500, 13300, 14000, 14800, 15500, 16300},
                   {15500, 16000, 20000, 20500}}));
  EXPECT_EQ(timesOf<Neon>({51, 54}), (Times{{0, 0, 4000, 4000}, {4000, 4000, 8000, 8000}}));
}

}  // namespace
}  // namespace tessaro::test

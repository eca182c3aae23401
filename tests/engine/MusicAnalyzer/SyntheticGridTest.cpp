/*
 * Checks the evenly spaced timeline that AnalyzeDummy makes from a duration and a tempo alone, and
 * the tempo that gridTempo gives for a theme. The duration cases go through gridOver, which uses a
 * fresh analyzer and structure per call, so no entries carry over from one case to the next. The
 * cases for null music and for refusals call AnalyzeDummy themselves, because gridOver fixes the
 * music argument and expects success.
 */
#include <gmock/gmock.h>

#include "Timelines.h"
#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

using testing::ElementsAre;
using Entry = DaxTimeLineInfo;

DaxMusicStructure gridOver(int64_t duration, float bpm) {
  _jov_music_info_t music{};
  music.nDuration = duration;
  DaxMusicStructure structure;
  EXPECT_EQ(DaxMusicAnalyzer().AnalyzeDummy(&music, bpm, &structure), kStatusOk);
  return structure;
}

TEST(SyntheticGrid, CoversFiveMinutesWithoutMusic) {
  DaxMusicStructure structure;
  ASSERT_EQ(DaxMusicAnalyzer().AnalyzeDummy(nullptr, 80, &structure), kStatusOk);
  EXPECT_EQ(structure.musicInfo.duration, 300000);
  EXPECT_EQ(entriesOf(structure, TimeLineType::Beat).size(), 400u);
  // At 80 bpm a beat lasts 60000 / 80 = 750 ms, so 300000 ms hold 400 beats. The last one starts
  // at 399 * 750 = 299250 and is beat 4 of bar 100.
  EXPECT_EQ(structure.timeline.back(), Entry::beat(299250, 100, 4, true));
  EXPECT_THAT(sectionCodesOf(structure), ElementsAre(1, 2, 3, 8, 8, 2, 3, 8, 8, 2, 3, 8, 8));
}

TEST(SyntheticGrid, OpensWithItsZoneAndSection) {
  EXPECT_THAT(gridOver(1, 120).timeline,
              ElementsAre(Entry::zone(0, 4, 4, 1, 120), Entry::melodySection(0, MelodyCode::Intro),
                          Entry::beat(0, 1, 1, true)));
  EXPECT_THAT(gridOver(0, 120).timeline, ElementsAre());
}

// The beat length is cut to whole milliseconds: 60000 / 112 gives 535, so a beat at 5350 still
// fits into 5351. The duration itself is excluded, which leaves out 10 * 434 = 4340 at 138 bpm. A
// length below 1 ms counts as 1, or the grid would never advance.
TEST(SyntheticGrid, StepsByWholeMillisecondsAndAlwaysEnds) {
  const struct {
    int64_t duration;
    float bpm;
    int32_t lastBeat;
  } cases[] = {
      {5351, 112, 5350},
      {4340, 138, 3906},
      {100, 70000, 99},
      {INT32_MAX, 1, 2147460000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gridOver(c.duration, c.bpm).timeline.back().pos, c.lastBeat) << c.bpm;
  }
}

TEST(SyntheticGrid, RefusesADurationBeyond32BitsAndANullStructure) {
  _jov_music_info_t music{};
  // Cut to 32 bits, this duration would pass for 1000 ms.
  music.nDuration = (int64_t{1} << 32) + 1000;
  DaxMusicStructure structure;
  EXPECT_EQ(DaxMusicAnalyzer().AnalyzeDummy(&music, 120, &structure), kStatusInvalidArgument);
  EXPECT_EQ(DaxMusicAnalyzer().AnalyzeDummy(nullptr, 120, nullptr), kStatusFailed);
}

TEST(SyntheticGrid, TakesItsTempoFromTheConfigurationOrTheTheme) {
  {
    // The inner block ends this engine before the next one starts with another configuration.
    const test::RunningEngine engine("[DaxMusicAnalyzer]\nDefaultBpm=0\n");
    EXPECT_EQ(DaxMusicAnalyzer::gridTempo(kJovThemeBasic), 80);
    EXPECT_EQ(DaxMusicAnalyzer::gridTempo(kJovThemeGrid), 120);
  }
  const test::RunningEngine engine("[DaxMusicAnalyzer]\nDefaultBpm=90\n");
  EXPECT_EQ(DaxMusicAnalyzer::gridTempo(kJovThemeKenBurns), 90);
}

}  // namespace
}  // namespace tessaro

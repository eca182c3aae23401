// All songs here have a beat every 500 ms unless they say otherwise.

#include <gmock/gmock.h>

#include "engine/MusicAnalyzer/DaxMetadataV2Int.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

using testing::ElementsAre;

int set(DaxMetadata& metadata, const Bytes& container, uint16_t version = kMetadataVersion2) {
  return metadata.setMetadata(container.data(), container.size(), version);
}

// Four bars of four beats give 16 beats, the last of them at 7500 ms, with one section and one
// chord that both start on beat 0. Tests append to this to make a song faulty or richer.
SongBuilder shortSong() { return SongBuilder().zone(4).section(0, 1).chord(0, 1, 0); }

TEST(DaxMetadata, SaysWhyItRefusesASong) {
  TimelineFields endless = shortSong().timeline();
  endless.audio.samplingRate = 1000;
  // At 1000 samples a second this is 3,000,000,000 ms, more than the 2,147,483,647 that a signed
  // 32-bit time can hold.
  endless.audio.totalSamples = 3'000'000'000;
  const FrameBuilder chorusFrame = shortSong().frames()[1];

  // The two numbers are the statuses of DaxMetadata and DaxMetadataV2Int for the same container.
  // They differ where the timeline, the sections or the chords are absent: the first class accepts
  // such a song, the second does not.
  const struct {
    const char* what;
    Bytes container;
    int first, second;
  } cases[] = {
      {"sound", shortSong().build(), 0, 0},
      {"other version", shortSong().version(0x100).build(), 6, 6},
      {"negative chorus", shortSong().bestChorus(0x80000000).build(), 6, 6},
      {"no timeline", chorusFrame.build(), 0, 6},
      {"broken timeline", containerOf({chorusFrame, {"STMM", {1}}}), 2, 2},
      {"no sections", SongBuilder().zone(4).chord(0, 1, 0).build(), 0, 6},
      {"no chords", SongBuilder().zone(4).section(0, 1).build(), 0, 2},
      {"section under a millisecond", shortSong().section(0.0005, 2).build(), 2, 2},
      {"section after the last beat", shortSong().section(15, 2).build(), 2, 2},
      {"longer than 32 bits", containerOf({chorusFrame, endless.frame()}), 2, 2},
  };
  for (const auto& c : cases) {
    DaxMetadata first;
    DaxMetadataV2Int second;
    EXPECT_EQ(set(first, c.container), c.first) << c.what;
    EXPECT_EQ(set(second, c.container), c.second) << c.what;
  }
}

TEST(DaxMetadata, TakesTheTimelineOfItsVersionAndForgetsItWhenUnset) {
  std::vector<FrameBuilder> frames = SongBuilder().zone(1).version(0x100).frames();
  // The timeline of version 0x100 comes first and has a single bar of 4 beats, so the count of 16
  // shows that the choice goes by version and not by position.
  for (const FrameBuilder& frame : shortSong().frames()) frames.push_back(frame);
  DaxMetadataV2Int song;
  ASSERT_EQ(set(song, containerOf(frames)), 0);
  EXPECT_EQ(song.getBeatCount(), 16);
  EXPECT_EQ(song.setPosition(100) | song.updatePosition(200), 0);
  // updatePosition only moves forward, and 150 lies before the 200 reached above.
  EXPECT_EQ(song.updatePosition(150), -1);
  EXPECT_EQ(set(song, shortSong().build()), kMetadataAlreadySet);

  song.unsetMetadata();
  EXPECT_THAT(
      (std::array{song.getBeatCount(), song.getZoneCount(), song.getMelodyCount(),
                  song.getChordCount(), song.getIndiviKorokoroCount(), song.setPosition(0)}),
      testing::Each(-1));
  EXPECT_EQ(song.getInstrumentProbabilityByPos(0), -1);
  EXPECT_EQ(set(song, shortSong().build()), 0);
}

TEST(DaxMetadata, FindsBeatsThroughItsFilters) {
  DaxMetadata song;
  // The added beat falls at 750 ms and takes row 2, which shifts the later beats by one: the beat
  // at 1000 ms is row 3, and the bar heads are rows 0, 5, 9 and 13.
  ASSERT_EQ(set(song, shortSong().event(1.5, word::addBeat(101)).build()), 0);
  _BEAT_INFO beat;
  EXPECT_EQ(song.getBeatEventData(2, beat), 2);
  EXPECT_TRUE(beat.isAddBeat && beat.isKime);
  EXPECT_EQ(song.getBeatEventData(2, beat, {.skipAddBeats = true}), 3);
  EXPECT_EQ(song.getBeatEventData(1, beat, {.barHeadsOnly = true}), 5);
  // The filters search forward from the given row, and after row 13 there is no further bar head.
  EXPECT_EQ(song.getBeatEventData(14, beat, {.barHeadsOnly = true}), -1);

  // A lookup by time takes the last row at or before it that passes the filter: with added beats
  // skipped, 750 falls back to the beat at 500. Times before the song give row 0, and from the
  // last beat on there is no answer.
  EXPECT_EQ(song.getBeatInfoByPos(750, beat), 2);
  EXPECT_EQ(song.getBeatInfoByPos(750, beat, {.skipAddBeats = true}), 1);
  EXPECT_EQ(song.getBeatInfoByPos(3999, beat, {.barHeadsOnly = true}), 5);
  EXPECT_EQ(song.getBeatInfoByPos(-9, beat), 0);
  EXPECT_EQ(song.getBeatInfoByPos(7500, beat), -1);

  int32_t counts[2] = {};
  // The end is exclusive: the seven beats from 500 to 3500 count, the one at 4000 and the added
  // beat do not, and the only bar head is at 2000.
  song.countBarAndBeat(500, 4000, counts[0], counts[1]);
  EXPECT_THAT(counts, ElementsAre(1, 7));
}

TEST(DaxMetadata, MeasuresZonesSectionsAndChords) {
  SongBuilder builder = shortSong().zone(2, {.bpm = 60, .beatsPerBar = 3, .noteValue = 8});
  builder.section(6, 8).section(16, 1).chord(4.25, 4, 0).chord(4.5, 5, 0).chord(8, 1, 0);
  DaxMetadataV2Int song;
  ASSERT_EQ(set(song, builder.build()), 0);
  EXPECT_EQ(song.getSongDuration(), 14000);
  // The first zone has 16 beats in 8 s, the second 6 beats in 6 s. Each beat of the second zone
  // counts twice, which makes 28 in 14 s, or 120 a minute.
  EXPECT_EQ(song.getSongBpm(), (16 + 6 * 2) * 60 / 14.0f);

  _ZONE_INFO zone;
  EXPECT_EQ(song.getZoneInfoByPos(8000, zone), 1);
  EXPECT_THAT((std::array<int, 4>{zone.keyWord, zone.beatsPerBar, zone.barCount, zone.beatCount}),
              ElementsAre(0x100, 3, 2, 6));

  _MELODY_INFO sections[4];
  // The size must equal the number of sections exactly; room for four is refused although three
  // would fit.
  EXPECT_EQ(song.getMelodyDataBlock(sections, 4), -1);
  ASSERT_EQ(song.getMelodyDataBlock(sections, 3), 0);
  EXPECT_THAT((std::array{sections[1].bar, sections[1].beat, sections[1].beatCount,
                          sections[2].occurrence, sections[2].end}),
              ElementsAre(2, 3, 10, 2, 14000));
  EXPECT_EQ(sections[2].bpm, 60);

  _CHORD_INFO chords[4];
  // The first chord holds beats 0 to 4. The chord from 4.25 to 4.5 meets no beat, the next holds
  // beats 5 to 7, and the last one, which no chord follows, is given none.
  ASSERT_EQ(song.getChordBlock(chords, 4), 0);
  EXPECT_THAT((std::array{chords[0].beatCount, chords[1].beatCount, chords[2].beatCount,
                          chords[3].beatCount}),
              ElementsAre(5, 0, 3, 0))
      << "a chord between two beats leaves the later chords theirs";

  int32_t time = 0;
  JYXSyncEvent marker;
  EXPECT_EQ(song.getOutlineEventData(5, time, marker), 5);
  EXPECT_EQ(time, 8000);
  EXPECT_EQ(song.getOutlineEventData(11, time, marker), 65535);
}

TEST(DaxMetadata, InterpolatesTheVoiceAndIgnoresOtherInstruments) {
  // The voice rises from 0 at 1000 ms to 16 at 3000 ms and jumps to 24 at that same moment.
  // Halfway, at 2000 ms, it is 8 of 32, or 0.25; after the last point it stays at 24 of 32. The
  // other instrument's event at 2000 ms must not disturb this.
  SongBuilder builder = shortSong().vocal(2, 0).vocal(6, 16).vocal(6, 24);
  DaxMetadataV2Int song;
  ASSERT_EQ(set(song, builder.event(4, word::instrument(31, 16)).build()), 0);
  EXPECT_EQ(song.getInstrumentProbabilityByPos(999), 0);
  EXPECT_EQ(song.getInstrumentProbabilityByPos(2000), 0.25);
  EXPECT_EQ(song.getInstrumentProbabilityByPos(99000), 0.75);
  EXPECT_EQ(song.isCandidateUseAddAreaByPos(2000), 1);
  EXPECT_EQ(song.isCandidateUseAddAreaByPos(4000), 0);

  _INSTRUMENT_INFO rows[2];
  ASSERT_EQ(song.getInstrumentDataBlock(rows, 2), 0);
  EXPECT_EQ(rows[0].slope, 16 / 2000.0);
  EXPECT_EQ(rows[1].slope, 0) << "a step has no slope";
  EXPECT_EQ(song.vocalProfile().sections[0].normalizedVocal, 0) << "one section spans no range";
}

// One letter for each section of 8 s: intro, verse, chorus. A capital is sung.
Bytes songOfForm(std::string_view form, int storedSection, int keyChangeAt = 0) {
  const auto count = static_cast<int>(form.size());
  SongBuilder song;
  // The zones always add up to four bars a section: with 13 sections and a change at 9 they have
  // 28, 8 and 16 bars, the first 28 in minor. A keyChangeAt above 0 has to be more than 2 to leave
  // the first zone any bars.
  if (keyChangeAt > 0) song.zone(4 * keyChangeAt - 8, {.isMajor = false}).zone(8);
  // The stored time lies 100 ms before the section, so a result such as 31900 is the stored chorus
  // itself, while a multiple of 8000 is a section start chosen in its place.
  song.zone(4 * (count - keyChangeAt)).chord(0, 1, 0).bestChorus(storedSection * 8000 - 100);
  for (int i = 0; i < count; ++i) {
    const int letter = std::tolower(form[i]);
    const uint32_t voice = letter == form[i] ? 0 : 30;
    song.section(16 * i, letter == 'c' ? 8 : letter == 'v' ? 2 : 1);
    // Equal values at the start of the section and half a beat before its end keep the voice
    // level, with a short slope into the next section.
    song.vocal(16 * i, voice).vocal(16 * i + 15.5, voice);
  }
  return song.build();
}

TEST(BestChorus, IsTheStoredOneUnlessThatIsWeededOut) {
  const struct {
    const char* what;
    std::string_view form;
    int stored;
    int32_t best;
    int keyChangeAt = 0;
  } cases[] = {
      {"sound", "iVCVCVVV", 4, 31900},
      {"second of a pair", "iVCCVVVV", 3, 16000},
      {"finale", "ivcvcvvvvcv", 9, 16000},
      {"not sung", "iVcVCVVV", 2, 32000},
      {"none sung: a recurring verse", "ivcVcvvv", 2, 24000},
      {"none sung, nothing recurs", "Ivcciiii", 3, 16000},
      {"lone among long runs", "icvcccvcccvvvv", 1, 24000},
      {"after a change of key", "ivcvvvvvvcvvv", 9, 16000, 9},
      {"too late for the clip", "ivvvvvvv", 7, 54000},
      {"in no section", "ivcv", 9, -1},
  };
  for (const auto& c : cases) {
    DaxMetadataV2Int song;
    ASSERT_EQ(set(song, songOfForm(c.form, c.stored, c.keyChangeAt)), 0) << c.what;
    // The argument is the length of the clip. It decides the row that is too late: eight sections
    // last 64000 ms, so a clip of 10000 can start no later than 54000.
    EXPECT_EQ(song.getBestSabi(10000), c.best) << c.what;
  }
}

TEST(BestChorus, BeginsAtTheQuietestMomentBeforeIt) {
  SongBuilder builder = SongBuilder().zone(16).chord(0, 1, 0).bestChorus(16000);
  builder.section(0, 2).section(32, 8).section(48, 2).section(56, 8);
  DaxMetadataV2Int song;
  // The voice is weakest on beat 26, at 13000 ms, which is 3000 before the chorus on beat 32. The
  // offset reports that distance, while getBestSabi still answers with the chorus.
  ASSERT_EQ(set(song, builder.vocal(0, 31).vocal(26, 20).vocal(32, 31).build()), 0);
  EXPECT_EQ(song.getBestSabi(1000), 16000);
  EXPECT_EQ(song.getSabiOffset(), -3000);
  EXPECT_THAT(
      (std::array{song.isCandidateSabi(1), song.isCandidateSabi(3), song.isCandidateSabi(4)}),
      ElementsAre(1, 0, 0));
}

}  // namespace
}  // namespace tessaro::test

// One damage to a sound song, and a finding that it gives.

#include <gmock/gmock.h>

#include <cmath>

#include "Findings.h"
#include "music/timeline/TimelineDecoder.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

using namespace word;
using testing::Contains;
using testing::IsEmpty;
using Findings = std::vector<ZELKAFormatError>;

// Two zones of one bar, 22050 samples a beat. Its events:
//
//   0 zone  1 key  2 tempo  3 meter  4 song start  5..8 beats
//   9 zone  10 key  11 tempo  12 meter  13..16 beats  17 song end  18 closing zone marker
SongBuilder soundSong() { return SongBuilder().zone(1).zone(1); }

// Offsets from the start of the frame. The first zone follows the 20-byte header, a 4-byte size
// and a 2-byte count, and each zone takes 58 bytes: 26 + 58 = 84, and 84 + 58 = 142. These
// constants hold only for a song with two zones.
constexpr uint32_t kZone0 = 26, kZone1 = 84, kPart = 142, kTable = kPart + 36;
constexpr uint32_t kBeat = 22050, kBar = 4 * kBeat, kTotal = 2 * kBar;

// Behind the category table, at 4 bytes an entry, comes the 4-byte size of the events area, then
// the events at 10 bytes each. Within an event, bar and beat are at 0, the word at 2 and the
// position at 6. A test that adds a category must pass 3, or its offsets are 4 too low.
constexpr uint32_t eventAt(uint32_t index, uint32_t categories = 2) {
  return kTable + 4 * categories + 4 + 10 * index;
}
constexpr uint32_t kEnd = eventAt(19);

Findings findingsOf(const RUTOHandle* handle, uint32_t withWarnings = 1) {
  // The count can exceed the length of the list. Beyond 200 findings the resize would add empty
  // entries, so the songs here must stay below that.
  Findings findings(200);
  uint32_t count = 0;
  EXPECT_EQ(RUTOGetFormatError(handle, findings.data(), 200, &count, withWarnings), kRutoOk);
  findings.resize(count);
  return findings;
}

Findings findingsOf(const Bytes& frame, uint32_t withWarnings = 1) {
  music::OwnedHandle handle;
  // This call accepts damaged content that RUTOSetZelka refuses, such as a sampling rate of 0.
  // That is what lets the validator see it. The handle ends with this function, so the findings
  // are returned as copies.
  EXPECT_EQ(music::rutoSetBuffer(frame, *handle.get()), kRutoOk);
  return findingsOf(handle.get(), withWarnings);
}

Findings findingsOf(const TimelineFields& fields) { return findingsOf(fields.frame().build()); }

// The four numbers of a finding are its code, an offset in the frame, and two values whose meaning
// depends on the code. Often they are the value found and the one expected, or an event's position
// and its word.
struct Damage {
  void (*apply)(TimelineFields&);
  ZELKAFormatError finding;
};
// Variadic, because a damage may hold commas of its own, as in a list of two changes. The lambda
// captures nothing and so converts to the plain function pointer in Damage.
#define DO(...) [](TimelineFields& t) { __VA_ARGS__; }

// Starts from a new sound song for each damage, so that they do not add up. One damage often
// breaks several rules, so only the presence of the named finding is checked. To expect two
// findings of one damage, list it twice.
void expectFindings(std::initializer_list<Damage> damages) {
  for (const Damage& damage : damages) {
    TimelineFields fields = soundSong().timeline();
    damage.apply(fields);
    EXPECT_THAT(findingsOf(fields), Contains(damage.finding));
  }
}

TEST(Validator, FindsNothingInSoundSongs) {
  EXPECT_THAT(findingsOf(soundSong().timeline()), IsEmpty());

  SongBuilder rich = soundSong().section(0, 1).chord(0, 7, 196, kRutoNoRoot).event(0.5, addBeat(9));
  rich.event(1, maskChord(1, 0x24)).event(1, instrument(0, 32, 240)).event(1, of(120));
  rich.event(2, ascii('a', 'b', 'c')).event(2, ascii('d')).event(3, utf8(0xE3, 0x81, 0x82));
  // A character that starts with 0xF0 does not fit in the three bytes of one word, so it may go on
  // in the next event on the same beat.
  rich.event(4, utf8(0xF0)).event(4, utf8(0x9F)).event(5, of(kRutoCategory32, 0xFFFFFF));
  EXPECT_THAT(findingsOf(rich.timeline()), IsEmpty());

  TimelineFields silent = SongBuilder().zone(1).timeline();
  // Keeps the first zone marker, song start, song end and closing zone marker. The closing marker
  // is now the fourth event, so the zone must end at offset 3 * 10 = 30, and the categories and
  // counts have to be computed again.
  silent.events = {silent.events[0], silent.events[4], silent.events[9], silent.events[10]};
  silent.zones[0].endMarker = 30;
  silent.zones[0].bpm = RUTO_NO_TEMPO;
  silent.recount();
  EXPECT_THAT(findingsOf(silent), IsEmpty()) << "no beats need no tempo, meter or key";
}

TEST(Validator, TellsErrorsFromWarningsAndCountsBeyondTheList) {
  TimelineFields fields = soundSong().timeline();
  fields.audio.masterTune = 500;
  const Bytes frame = fields.frame().build();
  // A tune of 500 breaks the error limit and the warning limit at once. Without warnings one
  // finding is left, and with them the count below is 2.
  EXPECT_EQ(findingsOf(frame, 0), (Findings{{-3012, kPart + 28, 500, 0}}));

  music::OwnedHandle handle;
  uint32_t count = 0;
  EXPECT_EQ(RUTOGetFormatError(handle.get(), nullptr, 0, &count, 1), kRutoInvalidArgument);
  music::rutoSetBuffer(frame, *handle.get());
  ZELKAFormatError first{};
  // There is room for one finding only. The second is not stored but is still counted, so a caller
  // can learn how long a list it needs.
  RUTOGetFormatError(handle.get(), &first, 1, &count, 1);
  EXPECT_EQ(first.code, -3012);
  EXPECT_EQ(count, 2u);
}

TEST(Validator, ChecksTheHeaderAndTheSizes) {
  // The last number in a size finding is the right size, which leaves out the size field itself.
  // The zone table has 2 + 2 * 58 = 118 bytes, the audio information 28 + 2 * 4 = 36, and the
  // events 19 * 10 = 190. The event pushed without a recount makes the payload longer than the
  // counts explain: the frame is then kEnd + 10 bytes, its payload 20 less, but decoding ends at
  // kEnd.
  expectFindings({
      {DO(t.header.tag = "STMX"), {-1001, 0, 0, 0}},
      {DO(t.header.owner = "QV\nN"), {-1002, 4, 0, 0}},
      {DO(t.header.word = "\tabc"), {-1003, 8, 0, 0}},
      {DO(t.header.version = 0), {-11003, 12, 0, 0}},
      {DO(t.header.version = 0x1000), {-11004, 12, 0x1000, 0}},
      {DO(t.header.secondId = 0), {-11005, 14, 0, 0}},
      {DO(t.header.secondId = 61441), {-11006, 14, 61441, 0}},
      {DO(t.events.push_back({})), {-11007, 16, kEnd - 10, kEnd}},
      {DO(t.zoneTableSize = 1), {-2027, 20, 1, 118}},
      {DO(t.eventPartSize = 1), {-3001, kPart, 1, 234}},
      {DO(t.audioInfoSize = 1), {-3002, kPart + 4, 1, 36}},
      {DO(t.eventsAreaSize = 1), {-3034, kTable + 8, 1, 190}},
  });
}

// The decoder gives a count of 0 no array, and such a handle is refused unchecked. Only a caller's
// change to a handle leads to these findings.
TEST(Validator, ReportsACountOfZeroBesideAnArray) {
  const struct {
    void (*apply)(RUTOHandle&);
    ZELKAFormatError finding;
  } cases[] = {
      {[](RUTOHandle& h) { h.zoneTable->count = 0; }, {-2001, 24, 0, 0}},
      {[](RUTOHandle& h) { h.eventPart->audio->categoryCount = 0; }, {-3010, kPart + 26, 0, 0}},
      {[](RUTOHandle& h) { h.eventPart->audio->eventCount = 0; }, {-3013, kPart + 32, 0, 0}},
  };
  const Bytes frame = soundSong().timeline().frame().build();
  for (const auto& c : cases) {
    music::OwnedHandle handle;
    ASSERT_EQ(music::rutoSetBuffer(frame, *handle.get()), kRutoOk);
    // The change must come after loading, so that the arrays are there and only the count says
    // zero.
    c.apply(*handle.get());
    EXPECT_THAT(findingsOf(handle.get()), Contains(c.finding));
  }
}

TEST(Validator, ChecksTheZones) {
  // Marker offsets count from the first event, so they must be multiples of 10 below 190. An
  // offset of 91 falls inside an event, 190 lies behind the last, and 10 hits the key marker where
  // a zone marker belongs. Zones must join: the second starts at 90, so an end of 80 for the first
  // leaves a gap. Some fields have two limits, as note value 64 gives a warning and 65 an error. A
  // tempo of 29.5 is reported as the whole number 29.
  expectFindings({
      {DO(t.zones[1].index = 5), {-2002, kZone1, 5, 1}},
      {DO(t.zones[0].startMarker = 3), {-2003, kZone0 + 2, 3, 0}},
      {DO(t.zones[0].startMarker = 10), {-2004, kZone0 + 2, 10, kPart + 10}},
      {DO(t.zones[1].startMarker = 0), {-3604, kPart, 0, marker(1, 0)}},
      {DO(t.zones[0].endMarker = 91), {-2005, kZone0 + 6, 91, 0}},
      {DO(t.zones[1].endMarker = 190), {-2006, kZone1 + 6, 190, kPart + 190}},
      {DO(t.zones[0].endMarker = 180), {-3604, kPart + 180, kTotal, marker(1, 65535)}},
      {DO(t.events[18].word = marker(1, 2)), {-2008, kZone1 + 6, 2, 0}},
      {DO(t.zones[0].endMarker = 0), {-2009, kZone0 + 2, 0, 0}},
      {DO(t.zones[0].endMarker = 80), {-2029, kZone1 + 2, 90, 80}},
      {DO(t.zones[0].marker32 = 1), {-2010, kZone0 + 10, 1, 0}},
      {DO(t.zones[0].marker33 = 1), {-2011, kZone0 + 14, 1, 0}},
      {DO(t.zones[0].marker40 = 1), {-2012, kZone0 + 18, 1, 0}},
      {DO(t.zones[0].marker41 = 1), {-2013, kZone0 + 22, 1, 0}},
      {DO(t.zones[0].marker32 = 0), {-2014, kZone0 + 10, 0, kPart}},
      {DO(t.zones[0].marker33 = 0), {-2015, kZone0 + 14, 0, kPart}},
      {DO(t.zones[0].marker40 = 0), {-2016, kZone0 + 18, 0, kPart}},
      {DO(t.zones[0].marker41 = 0), {-2017, kZone0 + 22, 0, kPart}},
      {DO(t.zones[0].marker32 = t.zones[0].marker33 = 10), {-2018, kZone0 + 10, 10, 10}},
      {DO(t.zones[0].marker40 = t.zones[0].marker41 = 10), {-2019, kZone0 + 18, 10, 10}},
      {DO(t.zones[0].bpm = 29.5f), {-12001, kZone0 + 26, 29, 0}},
      {DO(t.zones[0].noteValue = 65), {-2021, kZone0 + 30, 65, 0}},
      {DO(t.zones[0].noteValue = 64), {-12002, kZone0 + 30, 64, 0}},
      {DO(t.zones[0].beatsPerBar = 33), {-2022, kZone0 + 31, 33, 0}},
      {DO(t.zones[0].beatsPerBar = 7), {-12003, kZone0 + 31, 7, 0}},
      {DO(t.zones[0].noteValue = t.zones[0].beatsPerBar = 255), {-2030, kZone0 + 32, 1, 0}},
      {DO(t.zones[0].barCount = 0), {-2023, kZone0 + 32, 0, 0}},
      {DO(t.zones[0].barCount = 501), {-12004, kZone0 + 32, 501, 0}},
      {DO(t.zones[0].keyWord = 14), {-2024, kZone0 + 34, 14, 0}},
      {DO(t.zones[0].keyWord = 0x401), {-2024, kZone0 + 34, 0x401, 0}},
      {DO(t.zones[0].keyWord = 0x181), {-2025, kZone0 + 34, 0x181, 0}},
      {DO(t.zones[0].reservedShort = 3), {-2026, kZone0 + 36, 3, 0}},
      {DO(t.zones[0].reserved[4] = 3), {-2026, kZone0 + 54, 3, 0}},
  });
}

TEST(Validator, ChecksTheRecordingAndTheCategoryTable) {
  // A category word holds the category in its top byte and the number of its events below, here 8
  // beats and 11 markers. Raising one count makes the sum 20 against 19 events. Moving one from
  // the markers to the beats keeps the sum right, so only counting the events themselves shows
  // that there are 8 beats and not 9. The effective end is the last sample included, so kTotal
  // gives a warning and kTotal + 1 an error.
  expectFindings({
      {DO(t.audio.samplingRate = 0), {-3003, kPart + 8, 0, 0}},
      {DO(t.audio.samplingRate = 7999), {-13001, kPart + 8, 7999, 0}},
      {DO(t.events[0].position = 1), {-3036, kPart + 16, 0, 1}},
      {DO(t.audio.effectiveStart = kTotal), {-13038, kPart + 16, kTotal, kTotal}},
      {DO(t.audio.effectiveStart = kTotal), {-3007, kPart + 16, kTotal, kTotal - 1}},
      {DO(t.audio.effectiveEnd = kTotal + 1), {-3037, kPart + 20, kTotal + 1, kTotal}},
      {DO(t.audio.effectiveEnd = kTotal), {-13039, kPart + 20, kTotal, kTotal}},
      {DO(t.audio.channelCount = 0), {-3008, kPart + 24, 0, 0}},
      {DO(t.audio.channelCount = 3), {-13002, kPart + 24, 3, 0}},
      {DO(t.audio.bitCount = 0), {-3009, kPart + 25, 0, 0}},
      {DO(t.audio.bitCount = 8), {-13003, kPart + 25, 8, 0}},
      {DO(t.audio.masterTune = 442), {-13004, kPart + 28, 442, 0}},
      {DO(t.categories[0] = 8), {-3014, kTable, 8, 0}},
      {DO(t.categories[1] = of(1, 11)), {-3015, kTable + 4, 1, 0}},
      {DO(t.categories[1] = of(1, 11)), {-3035, kPart + 26, 1, 2}},
      {DO(t.categories[0] = of(119, 8)), {-13007, kTable, 119, 0}},
      {DO(t.categories[0] = of(1, 0)), {-3017, kTable, of(1, 0), 0}},
      {DO(++t.categories[0]), {-3018, kTable, 20, 19}},
      {DO(++t.categories[0], --t.categories[1]), {-2028, kEnd, of(1, 9), 8}},
  });
}

TEST(Validator, ChecksTheOrderOfEventsAndTheCountOfBeats) {
  // With the first zone starting at offset 60, the events 0 to 5 lie before any zone. Bars are
  // numbered on through the zones, so the second zone's only bar is 2. A beat behind the end of
  // the recording is a warning, but an event of category 32 there is an error. Findings about the
  // song as a whole have the offset kEnd. A tempo of -1 is reported as UINT32_MAX and one that is
  // no number as 0.
  expectFindings({
      {DO(t.zones[0].startMarker = 60), {-3020, eventAt(0), 0, 0}},
      {DO(t.zones[0].startMarker = 60), {-3020, eventAt(5), 0, 0}},
      {DO(t.events[6].barAndBeat = 0x02), {-3033, eventAt(6), kBeat, 0}},
      {DO(t.zones[0].noteValue = t.zones[0].beatsPerBar = 255), {-13006, eventAt(6), kBeat, 0x12}},
      {DO(t.events[16].barAndBeat = 0x34), {-3019, eventAt(16), 3, 1}},
      {DO(t.events[14].barAndBeat = 0x12), {-3021, eventAt(14), 1, 2}},
      {DO(t.events[7].barAndBeat = 0x11), {-3022, eventAt(7), 1, 2}},
      {DO(t.events[6].word = of(2)), {-3025, eventAt(6) + 2, 2, 0}},
      {DO(t.events[6].word = of(2)), {-13007, eventAt(6) + 2, 2, 0}},
      {DO(t.events[7].position = 5), {-3023, eventAt(7) + 6, 5, kBeat}},
      {DO(t.audio.totalSamples = 9), {-13005, eventAt(6) + 6, kBeat, 9}},
      {DO(t.audio.totalSamples = 9, t.events[6].word = of(32)), {-3024, eventAt(6) + 6, kBeat, 9}},
      {DO(t.events[7].word = beat(0, true)), {-3101, eventAt(7), 2 * kBeat, 0}},
      {DO(t.events[7].barAndBeat = 0x14), {-3104, eventAt(7), 2 * kBeat, 3}},
      {DO(t.events[6].word = 0x01C00000), {-3102, eventAt(6), kBeat, 0x01C00000}},
      {DO(t.events[6].position = 0), {-3103, eventAt(6) + 6, 0, 0}},
      {DO(t.events[16].word = addBeat(0)), {-13102, eventAt(18), kTotal, 3}},
      {DO(t.events[13].word = beat(0, false)), {-13103, eventAt(13), kBar, 0}},
      {DO(t.zones[1].bpm = -1), {-2020, kEnd, UINT32_MAX, 0}},
      {DO(t.zones[1].bpm = NAN), {-2020, kEnd, 0, 0}},
  });
}

TEST(Validator, ChecksTheMarkers) {
  // Key, tempo and meter stand both in the zone and in a marker, and a difference between them is
  // only a warning. To leave a song without one of these markers, the cases change it in both
  // zones, at events 1 and 10, 2 and 11, or 3 and 12. Marker 32 often serves as a filler, as it
  // keeps the category counts right.
  expectFindings({
      {DO(t.events[1].word = marker(5)), {-3605, eventAt(1) + 2, 0, marker(5)}},
      {DO(t.events[9].word = marker(1, 7)), {-3603, eventAt(9) + 2, kBar, marker(1, 7)}},
      {DO(t.events[10].word = marker(16)), {-3601, eventAt(10) + 2, kBar, marker(16)}},
      {DO(t.events[4].position = -1), {-3027, eventAt(4) + 6, UINT32_MAX, 0}},
      {DO(t.events[10].word = marker(17)), {-3602, eventAt(17) + 2, kTotal, marker(17)}},
      {DO(++t.events[17].position), {-3029, eventAt(17) + 6, kTotal + 1, kTotal}},
      {DO(t.events[2].position = 1), {-3610, eventAt(2) + 2, 1, marker(3, 120)}},
      {DO(t.zones[0].keyWord = 2), {-13603, eventAt(1) + 2, 0, marker(2, 0x81)}},
      {DO(t.zones[0].bpm = 121), {-13604, eventAt(2) + 2, 0, marker(3, 120)}},
      {DO(t.zones[0].noteValue = 8), {-13605, eventAt(3) + 2, 0, marker(4, 0x404)}},
      {DO(t.zones[1].beatsPerBar = 3), {-13606, eventAt(12) + 2, kBar, marker(4, 0x404)}},
      {DO(std::swap(t.events[3], t.events[4])), {-13602, eventAt(4), 0, marker(4, 0x404)}},
      {DO(t.events[4].word = marker(32)), {-3026, kEnd, 0, 0}},
      {DO(t.events[17].word = marker(33)), {-3028, kEnd, 0, 0}},
      {DO(t.events[9].word = marker(40)), {-3030, kEnd, 1, 2}},
      {DO(t.events[18].word = marker(41)), {-3025, kEnd, 0, 0}},
      {DO(t.events[1].word = t.events[10].word = chord(1, 0)), {-3607, kEnd, 0, 0}},
      {DO(t.events[2].word = t.events[11].word = marker(32)), {-3608, kEnd, 0, 0}},
      {DO(t.events[3].word = t.events[12].word = marker(32)), {-3609, kEnd, 0, 0}},
  });
}

// Each case adds events of one category at the given beats. On beat 1 the first is event 7.
TEST(Validator, ChecksEachCategoryByItsOwnRules) {
  // An added category lengthens the table by one entry, hence the 3. The offset of a word plus 4
  // is that of its event's position.
  constexpr uint32_t kWord = eventAt(7, 3) + 2, kNext = kWord + 10;
  const auto inWord = [](int32_t code, uint32_t word) {
    return ZELKAFormatError{code, kWord, kBeat, word};
  };
  // Here the findings must match in full and in order, unlike in expectFindings, so a case also
  // shows that nothing else is reported. Two events on one beat have the same position, which
  // chords, melody and separate lyrics may not share. Two melody events make 19 + 2 = 21 events,
  // so a finding about the whole song has the offset eventAt(21, 3). Some broken lyrics give the
  // same finding twice.
  const struct {
    std::vector<std::pair<double, uint32_t>> events;
    Findings findings;
  } cases[] = {
      {{{1, chord(1, 7)}}, {inWord(-3201, chord(1, 7))}},
      {{{1, chord(6, 0, 3)}}, {inWord(-3202, chord(6, 0, 3))}},
      {{{1, 0x08000024}}, {inWord(-3032, 0x08000024)}},
      {{{1, 0x09800024}}, {inWord(-3032, 0x09800024)}},
      {{{1, maskChord(1, 0)}}, {inWord(-13201, 0)}},
      {{{1, chord(1, 0)}, {1, chord(2, 0)}}, {{-3203, kNext + 4, kBeat, 0}}},
      {{{1, 0x10801000}}, {{-3032, kWord, 0x10801000, 0}}},
      {{{1, 0x10000080}}, {inWord(-13302, 0x10000080)}},
      {{{1, melody(1)}, {1, melody(2)}},
       {{-3301, kNext + 4, kBeat, 0}, {-13301, eventAt(21, 3), 2, 8}}},
      {{{1, ascii(0x80 | 'a')}}, {inWord(-3401, ascii(0x80 | 'a'))}},
      {{{1, ascii('a', 0, 'c')}}, {inWord(-3401, ascii('a', 0, 'c'))}},
      {{{1, ascii('a')}, {1, ascii('b')}}, {{-3403, kNext, kBeat, 0}}},
      {{{1, ascii(0)}}, {{-3404, kNext, kBeat, 0}}},
      {{{1, utf8('a', 'b')}}, {inWord(-3402, utf8('a', 'b'))}},
      {{{1, utf8(0xC3, 0xA9, 1)}}, {inWord(-3402, utf8(0xC3, 0xA9, 1))}},
      {{{1, utf8(0xE3, 0x81)}}, {inWord(-3402, utf8(0xE3, 0x81))}},
      {{{1, utf8(0x80, 1)}}, Findings(2, inWord(-3402, utf8(0x80, 1)))},
      {{{1, utf8(0xFC, 1)}}, Findings(2, inWord(-3402, utf8(0xFC, 1)))},
      {{{1, utf8(0xF8, 1)}, {1.5, utf8(0x80)}}, {{-3403, kNext, kBeat * 3 / 2, 0}}},
      {{{1, utf8('a')}, {1, marker(32)}, {1, utf8('b')}}, {{-3403, kNext + 10, kBeat, 0}}},
      {{{1, instrument(0, 2, 0)}}, {inWord(-13801, instrument(0, 2, 0))}},
      {{{1, instrument(0, 33, 240)}}, {inWord(-13802, instrument(0, 33, 240))}},
      {{{1, instrument(0, 255, 0)}}, {inWord(-13802, instrument(0, 255, 0))}},
  };
  for (const auto& c : cases) {
    SongBuilder song = soundSong();
    for (const auto& [onBeat, eventWord] : c.events) song.event(onBeat, eventWord);
    EXPECT_EQ(findingsOf(song.timeline()), c.findings);
  }
}

TEST(Validator, WarnsOfACrowdedSong) {
  SongBuilder song = soundSong();
  // Steps of a tenth of a beat are 2205 samples, so no two chords share a position, which would be
  // an error of its own. The 50 chords stand against 8 beats, and the 50 markers join the song's
  // 11 to make 61. With its 19 events the song has 119 in three categories.
  for (int i = 0; i < 50; ++i) song.chord(i / 10.0, 1, 0).event(i / 10.0, marker(32));
  constexpr uint32_t kCrowdedEnd = eventAt(119, 3);
  EXPECT_EQ(findingsOf(song.timeline()),
            (Findings{{-13203, kCrowdedEnd, 50, 8}, {-13601, kCrowdedEnd, 61, 0}}));
}

}  // namespace
}  // namespace tessaro::test

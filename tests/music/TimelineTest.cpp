/*
 * Tests the layer that decodes a timeline frame into a handle and answers questions about it, with
 * positions counted in samples. The fixture owns one handle, and its load helpers empty that
 * handle before they fill it again, so a test can try many songs in turn. Getters then read zones,
 * events, chords and lyrics from it. Some tests change the decoded data in place to reach states
 * that a built song does not have.
 */
#include <gmock/gmock.h>

#include "music/timeline/EventDecoder.h"
#include "music/timeline/Harmony.h"
#include "music/timeline/TimelineDecoder.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr int32_t kBar = 88200;  // samples at 120 beats a minute

class Timeline : public testing::Test {
 protected:
  int load(const Bytes& container, uint32_t index = 0) {
    RUTOUnsetZelka(handle);
    return RUTOSetZelka(container.data(), container.size(), index, handle);
  }
  int load(const TimelineFields& fields) { return load(fields.frame().build()); }

  template <typename Value>
  Value get(int (*getter)(const RUTOHandle*, Value*)) {
    // A getter that leaves its output alone yields a zero here, not a stray value.
    Value value{};
    EXPECT_EQ(getter(handle, &value), kRutoOk);
    return value;
  }

  music::OwnedHandle owned;
  // The pointer is taken from the owner, so it must be declared after it.
  RUTOHandle* handle = owned.get();
  RUTOEvent event{};
};

TEST_F(Timeline, IsFoundInItsContainerThroughACallback) {
  const SongBuilder song = SongBuilder().zone(2);
  Bytes bytes = song.build();
  uint32_t count = 0, offset = 0, length = 0;
  RUTOHeaderInfo header{};
  RUTOGetTimelineMetaCount2(readFromBytes, &bytes, &count);
  RUTOGetFrameOffset2(readFromBytes, &bytes, 0, &offset, &length);
  RUTOGetHeaderInfo2(readFromBytes, &bytes, 0, &header);
  EXPECT_EQ(count, 1u);
  // 66 is the 20-byte header, 6 for the zone table's size and count, 36 up to the category table
  // and 4 for the size of the events area. One zone takes 58 bytes, two categories 4 each, and 15
  // events 10 each: five opening markers, eight beats and two closing markers.
  EXPECT_EQ(length, 66u + 58 + 4 * 2 + 10 * 15);
  EXPECT_EQ(offset + length, bytes.size());
  EXPECT_EQ(header.payloadSize, length - 20);

  EXPECT_EQ(RUTOSetZelka2(readFromBytes, &bytes, 1, handle), kRutoNoTimeline);
  ASSERT_EQ(RUTOSetZelka2(readFromBytes, &bytes, 0, handle), kRutoOk);
  EXPECT_THAT((std::array{get(RUTOGetSamplingRate), get(RUTOGetTotalSamples),
                          get(RUTOGetEffectiveSampleEnd), get(RUTOGetMasterTune),
                          get(RUTOGetTotalEventCount)}),
              ElementsAre(44100, 2 * kBar, 2 * kBar - 1, 440, 15));
  EXPECT_THAT((std::array{get(RUTOGetChannelCount), get(RUTOGetBitCount)}), ElementsAre(2, 16));
  EXPECT_EQ(RUTOGetSamplingRate(handle, nullptr), kRutoInvalidArgument);

  RUTOUnsetZelka(handle);
  EXPECT_EQ(RUTOGetSamplingRate(handle, &count), kRutoNoData);
  EXPECT_EQ(music::rutoSetBuffer2(readFromBytes, &bytes, offset, *handle), kRutoOk);
}

TEST_F(Timeline, IsRefusedWhenCutEmptyOrInError) {
  const TimelineFields good = SongBuilder().zone(1).timeline();
  // The condition drops a byte before it tests, so the whole frame is never loaded and the last
  // try has one byte of payload.
  for (FrameBuilder cut = good.frame(); cut.payload.pop_back(), !cut.payload.empty();) {
    ASSERT_EQ(load(cut.build()), kRutoFormatError) << cut.payload.size();
    ASSERT_EQ(handle->header, nullptr);
  }

  TimelineFields fields = good;
  // The size of this many ten-byte events does not fit in 32 bits, and the count must still be
  // refused.
  fields.audio.eventCount = UINT32_MAX;
  EXPECT_EQ(load(fields), kRutoFormatError);
  fields = good;
  fields.audio.samplingRate = 0;
  EXPECT_EQ(load(fields), kRutoFormatError);
  fields = good;
  fields.zones.clear();
  EXPECT_EQ(load(fields), kRutoInvalidArgument);
  fields = good;
  fields.audio.masterTune = 442;
  EXPECT_EQ(load(fields), kRutoOk) << "a warning is no reason to refuse it";
}

TEST_F(Timeline, AnswersForZonesByIndexAndByPosition) {
  const ZoneStyle waltz{.bpm = 60, .beatsPerBar = 3, .noteValue = 8, .tonic = 10, .isMajor = false};
  ASSERT_EQ(load(SongBuilder().zone(6).zone(2, waltz).build()), kRutoOk);
  EXPECT_EQ(get(RUTOGetZoneCount), 2);
  EXPECT_EQ(get(RUTOGetTotalBarCount), 8);
  // Weighted by bars: (6 * 120 + 2 * 60) / 8 = 105.
  EXPECT_EQ(get(RUTOGetAverageBPM), 105);

  int32_t range[2] = {};
  RUTOGetZoneRange(handle, 0, &range[0], &range[1]);
  EXPECT_THAT(range, ElementsAre(0, 6 * kBar - 1));

  float bpm = 0;
  uint16_t bars = 0;
  uint8_t v[5] = {};
  // A zone's last sample is the one before its end marker, so sample 6 * kBar already belongs to
  // the second zone.
  RUTOGetZoneBPMByPos(handle, 6 * kBar - 1, &bpm);
  RUTOGetZoneBarCountByPos(handle, 6 * kBar, &bars);
  RUTOGetZoneMeterByPos(handle, 6 * kBar, &v[0], &v[1]);
  RUTOGetZoneKeyByPos(handle, 6 * kBar, &v[2], &v[3], &v[4]);
  EXPECT_EQ(bpm, 120);
  EXPECT_EQ(bars, 2);
  EXPECT_THAT(v, ElementsAre(8, 3, 10, 0, 0));
  EXPECT_EQ(RUTOGetZoneBPMByPos(handle, -1, &bpm), kRutoFailed);
  EXPECT_EQ(RUTOGetZoneBPM(handle, 2, &bpm), kRutoInvalidArgument);

  // Without tempo and bar count in the second zone, the average is that of the first alone, but
  // the total of bars is unknown. Ten bytes are one event, so the end marker now points behind the
  // last event and no range can be found.
  RUTOZone* zones = handle->zoneTable->zones;
  zones[1].bpm = RUTO_NO_TEMPO;
  zones[1].barCount = RUTO_NO_BAR_COUNT;
  zones[1].endMarker += 10;
  EXPECT_EQ(get(RUTOGetAverageBPM), 120);
  EXPECT_EQ(get(RUTOGetTotalBarCount), RUTO_NO_BAR_COUNT);
  EXPECT_EQ(RUTOGetZoneBPMByPos(handle, 6 * kBar, &bpm), kRutoFormatError);
}

TEST_F(Timeline, OfTheFirstVersionIsMended) {
  TimelineFields fields = SongBuilder().zone(1, {.noteValue = 8, .isMajor = false}).timeline();
  fields.events[5].word = word::beat(9, false);
  fields.audio.effectiveStart = 7;
  fields.audio.effectiveEnd = 9 * kBar;
  fields.header.version = 0x101;
  EXPECT_EQ(load(fields), kRutoFormatError);

  // The content is the same as the one just refused, so the version alone decides that it is
  // mended. Minor key 1 becomes 0x81, the word for major 1, note value 8 becomes 4, the beat's
  // flag is set, and the effective range is drawn back to the whole recording.
  fields.header.version = 0x100;
  ASSERT_EQ(load(fields), kRutoOk);
  const RUTORawEvent* events = handle->eventPart->events;
  EXPECT_EQ(handle->zoneTable->zones[0].keyWord, 0x81);
  EXPECT_EQ(events[1].word, word::marker(kRutoKeyMarker, 0x81));
  EXPECT_EQ(events[3].word, word::marker(kRutoMeterMarker, 0x404));
  EXPECT_EQ(events[5].word, word::beat(9, true));
  EXPECT_EQ(get(RUTOGetEffectiveSampleStart), 0u);
  EXPECT_EQ(get(RUTOGetEffectiveSampleEnd), kBar - 1u);
}

TEST(EventDecoder, TakesEachCategoryApart) {
  const struct {
    uint32_t word;
    int status;
    std::array<uint8_t, 8> bytes;
  } cases[] = {
      {0x01A0E59C, 0, {0x65, 1, 0, 1, 1, 9, 12}},
      {0x080D1316, 0, {5, 2, 19, 3, 1}},
      {0x10800434, 0, {8, 3, 4, 1}},
      {0x18E1E2E3, 0, {'a', 'b', 'c'}},
      {0x19F18283, 0, {0xF1, 0x82, 0x83, 1}},
      {0x2F810502, 0, {2, 1, 10, 0, 2}},
      {0x2F040304, 0, {4, 0, 8, 6}},
      {0x2F7FFF90, 0, {16}},
      {0x30FF2011, 0, {31, 32, 17}},
      {0x31FF8182, 0, {7, 1, 2}},
      {0x7FFFFFFF, 0, {}},
      {0x2F800005, 1, {5, 1}},
      {0x80FFFFFF, 1, {}},
  };
  // The top byte of a word is its category. In 0x2F040304 the low seven bits give kind 4 and the
  // next sixteen give 0x0806, hence bytes 4, 0, 8, 6. Bytes left out of a case must be zero. Even
  // a failed decoding sets time, bar and beat: 0x0123 is bar 0x12, beat 3.
  for (const auto& c : cases) {
    RUTOEvent event{};
    EXPECT_EQ(music::decodeEvent({0x0123, c.word, 44100}, 44100, event), c.status);
    EXPECT_THAT(event.data.bytes, ElementsAreArray(c.bytes)) << std::hex << c.word;
    EXPECT_THAT((std::array<int, 3>{event.time, event.bar, event.beat}),
                ElementsAre(1000, 0x12, 3));
  }

  RUTOEvent event{};
  music::decodeEvent({0, 0x20123456, -1}, 44100, event);
  EXPECT_EQ(event.data.category32.bits8to23, 0x1234);
  EXPECT_EQ(event.time, 0);
  EXPECT_EQ(music::decodeEvent({}, 0, event), kRutoInvalidArgument);
}

TEST_F(Timeline, PicksEventsByCategoryAndInstrument) {
  SongBuilder song;
  song.zone(1).event(0, word::instrument(1, 32, 2)).event(1, word::instrument(2, 32, 3));
  song.event(2, word::instrument(3, 32, 2)).event(3, word::of(200));
  ASSERT_EQ(load(song.build()), kRutoOk);

  uint32_t counts[3] = {};
  RUTOGetEventCountByCategory(handle, kRutoBeat, &counts[0]);
  RUTOGetEventCountByCategory(handle, kRutoPrivate, &counts[1]);
  RUTOGetInstrumentEventCount(handle, 32, 2, &counts[2]);
  EXPECT_THAT(counts, ElementsAre(4, 1, 2));

  // The index counts matching events only, so 1 is the third instrument event, as the second has
  // another last argument.
  EXPECT_EQ(RUTOGetInstrumentEventData(handle, 32, 2, 1, &event), kRutoOk);
  EXPECT_EQ(event.data.instrument.value, 3);
  // Category 200 counts as private. Its data cannot be decoded, but the time is still filled in.
  EXPECT_EQ(RUTOGetEventDataByCategory(handle, kRutoPrivate, 0, &event), kRutoFailed);
  EXPECT_EQ(event.time, 1500);
  EXPECT_EQ(RUTOGetInstrumentEventData(handle, 32, 2, 2, &event), kRutoInvalidArgument);
  EXPECT_EQ(RUTOGetEventDataByCategory(handle, kRutoBeat, 4, &event), kRutoInvalidArgument);
  EXPECT_EQ(RUTOGetEventData(handle, 15, &event), kRutoInvalidArgument);
}

TEST_F(Timeline, GivesChordsInEitherFormAndAsTones) {
  constexpr uint32_t kBassOnThird = 3 << 18;
  SongBuilder song;
  song.zone(1).zone(1, {.tonic = 10, .isMajor = false});
  song.event(0, word::chord(5, 5) | kBassOnThird).event(4, word::maskChord(3, 0x44));
  ASSERT_EQ(load(song.build()), kRutoOk);
  EXPECT_EQ(get(RUTOGetTotalChordCount), 2u);

  // Type 5 has the intervals 0x44, yet the same mask turned into a number gives type 2. Going from
  // type to mask and back can therefore change the type.
  RUTOGetChordEventInBitAssignFormat(handle, 0, &event);
  EXPECT_EQ(event.data.maskChord.intervals, 0x44u);
  RUTOGetChordEventInNumberFormat(handle, 1, &event);
  EXPECT_THAT(event.data.bytes, ElementsAre(3, 0, 2, 0, 0, 0, 0, 0));
  EXPECT_EQ(RUTOGetChordEventInNumberFormat(handle, 2, &event), kRutoInvalidArgument);

  uint8_t spelled[3] = {};
  // The outputs are root, type and bass. Degree 5 in key 1 is tone 8, and the bass on degree 3 is
  // tone 5. The second chord is read in key 10 minor, where degree 3 is tone 1, and it has no
  // bass, hence 127.
  RUTOGetChordInfoInATN(handle, 0, &spelled[0], &spelled[1], &spelled[2], &event);
  EXPECT_THAT(spelled, ElementsAre(8, 5, 5));
  RUTOGetChordInfoInATN(handle, 1, &spelled[0], &spelled[1], &spelled[2], &event);
  EXPECT_THAT(spelled, ElementsAre(1, 2, 127));
  EXPECT_EQ(event.category, 9u);
}

TEST(Harmony, KnowsItsChordsAndTones) {
  EXPECT_EQ(music::intervalsOf(0), 0x24u);
  EXPECT_EQ(music::intervalsOf(195), 0x28A22u);
  EXPECT_EQ(music::chordTypeOf(0), RUTO_NO_CHORD_TYPE);
  int known = 0;
  for (int type = 0; type < 256; ++type) known += music::isKnownChordType(type);
  EXPECT_EQ(known, 86);

  const struct {
    uint32_t tonic, mode;
    int32_t degree;
    uint32_t accidental;
    int tone;  // -1 when refused
  } cases[] = {{12, 1, 3, 2, 5},    {10, 0, 6, 1, 5},  {1, 1, 1, 1, 12},  {12, 1, 1, 2, 1},
               {127, 1, 1, 0, 127}, {1, 1, 0, 0, 127}, {1, 1, 7, 3, 127}, {13, 1, 1, 0, -1},
               {1, 2, 1, 0, -1},    {1, 1, 8, 0, -1},  {1, 1, 1, 4, -1}};
  // Accidental 1 lowers and 2 raises by a semitone, and tones wrap within 1 to 12. Degree 3 of
  // major key 12 is 12 + 4 = 16, so 4, and raised 5. Tonic 127, degree 0 or accidental 3 give tone
  // 127 with success, while values out of range are refused.
  for (const auto& c : cases) {
    uint8_t tone = 0;
    const int status = RUTOGetAbsoluteToneNumber(c.tonic, c.mode, c.degree, c.accidental, &tone);
    EXPECT_EQ(status == kRutoOk ? tone : -1, c.tone) << c.tonic << ' ' << c.degree;
  }
}

TEST_F(Timeline, GathersLyricsIntoChunks) {
  SongBuilder song;
  song.zone(1).event(0, word::ascii('l', 'a'));
  song.event(1, word::ascii('c', 'a', 'f')).event(1, word::utf8(0xC3, 0xA9));
  ASSERT_EQ(load(song.build()), kRutoOk);
  EXPECT_EQ(get(RUTOGetLyricsChunkCount), 2u);

  // The array has one byte more than the capacity passed, to show that nothing is written behind
  // it. The text is cut in the middle of a character, and the length is still the full 5 bytes.
  uint8_t text[5] = {};
  uint32_t length = 0;
  EXPECT_EQ(RUTOGetLyricsChunkInUtf8(handle, 1, text, 4, &length, &event), kRutoOk);
  EXPECT_THAT(text, ElementsAre('c', 'a', 'f', 0xC3, 0));
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(event.time, 500);
  EXPECT_EQ(RUTOGetLyricsChunkInUtf8(handle, 2, nullptr, 0, &length, nullptr), 5);
}

}  // namespace
}  // namespace tessaro::test

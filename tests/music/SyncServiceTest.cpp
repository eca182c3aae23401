/*
 * Tests the C interface that follows a song's timeline against a play position. A fixture test
 * builds a song as bytes, opens it into a numbered slot, then queries the slot or moves its
 * position in milliseconds. Callbacks add to the fixture's report list, which an update hands over
 * and leaves empty, so an expectation covers one update. The last two tests use no slot.
 */
#include <gmock/gmock.h>

#include <functional>

#include "music/sync/SyncService.h"
#include "support/AllocationFailure.h"
#include "support/SongBuilder.h"

namespace tessaro::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Reports = std::vector<std::pair<uint32_t, uint32_t>>;  // list and index

// Two zones: one bar of 2000 ms in C major, then one of 3000 ms in A minor.
SongBuilder twoZones() {
  return SongBuilder().zone(1).zone(1,
                                    {.bpm = 60, .beatsPerBar = 3, .tonic = 10, .isMajor = false});
}

class Sync : public testing::Test {
 protected:
  Sync() { jyxInitialize(); }
  ~Sync() override {
    // No test holds more than three slots, and unsetting a free id only returns an error. A slot
    // left open would shift the ids that the next test expects.
    for (JYXSyncID id = 1; id < 5; ++id) jyxUnsetSync(id);
    jyxFinalize();
  }

  JYXSyncID open(Bytes song, uint32_t lists = JYX_ALL_LISTS) {
    // The lambda captures nothing, so it converts to a C callback and finds the fixture through
    // the user pointer. The song is a by-value parameter that ends with this call, so the slot
    // must not read it later.
    const JYXSyncCallback record = [](JYXSyncID, void* user, uint32_t list, uint32_t index) {
      auto& self = *static_cast<Sync*>(user);
      self.reports_.emplace_back(list, index);
      self.onEvent();
    };
    JYXSyncID id = 0;
    EXPECT_EQ(jyxSetSync2(readFromBytes, &song, 0, lists, record, this, &id), kJyxOk);
    return id;
  }

  Reports update(JYXSyncID id, int32_t time, int status = kJyxOk) {
    EXPECT_EQ(jyxUpdateCurrentPosition(id, time), status);
    return std::exchange(reports_, {});
  }

  static JYXSyncEvent eventOf(JYXSyncID id, JYXList list, uint32_t index) {
    JYXSyncEvent event{};
    EXPECT_EQ(jyxGetEventData(id, list, index, &event), kJyxOk);
    return event;
  }

  std::function<void()> onEvent = [] {};

 private:
  Reports reports_;
};

TEST_F(Sync, GivesANewSlotTheSmallestFreeId) {
  const Bytes song = twoZones().build();
  for (const JYXSyncID id : {1, 2, 3}) EXPECT_EQ(open(song), id);
  EXPECT_EQ(jyxUnsetSync(2), kJyxOk);
  EXPECT_EQ(jyxUnsetSync(2), kJyxNoSlot);

  uint32_t duration = 0;
  EXPECT_EQ(jyxGetDuration(2, &duration), kJyxNoSlot);
  EXPECT_EQ(jyxGetDuration(3, nullptr), kJyxInvalidArgument);
  EXPECT_EQ(jyxGetDuration(3, &duration), kJyxOk);
  EXPECT_EQ(duration, 5000u);
  EXPECT_EQ(open(song), 2u);
}

TEST_F(Sync, KeepsNoSlotForASongItCannotTake) {
  JYXSyncID id = 0;
  const auto set = [&](const Bytes& song, uint32_t index = 0) {
    return jyxSetSync(song.data(), song.size(), index, JYX_ALL_LISTS, nullptr, nullptr, &id);
  };
  TimelineFields fields = twoZones().timeline();
  EXPECT_EQ(set(fields.frame().build(), 1), kJyxNoTimeline);
  fields.audio.samplingRate = 0;
  EXPECT_EQ(set(fields.frame().build()), kJyxNoTimeline);
  // The sampling rate is still 0 here, yet the empty zone table decides the status.
  fields.zones.clear();
  EXPECT_EQ(set(fields.frame().build()), kJyxInvalidArgument);

  const Bytes song = twoZones().event(1, word::ascii('a')).build();
  failEachAllocation(
      [&] { return set(song); },
      [](int status, bool failed) { EXPECT_EQ(status, failed ? kJyxOutOfMemory : kJyxOk); });
  // Ids are given smallest first, so 1 shows that no failed attempt kept a slot.
  EXPECT_EQ(id, 1u);
}

TEST_F(Sync, HasTheZonesInMillisecondsWhateverListsAreAskedFor) {
  const JYXSyncID id = open(twoZones().build(), 0);
  uint32_t beats = 9;
  int32_t range[2] = {};
  jyxGetEventCount(id, kJyxBeats, &beats);
  jyxGetZoneRange(id, 1, &range[0], &range[1]);
  EXPECT_EQ(beats, 0u);
  EXPECT_THAT(range, ElementsAre(2000, 4999));

  float bpm[2] = {};
  uint16_t bars[2] = {};
  uint8_t v[7] = {};
  jyxGetAverageBPM(id, &bpm[0]);
  jyxGetZoneBPMByPos(id, 1999, &bpm[1]);
  jyxGetTotalBarCount(id, &bars[0]);
  jyxGetZoneBarCountByPos(id, 0, &bars[1]);
  jyxGetZoneMeterByPos(id, 2000, &v[0], &v[1]);
  jyxGetZoneKeyByPos(id, 4999, &v[2], &v[3], &v[4]);
  jyxGetChannelCount(id, &v[5]);
  jyxGetBitCount(id, &v[6]);
  // The average weighs zones by their bars: (1 * 120 + 1 * 60) / 2 = 90. Weighing by duration
  // would give 84.
  EXPECT_THAT(bpm, ElementsAre(90, 120));
  EXPECT_THAT(bars, ElementsAre(2, 1));
  EXPECT_THAT(v, ElementsAre(4, 3, 10, 0, 0, 2, 16));
  EXPECT_EQ(jyxGetZoneBPMByPos(id, 5000, bpm), kJyxInvalidArgument);
  EXPECT_EQ(jyxGetZoneBPM(id, 2, bpm), kJyxInvalidArgument);
  EXPECT_EQ(jyxGetEventCount(id, kJyxListCount, &beats), kJyxInvalidArgument);
}

TEST_F(Sync, SortsEventsIntoListsAndSkipsUnknownOnes) {
  SongBuilder song = twoZones().chord(1, 5, 19).event(4, word::maskChord(4, 0x22));
  song.event(2, word::ascii('l', 'a', ' ')).event(2, word::ascii('l', 'a')).event(3, word::of(200));
  TimelineFields fields = song.timeline();
  fields.events.push_back({RUTO_NO_BAR << 4 | 1, word::chord(1, 0), fields.events.back().position});
  // Bar 1 with a beat nibble of 0 comes back as beat 16, while the chord without a bar gets beat 0
  // although its nibble is 1.
  fields.events[0].barAndBeat = 1 << 4;
  fields.recount();
  const JYXSyncID id = open(fields.frame().build());

  EXPECT_THAT(eventOf(id, kJyxChords, 0).data.bytes, ElementsAre(5, 0, 19, 0, 0, 1, 1, 0));
  EXPECT_THAT(eventOf(id, kJyxChords, 1).data.bytes, ElementsAre(4, 0, 1, 0, 0, 10, 0, 0));
  // This chord lies at 5000 ms, just after the last zone, which ends at 4999. Its root 1 and type
  // 0 are replaced by 0 and 255, and the key by 127.
  const JYXSyncEvent outside = eventOf(id, kJyxChords, 2);
  EXPECT_THAT(outside.data.bytes, ElementsAre(0, 0, 255, 0, 0, 127, 0, 3));
  EXPECT_EQ(outside.beat, 0u);
  EXPECT_EQ(eventOf(id, kJyxMarkers, 0).beat, 16u);

  const JYXSyncEvent lyrics = eventOf(id, kJyxLyrics, 0);
  EXPECT_STREQ(lyrics.data.lyrics.text, "la la");
  EXPECT_EQ(lyrics.data.lyrics.length, 5u);
  EXPECT_EQ(lyrics.time, 1000);
}

TEST_F(Sync, ReportsEachEventOnceAsThePositionPassesIt) {
  const JYXSyncID id = open(twoZones().chord(2, 1, 0).build());
  jyxSetCurrentPosition(id, 1000);
  // Both ends count: the beats at 1000, 1500 and 2000 ms are all reported after a start at 1000.
  // Reports come list by list, here 5, 1, 0, and not by time. The next update leaves out the beat
  // at 2000.
  EXPECT_EQ(update(id, 2000),
            (Reports{{5, 5}, {5, 6}, {5, 7}, {5, 8}, {1, 0}, {0, 2}, {0, 3}, {0, 4}}));
  EXPECT_EQ(update(id, 3000), (Reports{{0, 5}}));
  EXPECT_THAT(update(id, 2999, kJyxInvalidArgument), IsEmpty());

  int32_t position = 0;
  jyxGetCurrentPosition(id, &position);
  EXPECT_EQ(position, 3000);
}

TEST_F(Sync, StopsReportingWhenTheCallbackUnsetsItsSlot) {
  const Bytes song = twoZones().build();
  const JYXSyncID id = open(song);
  // The callback frees its own slot, and the new song takes over the same id at once. The running
  // update must notice this and stop, although the whole song lies before position 5000.
  onEvent = [&] {
    jyxUnsetSync(id);
    EXPECT_EQ(open(song), id);
    jyxFinalize();
  };
  EXPECT_EQ(update(id, 5000), (Reports{{5, 0}}));
  EXPECT_EQ(music::SyncService::userCount(), 0u);

  int32_t position = -1;
  jyxGetCurrentPosition(id, &position);
  EXPECT_EQ(position, 0) << "the update must not touch the slot that took over the id";
}

TEST(SyncFrames, DescribeTimelinesAndTexts) {
  const Bytes texts =
      ByteWriter().u32be(2).text("ab").u32be(1).text("c").u32be(9).text("de").take();
  Bytes bytes = containerOf({{"STMM", {1}}, {"ELYR", texts}, {"STMM", {}}});
  uint32_t count = 0;
  jyxGetFrameCount2(readFromBytes, &bytes, kJyxTimelineFrame, &count);
  EXPECT_EQ(count, 2u);

  JYXFrameInfo info{};
  ASSERT_EQ(jyxGetFrameInfo2(readFromBytes, &bytes, kJyxTextFrame, 0, &info), kJyxOk);
  using testing::_;
  // The text frame starts at 21, after a 20-byte header and one byte of payload. Its texts begin
  // at 24, 30 and 35 within the frame. The third claims 9 bytes where only 2 are left, and both
  // numbers are given.
  EXPECT_THAT((std::bit_cast<std::array<uint32_t, 16>>(info)),
              ElementsAre(21, 37, _, _, _, 0x200, 0x1000, 17, 20, 24, 2, 30, 1, 9, 35, 2));
  EXPECT_EQ(jyxGetFrameInfo(bytes.data(), bytes.size(), 1, 1, &info), kJyxNoTimeline);
  EXPECT_EQ(jyxGetFrameInfo(bytes.data(), bytes.size(), 2, 0, &info), kJyxInvalidArgument);
}

TEST(KeySignature, FollowsTheCircleOfFifths) {
  for (int sharps = -5; sharps <= 6; ++sharps) {
    // A fifth is 7 semitones, and adding 48 keeps the dividend positive down to five flats: -35 +
    // 48 = 13 gives key 2. The relative minor lies 9 semitones higher, so major 1 pairs with minor
    // 10.
    const uint32_t major = (sharps * 7 + 48) % 12 + 1;
    int8_t found[2] = {};
    jyxGetNumSharpFlat(major, kRutoMajor, &found[0]);
    jyxGetNumSharpFlat((major + 8) % 12 + 1, kRutoMinor, &found[1]);
    EXPECT_THAT(found, ElementsAre(sharps, sharps));
  }
  int8_t unused = 0;
  EXPECT_EQ(jyxGetNumSharpFlat(13, kRutoMajor, &unused), kJyxInvalidArgument);
}

}  // namespace
}  // namespace tessaro::test

/*
 * Builds a slot from a decoded timeline, with times in milliseconds and events sorted into lists
 * by category. The constructor takes the plain values and all zones, reserves room from the
 * timeline's category entries, then distributes the events in one pass. Lyrics come last and by
 * another way, as their events are gathered into chunks of text. The mask decides which lists are
 * filled; the others stay empty.
 */
#include "music/sync/SyncSlot.h"

#include <algorithm>
#include <cstring>

#include "base/Numeric.h"
#include "music/timeline/EventDecoder.h"

namespace tessaro::music {
namespace {

// A beat number has four bits.
constexpr uint32_t kBeatStoredAsZero = 16;

constexpr JYXChordData kChordOutsideZones{0, 0, RUTO_NO_CHORD_TYPE, 0, 0, RUTO_NO_TONE, 0, 3};

// The list that takes an event as it is; lyrics are gathered into chunks instead.
std::optional<JYXList> listOf(uint8_t category) {
  switch (category) {
    case kRutoBeat: return kJyxBeats;
    case kRutoChordByNumber:
    case kRutoChordByMask: return kJyxChords;
    case kRutoMelody: return kJyxMelodies;
    case kRutoCategory32: return kJyxCategory32;
    case kRutoMarker: return kJyxMarkers;
    case kRutoInstrument: return kJyxInstruments;
    case kRutoCategory49: return kJyxCategory49;
    default: return std::nullopt;
  }
}

// The shift binds tighter than the &, so this tests bit number list: a mask of 5 wants lists 0 and
// 2.
bool isWanted(JYXList list, uint32_t listMask) { return (listMask >> list & 1) != 0; }

SlotZone slotZone(const Timeline& timeline, const RUTOZone& zone) {
  const auto time = [&](int32_t position) {
    return truncateTo<int32_t>(toMilliseconds(position, timeline.audio.samplingRate));
  };
  // Dereferenced unchecked, so every zone of the timeline must have a range.
  const SampleRange range = *timeline.rangeOf(zone);
  return {time(range.start),
          time(range.end),
          zone.bpm,
          zone.noteValue,
          zone.beatsPerBar,
          zone.barCount,
          bits::kTonic.of(zone.keyWord),
          bits::kMode.of(zone.keyWord),
          bits::kFurtherKey.of(zone.keyWord)};
}

JYXChordData chordInKey(const Timeline& timeline, RUTOEvent event) {
  // Finds the first zone that does not end before the chord, which needs zones in order of time.
  // That zone may still begin after it: with zones 0 to 100 and 200 to 300, a chord at 150 finds
  // the second, and the test below turns it down.
  const auto zone = std::partition_point(
      timeline.zones.begin(), timeline.zones.end(),
      [&](const RUTOZone& passed) { return timeline.rangeOf(passed)->end < event.position; });
  if (zone == timeline.zones.end() || !timeline.rangeOf(*zone)->holds(event.position)) {
    return kChordOutsideZones;
  }
  // The event was passed by value, so the conversion does not reach the caller's copy.
  toNumberForm(event);
  const RUTOChordData& chord = event.data.chord;
  return {chord.degree,
          chord.accidental,
          chord.type,
          chord.bassDegree,
          chord.bassAccidental,
          bits::kTonic.of(zone->keyWord),
          bits::kMode.of(zone->keyWord),
          bits::kFurtherKey.of(zone->keyWord)};
}

JYXSyncEvent syncEvent(const Timeline& timeline, const RUTORawEvent& raw) {
  RUTOEvent decoded{};
  decodeEvent(raw, timeline.audio.samplingRate, decoded);

  JYXSyncEvent event{decoded.time, decoded.bar, 0, {}};
  // Beat 16 does not fit in four bits and arrives as 0, so it is restored here. An event without a
  // bar keeps beat 0.
  if (decoded.bar != RUTO_NO_BAR) event.beat = decoded.beat == 0 ? kBeatStoredAsZero : decoded.beat;
  if (isChord(raw)) {
    event.data.chord = chordInKey(timeline, decoded);
  } else {
    std::memcpy(event.data.bytes, decoded.data.bytes, sizeof event.data.bytes);
  }
  return event;
}

void copyLyrics(const Timeline& timeline, SyncSlot& slot) {
  std::vector<LyricsChunk> chunks = timeline.lyricsChunks();
  slot.lyrics.reserve(chunks.size());  // the texts must not move once events point at them
  for (LyricsChunk& chunk : chunks) {
    const std::string& text = slot.lyrics.emplace_back(std::move(chunk.text));
    // The chunk's first event supplies time, bar and beat; its data is then replaced by the whole
    // text.
    JYXSyncEvent event = syncEvent(timeline, *chunk.first);
    // A short text may lie inside the string object itself, so moving the string would leave this
    // pointer dangling.
    event.data.lyrics = {text.c_str(), static_cast<uint32_t>(text.size())};
    slot.lists[kJyxLyrics].push_back(event);
  }
}

}  // namespace

// The duration is computed from the samplingRate member, which must therefore be declared before
// it in the class.
SyncSlot::SyncSlot(const Timeline& timeline, uint32_t listMask)
    : samplingRate(timeline.audio.samplingRate),
      duration(truncateTo<uint32_t>(toMilliseconds(timeline.audio.totalSamples, samplingRate))),
      channelCount(timeline.audio.channelCount),
      bitCount(timeline.audio.bitCount),
      masterTune(timeline.audio.masterTune),
      averageBpm(timeline.averageBpm()),
      totalBarCount(timeline.totalBarCount()) {
  for (const RUTOZone& zone : timeline.zones) zones.push_back(slotZone(timeline, zone));
  for (const uint32_t entry : timeline.categories) {
    const std::optional<JYXList> list = listOf(bits::kCategory.of(entry));
    if (!list || !isWanted(*list, listMask)) continue;
    // Adds to the earlier capacity because two chord categories share one list: 30 events of one
    // and 20 of the other give room for at least 50.
    lists[*list].reserve(lists[*list].capacity() + bits::kEventCount.of(entry));
  }
  // One pass keeps the timeline's order within each list, and the search in SyncService::advance()
  // relies on that order.
  for (const RUTORawEvent& event : timeline.events) {
    const std::optional<JYXList> list = listOf(categoryOf(event));
    if (list && isWanted(*list, listMask)) lists[*list].push_back(syncEvent(timeline, event));
  }
  if (isWanted(kJyxLyrics, listMask)) copyLyrics(timeline, *this);
}

}  // namespace tessaro::music

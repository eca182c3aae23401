/*
 * Gives a read-only view of a handle's blocks and answers questions about its zones, events and
 * lyrics. Zones refer to events by byte offset, which the lookups turn into array indexes, with
 * null for an offset past the last event. The block pointers are tested once, in Timeline::of, and
 * the other methods rely on that. The view owns nothing, so the blocks must outlive it.
 */
#include "music/timeline/Timeline.h"

#include <algorithm>

#include "base/Nullable.h"
#include "music/timeline/EventDecoder.h"

namespace tessaro::music {

std::optional<Timeline> Timeline::of(const RUTOHandle* handle) {
  if (!handle || !handle->header || !handle->zoneTable || !handle->eventPart ||
      !handle->eventPart->audio) {
    return std::nullopt;
  }
  const RUTOAudioInfo& info = *handle->eventPart->audio;
  return Timeline{*handle->header,
                  *handle->zoneTable,
                  *handle->eventPart,
                  info,
                  spanOf(handle->zoneTable->zones, handle->zoneTable->count),
                  spanOf(info.categories, info.categoryCount),
                  spanOf(handle->eventPart->events, info.eventCount)};
}

const RUTORawEvent* Timeline::eventAt(uint32_t offset) const {
  // Division finds the event around the offset: with 3 events, 25 gives index 2, while 30 gives 3
  // and so null.
  return offset / kEventSize < events.size() ? &events[offset / kEventSize] : nullptr;
}

const RUTORawEvent* Timeline::eventExactlyAt(uint32_t offset) const {
  return offset % kEventSize == 0 ? eventAt(offset) : nullptr;
}

const RUTORawEvent* Timeline::markerAt(uint32_t offset, RUTOMarkerSubtype subtype) const {
  const RUTORawEvent* event = eventAt(offset);
  return event && isMarker(*event, subtype) ? event : nullptr;
}

const RUTORawEvent* Timeline::firstZoneStart() const {
  return zones.empty() ? nullptr : eventExactlyAt(zones.front().startMarker);
}

const RUTORawEvent* Timeline::lastZoneEnd() const {
  return zones.empty() ? nullptr : eventExactlyAt(zones.back().endMarker);
}

std::optional<SampleRange> Timeline::rangeOf(const RUTOZone& zone) const {
  const RUTORawEvent* start = markerAt(zone.startMarker, kRutoZoneMarker);
  const RUTORawEvent* end = markerAt(zone.endMarker, kRutoZoneMarker);
  if (!start || !end) return std::nullopt;
  // The end marker stands one sample past the zone, so an end marker at 1000 makes 999 the last
  // sample. The max keeps the subtraction from overflowing at INT32_MIN.
  return SampleRange{start->position, std::max(end->position, INT32_MIN + 1) - 1};
}

float Timeline::averageBpm() const {
  double weighted = 0;
  double bars = 0;
  for (const RUTOZone& zone : zones) {
    if (zone.bpm == RUTO_NO_TEMPO) continue;
    // The mean is weighted by bars: 8 bars at 120 and 4 at 90 give (960 + 360) / 12 = 110.
    weighted += static_cast<double>(zone.bpm) * zone.barCount;
    bars += zone.barCount;
  }
  return bars == 0 ? RUTO_NO_TEMPO : static_cast<float>(weighted / bars);
}

uint16_t Timeline::totalBarCount() const {
  uint16_t total = 0;
  for (const RUTOZone& zone : zones) {
    if (zone.barCount == RUTO_NO_BAR_COUNT) return RUTO_NO_BAR_COUNT;
    total += zone.barCount;
  }
  return total;
}

uint32_t Timeline::listedCount(uint32_t category) const {
  for (const uint32_t entry : categories) {
    if (fallsUnder(bits::kCategory.of(entry), category)) return bits::kEventCount.of(entry);
  }
  return 0;
}

std::vector<LyricsChunk> Timeline::lyricsChunks() const {
  std::vector<LyricsChunk> chunks;
  for (const RUTORawEvent& event : events) {
    if (!isLyrics(event)) continue;
    // A lyrics event that is not later than the chunk's first one adds to its text. The test for
    // empty makes sure that back() has a chunk to return.
    if (chunks.empty() || event.position > chunks.back().first->position) {
      chunks.push_back({&event, {}});
    }
    for (const uint8_t character : lyricsOf(event).text) {
      if (character == 0) break;
      chunks.back().text += static_cast<char>(character);
    }
  }
  return chunks;
}

}  // namespace tessaro::music

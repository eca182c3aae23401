#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "music/timeline/EventWord.h"
#include "tessaro/Ruto.h"

namespace tessaro::music {

// Sizes in the frame.
inline constexpr uint32_t kZoneSize = 58;
inline constexpr uint32_t kCategoryEntrySize = 4;
inline constexpr uint32_t kEventSize = 10;

// Both ends belong to it.
struct SampleRange {
  int32_t start;
  int32_t end;

  bool holds(int32_t position) const { return start <= position && position <= end; }
};

// The text of the lyrics events at one position.
struct LyricsChunk {
  const RUTORawEvent* first;
  std::string text;
};

// A view of the blocks of a RUTOHandle, which need not have been validated.
struct Timeline {
  // None when the handle or one of its blocks is missing.
  static std::optional<Timeline> of(const RUTOHandle* handle);

  // The event that a marker offset points into; null past the last one.
  const RUTORawEvent* eventAt(uint32_t offset) const;
  // The same, but null unless the offset is that of the event's first byte.
  const RUTORawEvent* eventExactlyAt(uint32_t offset) const;
  // The same, but null unless the event is a marker of that subtype.
  const RUTORawEvent* markerAt(uint32_t offset, RUTOMarkerSubtype subtype) const;

  // The events at which the zones begin and end; null where there is none.
  const RUTORawEvent* firstZoneStart() const;
  const RUTORawEvent* lastZoneEnd() const;

  // None when the zone does not lie between two zone markers.
  std::optional<SampleRange> rangeOf(const RUTOZone& zone) const;

  float averageBpm() const;
  uint16_t totalBarCount() const;

  // What the category table promises. kRutoPrivate stands for the categories above it.
  uint32_t listedCount(uint32_t category) const;

  std::vector<LyricsChunk> lyricsChunks() const;

  const RUTOHeaderInfo& header;
  const RUTOZoneTable& zoneTable;
  const RUTOEventPart& eventPart;
  const RUTOAudioInfo& audio;
  std::span<const RUTOZone> zones;
  std::span<const uint32_t> categories;
  std::span<const RUTORawEvent> events;
};

inline bool hasMeter(const RUTOZone& zone) {
  return zone.noteValue != RUTO_NO_METER || zone.beatsPerBar != RUTO_NO_METER;
}

// Whether the ...ByCategory functions count `category` under `key`.
inline bool fallsUnder(uint32_t category, uint32_t key) {
  return key == kRutoPrivate ? category > key : category == key;
}

// The frame of every reader of a handle: runs `body` on its timeline once the outputs are there.
template <typename Body>
int readTimeline(const RUTOHandle* handle, std::initializer_list<const void*> outputs, Body body) {
  const std::optional<Timeline> timeline = Timeline::of(handle);
  if (!timeline) return kRutoNoData;
  for (const void* output : outputs) {
    if (!output) return kRutoInvalidArgument;
  }
  return body(*timeline);
}

// A reader whose one output cannot fail.
template <typename Value, typename Get>
int readValue(const RUTOHandle* handle, Value* output, Get get) {
  return readTimeline(handle, {output}, [&](const Timeline& timeline) {
    *output = static_cast<Value>(get(timeline));
    return kRutoOk;
  });
}

}  // namespace tessaro::music

/*
 * Builds a RUTOHandle from a frame held in memory or fetched through a callback. Both entry points
 * come down to decodeTimeline, which reads the blocks in frame order, so the order of the read
 * calls is the format itself. A short frame does not stop the readers: the ByteReader keeps the
 * failure and decodeTimeline tests it once they are done. Timelines of the first version are then
 * mended in place, before the handle is passed on.
 */
#include "music/timeline/TimelineDecoder.h"

#include <memory>
#include <new>

#include "base/Allocation.h"
#include "music/timeline/Timeline.h"

namespace tessaro::music {
namespace {

constexpr uint16_t kLegacyVersion = 0x0100;
constexpr uint32_t kFirstBeatOfSong = bits::kBar.holding(1) | bits::kBeat.holding(1);
constexpr uint32_t kCommonTime = bits::kNoteValue.holding(4) | bits::kBeatsPerBar.holding(4);

// A zeroed block; null for a count of 0.
template <typename T>
T* newBlock(size_t count = 1) {
  if (count == 0) return nullptr;
  // The division catches a count whose size in bytes would not fit size_t and would otherwise wrap
  // to a small block.
  T* block =
      static_cast<T*>(count <= SIZE_MAX / sizeof(T) ? ruto_malloc(count * sizeof(T)) : nullptr);
  if (!block) throw std::bad_alloc();
  std::uninitialized_value_construct_n(block, count);
  return block;
}

// Null, with the reader failed, when the frame does not hold that many.
template <typename T>
T* readArray(ByteReader& in, uint32_t count, uint32_t itemSize, T (*readItem)(ByteReader&)) {
  // The bytes are claimed before memory is, so a count larger than the frame fails here without a
  // huge allocation. The product needs 64 bits: 500,000,000 events of 10 bytes are 5,000,000,000,
  // beyond uint32_t.
  ByteReader items(in.bytes(uint64_t{count} * itemSize));
  if (!in.ok()) return nullptr;
  T* array = newBlock<T>(count);
  std::generate_n(array, count, [&] { return readItem(items); });
  return array;
}

RUTOZone readZone(ByteReader& in) {
  RUTOZone zone{};
  zone.index = in.u16be();
  for (uint32_t* marker : {&zone.startMarker, &zone.endMarker, &zone.marker32, &zone.marker33,
                           &zone.marker40, &zone.marker41}) {
    *marker = in.u32be();
  }
  zone.bpm = in.f32be();
  zone.noteValue = in.u8();
  zone.beatsPerBar = in.u8();
  zone.barCount = in.u16be();
  zone.keyWord = in.u16be();
  zone.reservedShort = in.u16be();
  // The fields above take 38 bytes; the reserved words bring the zone to kZoneSize, 58.
  for (uint32_t& reserved : zone.reserved) reserved = in.u32be();
  return zone;
}

uint32_t readCategory(ByteReader& in) { return in.u32be(); }

RUTORawEvent readEvent(ByteReader& in) {
  RUTORawEvent event{};
  event.barAndBeat = in.u16be();
  event.word = in.u32be();
  event.position = in.i32be();
  return event;
}

void readZoneTable(ByteReader& in, RUTOZoneTable& table) {
  table.size = in.u32be();
  table.count = in.u16be();
  table.zones = readArray(in, table.count, kZoneSize, readZone);
}

void readAudioInfo(ByteReader& in, RUTOAudioInfo& audio) {
  audio.samplingRate = in.u32be();
  audio.totalSamples = in.u32be();
  audio.effectiveStart = in.u32be();
  audio.effectiveEnd = in.u32be();
  audio.channelCount = in.u8();
  audio.bitCount = in.u8();
  audio.categoryCount = in.u16be();
  audio.masterTune = in.u32be();
  audio.eventCount = in.u32be();
  audio.categories = readArray(in, audio.categoryCount, kCategoryEntrySize, readCategory);
}

void readEventPart(ByteReader& in, RUTOEventPart& part) {
  part.size = in.u32be();
  part.audioInfoSize = in.u32be();
  part.audio = newBlock<RUTOAudioInfo>();
  // The event count comes with the audio info, so this has to run before the events are read.
  readAudioInfo(in, *part.audio);
  part.eventsAreaSize = in.u32be();
  part.events = readArray(in, part.audio->eventCount, kEventSize, readEvent);
}

void mendLegacyRange(const Timeline& timeline, RUTOAudioInfo& audio) {
  if (const RUTORawEvent* start = timeline.firstZoneStart()) {
    audio.effectiveStart = std::max(start->position, 0);
  }
  // With no samples, totalSamples - 1 below would wrap to the largest uint32_t.
  if (audio.totalSamples == 0) return;
  // With 1000 samples an end of 1200 becomes 999, and a last zone that ends at 900 then brings it
  // down to 899.
  audio.effectiveEnd = std::min(audio.effectiveEnd, audio.totalSamples - 1);
  const RUTORawEvent* end =
      timeline.zones.empty() ? nullptr : timeline.eventAt(timeline.zones.back().endMarker);
  if (end && std::cmp_less_equal(end->position, audio.effectiveEnd)) {
    audio.effectiveEnd = static_cast<uint32_t>(end->position) - 1;
  }
}

void mendLegacyEvent(RUTORawEvent& event) {
  if (categoryOf(event) == kRutoBeat && event.barAndBeat == kFirstBeatOfSong) {
    event.word |= bits::kBarHead.mask();
  } else if (isMarker(event, kRutoKeyMarker)) {
    // mendLegacy sets the same bits in the zone's keyWord. The validator compares the two numbers,
    // so they have to change together.
    event.word |= bits::kMarkerNumber.holding(bits::kMode.mask());
  } else if (isMarker(event, kRutoMeterMarker)) {
    // The old number is cleared first, since OR alone would leave its bits set in the word.
    event.word = (event.word & ~bits::kMarkerNumber.mask()) | kCommonTime;
  }
}

// Timelines of the first version know only major keys and common time, do not flag their first bar
// and let the effective range stray outside the zones.
void mendLegacy(RUTOHandle& handle) {
  const Timeline timeline = *Timeline::of(&handle);
  for (RUTOZone& zone : std::span(handle.zoneTable->zones, timeline.zones.size())) {
    zone.keyWord |= bits::kMode.mask();
  }
  mendLegacyRange(timeline, *handle.eventPart->audio);
  std::for_each_n(handle.eventPart->events, timeline.events.size(), mendLegacyEvent);
}

}  // namespace

void* ruto_malloc(size_t size) noexcept { return ::operator new(size, std::nothrow); }

void ruto_free(void* block) noexcept { ::operator delete(block); }

RUTOStatus decodeTimeline(const ZELKAFrameHeader& header, ByteSpan payload,
                          RUTOHandle& handle) noexcept {
  return guarded(kRutoOutOfMemory, [&] {
    // The blocks belong to `decoded` until release(), so a return or an exception before that
    // gives them back and leaves `handle` untouched.
    OwnedHandle decoded;
    decoded->header = newBlock<RUTOHeaderInfo>();
    decoded->zoneTable = newBlock<RUTOZoneTable>();
    decoded->eventPart = newBlock<RUTOEventPart>();

    ByteReader in(payload);
    *decoded->header = header;
    readZoneTable(in, *decoded->zoneTable);
    readEventPart(in, *decoded->eventPart);
    // A short frame can leave an array null beside a count that is not 0, so mendLegacy must not
    // walk the arrays before this test.
    if (!in.ok()) return kRutoFormatError;

    if (textOf(header.owner) == kFormatOwner && header.version == kLegacyVersion) {
      mendLegacy(*decoded.get());
    }
    handle = decoded.release();
    return kRutoOk;
  });
}

RUTOStatus rutoSetBuffer(ByteSpan frame, RUTOHandle& handle) noexcept {
  ByteReader in(frame);
  const ZELKAFrameHeader header = readFrameHeader(in);
  return decodeTimeline(header, in.rest(), handle);
}

RUTOStatus rutoSetBuffer2(ZELKAReadCallback read, void* user, uint32_t offset,
                          RUTOHandle& handle) noexcept {
  return guarded(kRutoOutOfMemory, [&] {
    ByteSource source(read, user);
    const std::optional<Frame> frame = frameAt(source, offset);
    const std::optional<ByteSpan> payload = frame ? wholePayload(source, *frame) : std::nullopt;
    // A frame that is not found and a payload that cannot be had whole both end as a format error.
    return payload ? decodeTimeline(frame->header, *payload, handle) : kRutoFormatError;
  });
}

}  // namespace tessaro::music

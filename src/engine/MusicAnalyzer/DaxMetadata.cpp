// Setting a song and querying it. DaxMetadataTables.cpp makes the tables.

#include "engine/MusicAnalyzer/DaxMetadata.h"

#include "base/Allocation.h"
#include "base/Nullable.h"
#include "music/container/Frame.h"

namespace tessaro {
namespace {

// Stored vocal values are divided by this, so a value of 32 reads as a probability of 1 and 24 as
// 0.75.
constexpr double kFullVocalValue = 32;

// The first word of the first chorus frame of that version. That word is all it asks of the frame,
// which may be cut short.
std::optional<int32_t> findStoredSabi(ByteSpan container, uint16_t version) {
  ByteReader in(container);
  while (true) {
    // Running out of frames shows up as a failed header read, which is what ends the loop.
    const ZELKAFrameHeader header = music::readFrameHeader(in);
    if (!in.ok()) return std::nullopt;
    // A matching frame with fewer than four bytes left is passed over like one of another version,
    // and the search goes on.
    if (music::typeOf(header) == kZelkaFrameSTSA && header.version == version &&
        in.holds(sizeof(int32_t))) {
      return in.i32be();
    }
    in.skip(header.payloadSize);
  }
}

// The first timeline of that version, or else the first of all.
int chooseTimeline(ByteSpan container, uint32_t count, uint16_t version, uint32_t& chosen) {
  // Index 0 stands unless a version matches, so a container without the wanted version still
  // yields a timeline.
  chosen = 0;
  for (uint32_t index = 0; index < count; ++index) {
    JYXFrameInfo frame{};
    // The question is for frame 0 of a span that shrinks from the front, while index keeps
    // counting from the start of the container. If the third timeline matches, two frames have
    // been cut off and chosen is 2, which is the number jyxSetSync needs for the whole container.
    const int status = jyxGetFrameInfo(container.data(), static_cast<uint32_t>(container.size()),
                                       kJyxTimelineFrame, 0, &frame);
    if (status != kJyxOk) return status;
    if (frame.version == version) {
      chosen = index;
      break;
    }
    // Asking by index would walk the container from its start for every frame.
    container = container.subspan(frame.offset + frame.length);
  }
  return kJyxOk;
}

// Returns the beat's own index in the table, which can differ from the index asked for when a
// filter skips beats. The output is written only when there is a beat.
int deliver(const std::optional<_BEAT_INFO>& beat, _BEAT_INFO& out) {
  if (!beat) return kNotFound;
  out = *beat;
  return beat->index;
}

// Turns the row index that copyRow returns into a plain 0 for success, for the queries where the
// caller already knows the index.
int zeroIfFound(int index) { return index == kNotFound ? kNotFound : 0; }

}  // namespace

DaxMetadata::DaxMetadata() { jyxInitialize(); }

DaxMetadata::~DaxMetadata() {
  // The slot has to be given back before jyxFinalize ends this object's use of the service. The
  // qualified name states which version runs, since a derived part is already gone by now.
  DaxMetadata::unsetMetadata();
  jyxFinalize();
}

int DaxMetadata::setMetadata(const uint8_t* data, uint32_t size, uint16_t version) {
  // This is a virtual call, so a derived reading drops its own results too. From here on a failure
  // leaves the former song unset.
  unsetMetadata();
  const ByteSpan container = spanOf(data, size);
  const std::optional<int32_t> sabi = findStoredSabi(container, version);
  // A negative chorus position counts as a missing chorus frame.
  if (!sabi || *sabi < 0) return kMetadataMissing;
  tables_.storedSabi = *sabi;

  const int status = openSlot(container, version);
  // A good status without a slot means that the container has no timeline. The song is then
  // accepted with empty tables, keeping just the stored chorus position.
  if (status != kJyxOk || syncId_ == kNoSlot) return status;
  // The tables come last because they are read through syncId_. If they fail, the slot and the
  // rows made so far stay until the next unsetMetadata.
  return guarded(kMetadataOutOfMemory, [&] { return prepareTables(); });
}

int DaxMetadata::openSlot(ByteSpan container, uint16_t version) {
  const auto size = static_cast<uint32_t>(container.size());
  uint32_t count = 0;
  uint32_t chosen = 0;
  int status = jyxGetFrameCount(container.data(), size, kJyxTimelineFrame, &count);
  if (status == kJyxOk) status = chooseTimeline(container, count, version, chosen);
  // With no timeline this returns kJyxOk and leaves syncId_ at kNoSlot, the pair that setMetadata
  // takes for a song that answers nothing.
  if (status != kJyxOk || count == 0) return status;
  return jyxSetSync(container.data(), size, chosen, JYX_ALL_LISTS, nullptr, nullptr, &syncId_);
}

void DaxMetadata::unsetMetadata() {
  // The member is reset in the same step that hands the slot back, so a second call finds kNoSlot
  // and does not release it twice.
  if (syncId_ != kNoSlot) jyxUnsetSync(std::exchange(syncId_, kNoSlot));
  tables_ = {};
}

int DaxMetadata::setPosition(int32_t pos) {
  return jyxSetCurrentPosition(syncId_, pos) == kJyxOk ? 0 : kNotFound;
}

int DaxMetadata::updatePosition(int32_t pos) {
  return jyxUpdateCurrentPosition(syncId_, pos) == kJyxOk ? 0 : kNotFound;
}

// A refused request gives a negative count, so a loop that runs up to it does nothing.
int DaxMetadata::eventCount(JYXList list) const {
  uint32_t count = 0;
  return jyxGetEventCount(syncId_, list, &count) == kJyxOk ? static_cast<int>(count) : kNotFound;
}

int DaxMetadata::getOutlineEventData(int index, int32_t& time, JYXSyncEvent& event) const {
  if (jyxGetEventData(syncId_, kJyxMarkers, index, &event) != kJyxOk) return kNoOutlineEvent;
  time = event.time;
  return index;
}

int DaxMetadata::getBeatDataBlock(_BEAT_INFO* out, int count) const {
  return copyFirstRows(tables_.beats.all(), out, count);
}

int DaxMetadata::getBeatEventData(int index, _BEAT_INFO& out, BeatFilter filter) const {
  return deliver(tables_.beats.from(index, filter), out);
}

int DaxMetadata::getBeatInfoByPos(int32_t pos, _BEAT_INFO& out, BeatFilter filter) const {
  return deliver(tables_.beats.around(pos, filter), out);
}

int DaxMetadata::countBarAndBeat(int32_t start, int32_t end, int32_t& bars, int32_t& beats) const {
  // Without this check a missing song would look like a stretch with no bars and no beats.
  if (syncId_ == kNoSlot) return kNotFound;
  bars = tables_.beats.countBars(start, end);
  beats = tables_.beats.countBeats(start, end);
  return 0;
}

int DaxMetadata::getZoneCount() const {
  // A song without zones gives kNotFound and not 0, the same answer as no song at all.
  return tables_.zones.empty() ? kNotFound : rowCount(tables_.zones);
}

int DaxMetadata::getZoneDataBlock(_ZONE_INFO* out, int count) const {
  return copyFirstRows(tables_.zones, out, count);
}

int DaxMetadata::getZoneInfoByPos(int32_t pos, _ZONE_INFO& out) const {
  return copyRowAt(tables_.zones, pos, out);
}

int DaxMetadata::getZoneInfoByIndex(int index, _ZONE_INFO& out) const {
  return zeroIfFound(copyRow(tables_.zones, index, out));
}

int DaxMetadata::getMelodyDataBlock(_MELODY_INFO* out, int count) const {
  return copyFirstRows(tables_.melodies, out, count);
}

int DaxMetadata::getMelodyInfoByPos(int32_t pos, _MELODY_INFO& out) const {
  return copyRowAt(tables_.melodies, pos, out);
}

int DaxMetadata::getMelodyInfoByIndex(int index, _MELODY_INFO& out) const {
  return zeroIfFound(copyRow(tables_.melodies, index, out));
}

int DaxMetadata::getInstrumentDataBlock(_INSTRUMENT_INFO* out, int count) const {
  return copyFirstRows(tables_.vocals, out, count);
}

int DaxMetadata::getInstrumentInfoByIndex(int index, _INSTRUMENT_INFO& out) const {
  return zeroIfFound(copyRow(tables_.vocals, index, out));
}

double DaxMetadata::getInstrumentProbabilityByPos(int32_t pos) const {
  if (syncId_ == kNoSlot) return kNotFound;
  const std::vector<_INSTRUMENT_INFO>& curve = tables_.vocals;
  // Rows must be in order of start for this search. It finds the first row that starts after pos,
  // so the row before it is the one in force.
  const auto later = std::partition_point(
      curve.begin(), curve.end(), [&](const _INSTRUMENT_INFO& row) { return row.start <= pos; });
  // Before the first vocal event, or with an empty curve, nobody is taken to sing.
  if (later == curve.begin()) return 0;

  const _INSTRUMENT_INFO& row = *std::prev(later);
  // Both differences are taken in double, where two distant 32-bit times cannot overflow.
  const double elapsed = static_cast<double>(pos) - row.start;
  const double length = static_cast<double>(row.end) - row.start;
  // The value moves in a straight line across the row. For a row from 1000 to 3000 going from 8 to
  // 24, position 1500 gives a change of 500 * 16 / 2000 = 4, and the result is (8 + 4) / 32 =
  // 0.375. A row without length keeps its start value, which also avoids a division by zero. The
  // last row has equal start and end values, so positions beyond it keep that value.
  const double change = length > 0 ? elapsed * (row.endValue - row.startValue) / length : 0;
  return (row.startValue + change) / kFullVocalValue;
}

int DaxMetadata::getChordCount() const {
  return tables_.chords.empty() ? kNotFound : rowCount(tables_.chords);
}

int DaxMetadata::getChordBlock(_CHORD_INFO* out, int count) const {
  return copyFirstRows(tables_.chords, out, count);
}

int DaxMetadata::getChordInfoByPos(int32_t pos, _CHORD_INFO& out) const {
  return copyRowAt(tables_.chords, pos, out);
}

}  // namespace tessaro

// Makes the tables of a DaxMetadata from its slot.

#include <array>

#include "engine/MusicAnalyzer/ChordMarks.h"
#include "engine/MusicAnalyzer/DaxMetadata.h"
#include "engine/common/DaxLog.h"

namespace tessaro {
namespace {

constexpr char kLogTag[] = "DaxMetadata";

constexpr int kSecondsPerMinute = 60;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int32_t kQuarterNote = 4;
constexpr int kModeShift = 8;
constexpr uint8_t kVocalPart = 0;

_ZONE_INFO readZone(JYXSyncID slot, uint16_t index) {
  _ZONE_INFO zone{.index = index};
  // These start at 0 because the results of the calls below are not checked; scaledBeats has a
  // case for a note value of 0.
  uint8_t noteValue = 0, beatsPerBar = 0, tonic = 0, mode = 0, further = 0;
  jyxGetZoneRange(slot, index, &zone.start, &zone.end);
  jyxGetZoneBPM(slot, index, &zone.bpm);
  jyxGetZoneMeter(slot, index, &noteValue, &beatsPerBar);
  jyxGetZoneKey(slot, index, &tonic, &mode, &further);
  zone.noteValue = noteValue;
  zone.beatsPerBar = beatsPerBar;
  // The mode goes into the high byte and the further value into the low one: mode 1 with 3 gives
  // 0x0103.
  zone.keyWord = static_cast<uint16_t>(mode << kModeShift | further);
  return zone;
}

// A zone's beats as they count towards the tempo of the song.
int64_t scaledBeats(const _ZONE_INFO& zone) {
  // A zone without a note value counts its beats unscaled.
  if (zone.noteValue == 0) return zone.beatCount;
  return int64_t{zone.beatCount} * zone.noteValue / kQuarterNote;
}

int32_t rootTone(const JYXChordData& chord) {
  // The tone remains RUTO_NO_TONE if the service writes none.
  uint8_t tone = RUTO_NO_TONE;
  jyxGetAbsoluteToneNumber(chord.tonic, chord.mode, chord.degree, chord.accidental, &tone);
  return tone;
}

template <typename Row>
double lengthOf(const Row& row) {
  // Converting before subtracting keeps the difference from overflowing and makes divisions by it
  // fractional.
  return static_cast<double>(row.end) - row.start;
}

// Adds a row that lasts to the end of the song, and ends the one before where it starts.
template <typename Row>
Row& openRow(std::vector<Row>& table, int32_t start, int32_t songDuration) {
  // Starts at 0 and 5000 in a song of 9000 give the rows 0..5000 and 5000..9000. Rows therefore
  // join without gaps, and a row's end is final only once the next one has been opened.
  if (!table.empty()) table.back().end = start;
  Row row;
  row.index = rowCount(table);
  row.start = start;
  row.end = songDuration;
  // The reference holds until the next row is added, which may move the table.
  return table.emplace_back(row);
}

}  // namespace

JYXSyncEvent DaxMetadata::eventOf(JYXList list, int index) const {
  JYXSyncEvent event{};
  jyxGetEventData(syncId_, list, index, &event);
  return event;
}

// The order matters: openRow needs the duration for the end of a last row, and zones and sections
// count their bars and beats in the finished beat table.
int DaxMetadata::prepareTables() {
  uint32_t duration = 0;
  if (const int status = jyxGetDuration(syncId_, &duration)) return status;
  // Times in the tables are signed 32-bit numbers, so a longer song cannot be represented and is
  // refused.
  if (!std::in_range<int32_t>(duration)) return kMetadataUnusable;
  tables_.duration = static_cast<int32_t>(duration);

  const int beatCount = getBeatCount();
  tables_.beats.reserve(beatCount);
  for (int i = 0; i < beatCount; ++i) tables_.beats.append(eventOf(kJyxBeats, i));
  prepareZoneInfo();
  if (!prepareMelodyInfo()) return kMetadataUnusable;
  prepareInstrumentInfo();
  return kStatusOk;
}

void DaxMetadata::prepareZoneInfo() {
  uint16_t count = 0;
  jyxGetZoneCount(syncId_, &count);
  int64_t beats = 0;
  for (uint16_t index = 0; index < count; ++index) {
    _ZONE_INFO& zone = tables_.zones.emplace_back(readZone(syncId_, index));
    // Fills the counts in the stored row. It depends on the slot being open and the beats being
    // read.
    countBarAndBeat(zone.start, zone.end, zone.barCount, zone.beatCount);
    beats += scaledBeats(zone);
  }

  // Leaves the tempo at 0, as the division below would have no length to divide by.
  if (tables_.duration == 0) {
    DAX_WARN(
        "DaxMetadata::prepareZoneInfo() warning m_lfSongBPM = 0(because of m_nDuration == 0)\n");
    return;
  }
  const float seconds = static_cast<float>(tables_.duration) / kMillisecondsPerSecond;
  // The tempo is an average over the whole song: 360 scaled beats in 180000 ms are 360 * 60 / 180
  // = 120 a minute.
  tables_.bpm = static_cast<float>(beats * kSecondsPerMinute) / seconds;
}

bool DaxMetadata::prepareMelodyInfo() {
  std::array<int32_t, kMelodyCodeCount> occurrences{};
  for (int i = 0, count = eventCount(kJyxMelodies); i < count; ++i) {
    const JYXSyncEvent event = eventOf(kJyxMelodies, i);
    _BEAT_INFO beat;
    // A section start for which no beat is found, added beats aside, makes the whole song
    // unusable.
    if (getBeatInfoByPos(event.time, beat, {.skipAddBeats = true}) == kNotFound) return false;
    _MELODY_INFO& section = openRow(tables_.melodies, event.time, tables_.duration);
    section.bar = beat.bar;
    section.beat = beat.number;
    section.code = static_cast<MelodyCode>(event.data.melody.code);
    // Counts from 1 for each code, so the second section with the same code gets 2.
    section.occurrence = ++occurrences[event.data.melody.code];
  }

  // This needs a pass of its own because a section's end is not known until the next one has been
  // read.
  for (_MELODY_INFO& section : tables_.melodies) {
    // Refuses two sections at the same time, sections out of order, and a last one that starts at
    // or after the song's end. It also keeps the tempo below from dividing by zero.
    if (section.end <= section.start) return false;
    countBarAndBeat(section.start, section.end, section.barCount, section.beatCount);
    // A section of 32 beats that lasts 16000 ms gets 32 * 60 / 16 = 120.
    section.bpm = static_cast<double>(section.beatCount) * kSecondsPerMinute /
                  (lengthOf(section) / kMillisecondsPerSecond);
  }
  return true;
}

void DaxMetadata::prepareInstrumentInfo() {
  std::vector<_INSTRUMENT_INFO>& curve = tables_.vocals;
  for (int i = 0, count = eventCount(kJyxInstruments); i < count; ++i) {
    const JYXSyncEvent event = eventOf(kJyxInstruments, i);
    const RUTOInstrumentData& data = event.data.instrument;
    if (data.part != kVocalPart) continue;
    // A row ends at the value with which the next vocal event starts, so the curve has no jumps.
    // Values of 8 at 1000 and 24 at 3000 make a rising row from 8 to 24, then a flat one at 24.
    if (!curve.empty()) curve.back().endValue = data.value;
    _INSTRUMENT_INFO& row = openRow(curve, event.time, tables_.duration);
    row.kind = data.kind;
    row.startValue = row.endValue = data.value;
  }
  for (_INSTRUMENT_INFO& row : curve) {
    // The slope is the change for each millisecond, here (24 - 8) / 2000 = 0.008. A row without
    // length is left out to avoid dividing by zero.
    if (row.end > row.start) row.slope = (row.endValue - row.startValue) / lengthOf(row);
  }
}

void DaxMetadata::prepareChordInfo() {
  std::vector<_CHORD_INFO>& chords = tables_.chords;
  const int count = eventCount(kJyxChords);
  chords.reserve(count);
  for (int i = 0; i < count; ++i) {
    const JYXSyncEvent event = eventOf(kJyxChords, i);
    if (!chords.empty()) {
      // This has to come before openRow, after which back() would be the new chord. The chord
      // before lasts until this event.
      chords.back().beatCount = tables_.beats.countBeats(chords.back().start, event.time);
    }
    const JYXChordData& data = event.data.chord;
    _CHORD_INFO& chord = openRow(chords, event.time, tables_.duration);
    chord.tone = rootTone(data);
    chord.degree = data.degree;
    chord.accidental = data.accidental;
    chord.type = data.type;
    chord.tonic = data.tonic;
    chord.isMajorKey = data.mode == kRutoMajor;
  }
  // Marking waits until the list is complete, with each chord's end in place, and needs the
  // sections that prepareMelodyInfo made.
  markChords(chords, tables_.melodies);
}

}  // namespace tessaro

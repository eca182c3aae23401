/*
 * Builds the bytes of a music-structure container from a list of zones and events. SongBuilder
 * only collects them; timeline() walks the zones beat by beat, turns beats into sample positions
 * and merges in the added events, and frames() puts the summary frames before it. FrameBuilder
 * writes a head and payload, and containerOf joins the frames. Sizes and counts come from
 * recount(), which closeSong calls last, so a test can alter a field afterwards and frame() writes
 * it as it stands. A song needs at least one zone.
 */
#include "support/SongBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace tessaro::test {
namespace {

constexpr uint32_t kSamplingRate = 44100;
// Must equal what writeZone puts out: 38 bytes of named fields and 20 of reserved words.
constexpr uint32_t kZoneBytes = 58;
// An event is written as a 16-bit place, a 32-bit word and a 32-bit position.
constexpr uint32_t kEventBytes = 10;
// The bar sits above the low four bits, which hold the beat; here the beat is 0, as the end
// markers belong to none.
constexpr uint16_t kNoBar = RUTO_NO_BAR << 4;
constexpr uint32_t kClosingZone = 65535;
constexpr uint32_t kAccent = 120;
constexpr uint32_t kNoAccent = 64;

template <typename T>
uint32_t countOf(const std::vector<T>& items) {
  return static_cast<uint32_t>(items.size());
}

void writeZone(ByteWriter& out, const RUTOZone& zone) {
  out.u16be(zone.index).u32be(zone.startMarker).u32be(zone.endMarker);
  out.u32be(zone.marker32).u32be(zone.marker33).u32be(zone.marker40).u32be(zone.marker41);
  out.f32be(zone.bpm).u8(zone.noteValue).u8(zone.beatsPerBar).u16be(zone.barCount);
  out.u16be(zone.keyWord).u16be(zone.reservedShort);
  for (const uint32_t reserved : zone.reserved) out.u32be(reserved);
}

// Adds the zone's row and the markers that open it.
void openZone(TimelineFields& fields, int bars, const ZoneStyle& style, uint16_t barAndBeat,
              int32_t position) {
  RUTOZone row{};
  row.index = static_cast<uint16_t>(fields.zones.size());
  // Markers are byte offsets into the event area, taken before this zone's own events are added.
  // After a first zone of four 4/4 bars, with 5 markers, 16 beats and nothing else, the second
  // starts at 21 * 10 = 210.
  row.startMarker = countOf(fields.events) * kEventBytes;
  row.marker32 = row.marker33 = row.marker40 = row.marker41 = RUTO_NO_MARKER;
  row.bpm = style.bpm;
  row.noteValue = style.noteValue;
  row.beatsPerBar = style.beatsPerBar;
  row.barCount = static_cast<uint16_t>(bars);
  // The mode goes in bit 7 and the tonic below it: major on 1 gives 129.
  row.keyWord = static_cast<uint16_t>(style.isMajor << 7 | style.tonic);
  // A zone ends where the next begins, which is known only now. closeSong does the same for the
  // last zone.
  if (row.index > 0) fields.zones.back().endMarker = row.startMarker;
  fields.zones.push_back(row);

  const auto mark = [&](uint32_t subtype, uint32_t number) {
    fields.events.push_back({barAndBeat, word::marker(subtype, number), position});
  };
  mark(kRutoZoneMarker, row.index);
  mark(kRutoKeyMarker, row.keyWord);
  mark(kRutoTempoMarker, static_cast<uint32_t>(row.bpm));
  mark(kRutoMeterMarker, row.noteValue << 8 | row.beatsPerBar);
  if (row.index == 0) mark(kRutoSongStartMarker, 0);
}

// The order matters: the end marker still belongs to the last zone, so that zone's end is taken
// after it, and the closing zone marker falls outside all zones.
void closeSong(TimelineFields& fields, int32_t end) {
  fields.events.push_back({kNoBar, word::marker(kRutoSongEndMarker), end});
  fields.zones.back().endMarker = countOf(fields.events) * kEventBytes;
  fields.events.push_back({kNoBar, word::marker(kRutoZoneMarker, kClosingZone), end});

  fields.audio.samplingRate = kSamplingRate;
  fields.audio.totalSamples = end;
  fields.audio.effectiveEnd = end - 1;
  fields.audio.channelCount = 2;
  fields.audio.bitCount = 16;
  fields.audio.masterTune = 440;
  fields.recount();
}

// Two bars of chords: degree, type and length in beats.
struct Chord {
  uint32_t degree, type;
  int beats;
};
// The lengths in each row add up to eight beats, such as 2 + 2 + 4. plausibleSong relies on this
// to finish a section exactly on its last beat.
const std::vector<std::vector<Chord>> kPhrases = {
    {{1, 0, 4}, {4, 0, 4}},
    {{6, 1, 4}, {5, 19, 4}},
    {{1, 0, 4}, {5, 0, 4}},
    {{2, 20, 2}, {5, 19, 2}, {1, 0, 4}},
    {{4, 0, 2}, {3, 1, 2}, {2, 1, 2}, {5, 0, 2}},
    {{3, 19, 4}, {6, 1, 4}},
    {{4, 1, 3}, {7, 3, 1}, {1, 21, 4}},
};

}  // namespace

// The size field counts the payload alone, without the head in front of it.
Bytes FrameBuilder::build() const {
  ByteWriter out;
  out.text(tag).text(owner).text(word).u16be(version).u16be(secondId);
  return out.u32be(countOf(payload)).bytes(payload).take();
}

Bytes containerOf(const std::vector<FrameBuilder>& frames) {
  ByteWriter out;
  for (const FrameBuilder& frame : frames) out.bytes(frame.build());
  return out.take();
}

uint32_t readFromBytes(void* bytes, uint8_t* destination, uint32_t count, uint32_t offset) {
  const Bytes& all = *static_cast<const Bytes*>(bytes);
  // Checked first, so that the subtraction below cannot wrap; a read that starts at or past the
  // end yields 0 bytes, and one that crosses it is shortened.
  if (offset >= all.size()) return 0;
  count = std::min(count, countOf(all) - offset);
  std::copy_n(all.begin() + offset, count, destination);
  return count;
}

// A category is the top byte of an event word. The map yields one table entry for each category
// present, in ascending order, with its number of events in the lower bits.
void TimelineFields::recount() {
  std::map<uint32_t, uint32_t> counts;
  for (const RUTORawEvent& event : events) ++counts[event.word >> 24];
  categories.clear();
  for (const auto& [category, count] : counts) categories.push_back(word::of(category, count));

  audio.categoryCount = static_cast<uint16_t>(categories.size());
  audio.eventCount = countOf(events);
  // Each size leaves out its own four bytes. Here 2 is the zone count, 28 below is the fixed audio
  // fields, and 8 is the two size fields inside the event part.
  zoneTableSize = 2 + kZoneBytes * countOf(zones);
  audioInfoSize = 28 + 4 * countOf(categories);
  eventsAreaSize = kEventBytes * countOf(events);
  eventPartSize = 8 + audioInfoSize + eventsAreaSize;
}

FrameBuilder TimelineFields::frame() const {
  ByteWriter out;
  out.u32be(zoneTableSize).u16be(static_cast<uint16_t>(zones.size()));
  for (const RUTOZone& zone : zones) writeZone(out, zone);
  out.u32be(eventPartSize).u32be(audioInfoSize).u32be(audio.samplingRate);
  out.u32be(audio.totalSamples).u32be(audio.effectiveStart).u32be(audio.effectiveEnd);
  out.u8(audio.channelCount).u8(audio.bitCount).u16be(audio.categoryCount);
  out.u32be(audio.masterTune).u32be(audio.eventCount);
  for (const uint32_t entry : categories) out.u32be(entry);
  out.u32be(eventsAreaSize);
  for (const RUTORawEvent& event : events) {
    out.u16be(event.barAndBeat).u32be(event.word).i32be(event.position);
  }
  FrameBuilder whole = header;
  whole.payload = out.take();
  return whole;
}

SongBuilder& SongBuilder::zone(int bars, ZoneStyle style) {
  zones_.push_back({bars, style});
  return *this;
}

SongBuilder& SongBuilder::event(double beat, uint32_t eventWord) {
  events_.push_back({beat, eventWord});
  return *this;
}

SongBuilder& SongBuilder::version(uint16_t version) {
  version_ = version;
  return *this;
}

SongBuilder& SongBuilder::bestChorus(uint32_t milliseconds) {
  bestChorus_ = milliseconds;
  return *this;
}

// Works on a sorted copy of the events, so the builder stays unchanged and can be built again. The
// stable sort keeps events of equal beat in the order they were added.
TimelineFields SongBuilder::timeline() const {
  std::vector<Event> extras = events_;
  std::stable_sort(extras.begin(), extras.end(),
                   [](const Event& a, const Event& b) { return a.beat < b.beat; });
  auto extra = extras.begin();

  TimelineFields fields;
  fields.header.version = version_;
  int firstBeat = 0;
  int firstBar = 1;
  int32_t start = 0;
  for (const Zone& zone : zones_) {
    const int barLength = zone.style.beatsPerBar;
    const auto positionOf = [&](double beat) {
      // Measured from the zone's start rather than from the previous beat, so rounding errors do
      // not add up. At 120 bpm a beat lasts 22050 samples.
      return start + static_cast<int32_t>(std::lround(beat * 60 * kSamplingRate / zone.style.bpm));
    };
    for (int beat = 0; beat < zone.bars * barLength; ++beat) {
      // Bars count from 1 through all zones, and any beyond RUTO_NO_BAR carry that value.
      const int bar = std::min(firstBar + beat / barLength, RUTO_NO_BAR);
      // In a first zone of 4/4, beat 5 is the second beat of bar 2, so the place is 2 << 4 | 2 =
      // 34.
      const auto place = static_cast<uint16_t>(bar << 4 | (beat % barLength + 1));
      const bool isHead = beat % barLength == 0;
      if (beat == 0) openZone(fields, zone.bars, zone.style, place, start);
      fields.events.push_back(
          {place, word::beat(isHead ? kAccent : kNoAccent, isHead), positionOf(beat)});
      // Takes the events that fall before the next beat. One at 4.5 gets the bar and beat of beat
      // 4 but its own sample position. Events at or past the end of the last zone are never
      // reached and drop out.
      for (; extra != extras.end() && extra->beat < firstBeat + beat + 1; ++extra) {
        fields.events.push_back({place, extra->word, positionOf(extra->beat - firstBeat)});
      }
    }
    // The next zone starts at this one's rounded end, so positions run on without a gap even when
    // the tempo changes.
    start = positionOf(zone.bars * barLength);
    firstBeat += zone.bars * barLength;
    firstBar += zone.bars;
  }
  closeSong(fields, start);
  return fields;
}

std::vector<FrameBuilder> SongBuilder::frames() const {
  ByteWriter moods;
  for (uint16_t id = 256; id < 260; ++id) moods.u16be(id).u8(0).u8(50);
  std::vector<FrameBuilder> all{{"GBPM", ByteWriter().f32be(zones_.front().style.bpm).take()},
                                {"STSA", ByteWriter().u32be(bestChorus_).u32be(0).take()},
                                {"STBF", Bytes(36, 50)},
                                {"STMO", moods.take()},
                                {"STHF", ByteWriter().u16be(2048).u8(45).u8(0).take()},
                                timeline().frame()};
  for (FrameBuilder& frame : all) frame.version = version_;
  return all;
}

Bytes plausibleSong(double minutes, uint32_t seed) {
  constexpr uint32_t kIntro = 1, kVerse = 2, kPreChorus = 3, kChorus = 8, kInterlude = 9,
                     kEnding = 16;
  constexpr uint32_t kForm[] = {kVerse, kVerse, kPreChorus, kChorus, kChorus, kInterlude};
  constexpr int kSectionBars = 8, kSectionBeats = 32, kPhraseBeats = 8;

  // minstd_rand treats a seed of 0 like 1, so without the offset those two seeds would draw the
  // same chords.
  std::minstd_rand random(seed + 1);
  // Tempos run from 81 to 120: seed 0 gives 120, and seed 3 gives 120 - 21 = 99.
  const auto bpm = static_cast<float>(120 - seed * 7 % 40);
  // Four minutes at 120 bpm are 480 beats, hence 15 sections, of which the last 3 are in the other
  // key. With fewer than four sections the key does not change.
  const int sections = std::max(static_cast<int>(std::lround(minutes * bpm / kSectionBeats)), 1);
  const int lateSections = sections / 4;

  SongBuilder song;
  song.zone((sections - lateSections) * kSectionBars, {.bpm = bpm});
  if (lateSections > 0) song.zone(lateSections * kSectionBars, {.bpm = bpm, .tonic = 3});
  // Section 4 is the first chorus of the form; a shorter song falls back on its last section. At
  // 120 bpm this is 4 * 32 * 60000 / 120 = 64000 ms.
  song.bestChorus(static_cast<uint32_t>(std::min(4, sections - 1) * kSectionBeats * 60000 / bpm));

  for (int section = 0; section < sections; ++section) {
    uint32_t code = section == 0 ? kIntro : kForm[(section - 1) % std::size(kForm)];
    if (section > 0 && section == sections - 1) code = kEnding;
    const bool isSung = code == kVerse || code == kPreChorus || code == kChorus;
    song.section(section * kSectionBeats, code);

    for (int beat = section * kSectionBeats; beat < (section + 1) * kSectionBeats;) {
      song.vocal(beat, (isSung ? 24 : 0) + random() % 8);
      // Lands between the seventh and eighth beats of the phrase. It has to come before the chord
      // loop, which moves beat on.
      if (code == kChorus) song.event(beat + kPhraseBeats - 1.5, word::addBeat(110));
      for (const Chord& chord : kPhrases[random() % kPhrases.size()]) {
        song.chord(beat, chord.degree, chord.type);
        beat += chord.beats;
      }
    }
  }
  return song.build();
}

}  // namespace tessaro::test

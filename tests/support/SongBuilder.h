// Music-structure containers for tests, written without any of the code that reads them.
#pragma once

#include <string>
#include <vector>

#include "base/ByteWriter.h"
#include "tessaro/RutoTypes.h"
#include "tessaro/Tessaro.h"

namespace tessaro::test {

// A song of about that length with an intro, verses, choruses and an ending, with chords, accents,
// add beats, a voice and a late change of key. Each seed gives another tempo and other chords.
Bytes plausibleSong(double minutes, uint32_t seed = 0);

// A music description that has nothing but `container`, which must outlive it.
inline _jov_music_info_t musicWith(ByteSpan container) {
  _jov_music_info_t music{};
  music.pZelkaBuffer = reinterpret_cast<const int8_t*>(container.data());
  music.nZelkaBufferSize = static_cast<int32_t>(container.size());
  return music;
}

struct FrameBuilder {
  std::string tag;
  Bytes payload;
  std::string owner = "QVRN";
  std::string word = "TEST";
  uint16_t version = 0x200;
  uint16_t secondId = 0x1000;

  Bytes build() const;
};

Bytes containerOf(const std::vector<FrameBuilder>& frames);

// A ZELKAReadCallback whose user pointer is a Bytes.
uint32_t readFromBytes(void* bytes, uint8_t* destination, uint32_t count, uint32_t offset);

// Event words.
namespace word {
constexpr uint32_t of(uint32_t category, uint32_t data = 0) { return category << 24 | data; }
constexpr uint32_t beat(uint32_t strength, bool isBarHead) {
  return of(kRutoBeat, uint32_t{isBarHead} << 21 | strength << 8);
}
constexpr uint32_t addBeat(uint32_t strength) { return of(kRutoBeat, 1 << 22 | strength << 8); }
constexpr uint32_t chord(uint32_t degree, uint32_t type, uint32_t accidental = 0) {
  return of(kRutoChordByNumber, type << 8 | degree << 2 | accidental);
}
constexpr uint32_t maskChord(uint32_t degree, uint32_t intervals) {
  return of(kRutoChordByMask, intervals << 5 | degree << 2);
}
constexpr uint32_t melody(uint32_t code) { return of(kRutoMelody, 1 << 23 | code << 7); }
constexpr uint32_t marker(uint32_t subtype, uint32_t number = 0) {
  return of(kRutoMarker, number << 7 | subtype);
}
constexpr uint32_t instrument(uint32_t value, uint32_t part = 0, uint32_t kind = 0) {
  return of(kRutoInstrument, value << 16 | part << 8 | kind);
}
constexpr uint32_t ascii(uint32_t first, uint32_t second = 0, uint32_t third = 0) {
  return of(kRutoAsciiLyrics, first << 16 | second << 8 | third);
}
constexpr uint32_t utf8(uint32_t first, uint32_t second = 0, uint32_t third = 0) {
  return of(kRutoUtf8Lyrics, first << 16 | second << 8 | third);
}
}  // namespace word

// Every field of a timeline frame, for a test to change before it is written.
struct TimelineFields {
  FrameBuilder header{"STMM", {}};
  uint32_t zoneTableSize = 0;
  std::vector<RUTOZone> zones;
  uint32_t eventPartSize = 0;
  uint32_t audioInfoSize = 0;
  RUTOAudioInfo audio{};
  std::vector<uint32_t> categories;
  uint32_t eventsAreaSize = 0;
  std::vector<RUTORawEvent> events;

  // Makes the sizes, the counts and the category table agree with the zones and events.
  void recount();
  FrameBuilder frame() const;
};

struct ZoneStyle {
  float bpm = 120;
  uint8_t beatsPerBar = 4;
  uint8_t noteValue = 4;
  uint8_t tonic = 1;
  bool isMajor = true;
};

// A valid song at 44100 Hz. Zones bring their beats and markers, and the first beat of each bar is
// accented. Other events are placed by beat, counted from 0 through all zones:
//
//   SongBuilder().zone(16).section(0, 1).chord(0, 5, 19).chord(4, 1, 0).build()
class SongBuilder {
 public:
  SongBuilder& zone(int bars, ZoneStyle style = {});

  // Events of one beat keep the order in which they were added, after the beat itself.
  SongBuilder& event(double beat, uint32_t eventWord);
  SongBuilder& section(double beat, uint32_t code) { return event(beat, word::melody(code)); }
  SongBuilder& vocal(double beat, uint32_t value) { return event(beat, word::instrument(value)); }
  SongBuilder& chord(double beat, uint32_t degree, uint32_t type, uint32_t accidental = 0) {
    return event(beat, word::chord(degree, type, accidental));
  }

  SongBuilder& version(uint16_t version);
  SongBuilder& bestChorus(uint32_t milliseconds);

  TimelineFields timeline() const;

  // The summary frames and, last, the timeline.
  std::vector<FrameBuilder> frames() const;
  Bytes build() const { return containerOf(frames()); }

 private:
  struct Zone {
    int bars;
    ZoneStyle style;
  };
  struct Event {
    double beat;
    uint32_t word;
  };

  std::vector<Zone> zones_;
  std::vector<Event> events_;
  uint16_t version_ = 0x200;
  uint32_t bestChorus_ = 0;
};

}  // namespace tessaro::test

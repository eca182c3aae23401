// The music as the themes see it: a list of beats, and the notable areas among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/MusicAnalyzer/DaxMusicStructure.h"

namespace tessaro {

// What a theme has decided that a beat is.
enum class EffectType : int32_t {
  Unseeded = -1,
  Partial = 0,  // opens no effect block
  Intro = 1,    // the first bars of the song
  End = 2,      // its last bars
  Regular = 3,
  Prelude = 4,  // a section with the melody code of an intro
  Verse = 5,
  Chorus = 6,
  Postlude = 10,    // a section with the melody code 31
  ChordMark = 11,   // a chord from outside the key
  Resolution = 13,  // a resolving chord
  Motion = 14,      // a motion area
  LeadIn = 16,      // the last bars before a change of section
};

// One usable beat. Times are milliseconds.
struct BeatBlock {
  int64_t start = 0;
  int64_t end = 0;  // where the next beat starts or the music ends
  int32_t bar = 0;
  int32_t beat = 0;   // within the bar, from 1
  int32_t chord = 0;  // length in beats of a chord that begins here
  MelodyCode melody{};
  int32_t occurrence = 0;    // 1 in the first section with this melody code, 2 in the second, ...
  int32_t barInSection = 0;  // from 0
  int32_t beatsPerBar = 0;
  int32_t zoneValue2 = 0;
  bool kime = false;

  // The theme's marks. Neighbouring bars with the same type and variant share an effect block.
  EffectType effectType = EffectType::Unseeded;
  int32_t variant = 0;
  bool blockStart = false;

  int64_t length() const { return end - start; }
  bool endsBar() const { return beat == beatsPerBar; }
  int64_t beatsIn(int32_t bars) const { return int64_t{bars} * beatsPerBar; }
};

// An individual area of the music, tied to the beats that it covers.
struct IndiviArea {
  int64_t start = 0;
  int64_t end = 0;
  AreaKind kind{};
  int32_t beats = 0;
  int32_t param = 0;
  size_t firstBeat = 0;  // positions in the list of beat blocks
  size_t lastBeat = 0;
};

struct AddBeat {
  int64_t pos = 0;
  int32_t strength = 0;
  bool kime = false;
};

struct BeatsAndAreas {
  std::vector<BeatBlock> beats;
  std::vector<IndiviArea> areas;
};

// The beats from the first downbeat on that lie in a zone and in a melody section, and the areas
// that begin on one of them and cover at most four bars.
BeatsAndAreas readTimeline(const DaxMusicStructure& music);

}  // namespace tessaro

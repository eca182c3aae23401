#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/common/Status.h"
#include "tessaro/Wob.h"

namespace tessaro {

enum class TimeLineType : int32_t {
  Zone = 0,            // a stretch of constant tempo, meter and key begins
  MelodySection = 1,   // in force until the next one
  IndividualArea = 3,  // a harmonically notable run of beats begins
  ChordChange = 4,
  Beat = 5,
  AddBeat = 6,  // an extra beat between the regular ones
};

// What a melody section is within the song. A song may carry any code from 0 to 255.
enum class MelodyCode : int32_t {
  Intro = 1,
  Verse = 2,
  PreChorus = 3,
  Chorus = 8,
  Interlude = 9,
  Ending = 16,
};

enum class AreaKind : int32_t {
  Nonscale = 0,    // one chord from outside the key
  Dominant = 3,    // one chord that asks for resolution
  Resolution = 4,  // one chord that gives it
  Motion = 5,      // a run of dominant chords with the chord that resolves them
  Korokoro = 6,    // a run of quick chord changes
};

// Why a chord is of one of the first three kinds: the parameter of its area. A motion area has the
// ResolutionType of its last chord.

enum class NonscaleType : int32_t {
  ForeignQuality = 1,  // not the third or seventh that the key gives this degree
  AlteredRoot = 2,
  AlteredTriad = 3,  // diminished, augmented or suspended
};

enum class DominantType : int32_t {
  MajorKeyDominant = 1,
  MinorKeyDominant = 2,
  SeventhInMajor = 3,
  SeventhInMinor = 4,
  Diminished = 5,
  Deceptive = 6,
  SixFiveOne = 7,
  TwoFiveOne = 8,
  BeforeNonscale = 9,
};

enum class ResolutionType : int32_t {
  Plain = 0,
  Deceptive = 1,
  SixFiveOne = 2,
  TwoFiveOne = 3,
  AtSectionStart = 4,
  Nonscale = 5,
};

// The `version` of a music description: which reading of the song produced it.
inline constexpr uint16_t kSyntheticGridVersion = 0;
inline constexpr uint16_t kMetadataVersion1 = 0x100;
inline constexpr uint16_t kMetadataVersion2 = 0x200;

// Everything that the engine knows about the music, on its way from the analysis to the themes.
class DaxMusicStructure {
 public:
  // One entry of the timeline. What its values mean depends on its type; the rest are 0.
  //
  //   type            value1         value2            value3           value4
  //   Zone            beats per bar  note value        key word         tempo
  //   MelodySection   MelodyCode
  //   IndividualArea  AreaKind       length in beats   area parameter
  //   ChordChange                    length in beats
  //   Beat            bar            beat, from 1      kime flag
  //   AddBeat                        strength, 0..255  kime flag
  //
  // The key word is mode << 8 | further key value. A kime is an accented beat.
  struct DaxTimeLineInfo {
    int32_t pos = 0;  // milliseconds from `start` of the music description
    TimeLineType type = TimeLineType::Zone;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    float value4 = 0;

    static DaxTimeLineInfo zone(int32_t pos, int32_t beatsPerBar, int32_t noteValue,
                                int32_t keyWord, float bpm) {
      return {pos, TimeLineType::Zone, beatsPerBar, noteValue, keyWord, bpm};
    }
    static DaxTimeLineInfo melodySection(int32_t pos, MelodyCode code) {
      return {pos, TimeLineType::MelodySection, static_cast<int32_t>(code)};
    }
    static DaxTimeLineInfo area(int32_t pos, AreaKind kind, int32_t beats, int32_t parameter) {
      return {pos, TimeLineType::IndividualArea, static_cast<int32_t>(kind), beats, parameter};
    }
    static DaxTimeLineInfo chordChange(int32_t pos, int32_t beats) {
      return {pos, TimeLineType::ChordChange, 0, beats};
    }
    static DaxTimeLineInfo beat(int32_t pos, int32_t bar, int32_t number, bool kime) {
      return {pos, TimeLineType::Beat, bar, number, kime};
    }
    static DaxTimeLineInfo addBeat(int32_t pos, int32_t strength, bool kime) {
      return {pos, TimeLineType::AddBeat, 0, strength, kime};
    }

    bool operator==(const DaxTimeLineInfo&) const = default;
  };

  struct DaxMusicInfo {
    uint16_t version = kSyntheticGridVersion;
    std::string id;        // empty unless the song was asked for by its id
    int32_t duration = 0;  // milliseconds
    float bpm = 0;
    int32_t start = 0;  // where in the song the analysed stretch begins, in milliseconds
    std::vector<tagWobChannelID> channelIds;
    std::string title;
    std::string artist;
    std::string album;
    std::string url;     // of the music file
    std::string jacket;  // of the album art
  };

  int AddTimeLineInfo(const DaxTimeLineInfo& info) {
    timeline.push_back(info);
    return kStatusOk;
  }

  int SetMusicInfo(const DaxMusicInfo& info) {
    musicInfo = info;
    return kStatusOk;
  }

  // The entries of one beat come in the order zone, melody section, areas, chord change, beat, and
  // the beats in order of time. Only a motion area can lie before the beat that it comes with, and
  // even before 0.
  std::vector<DaxTimeLineInfo> timeline;
  DaxMusicInfo musicInfo;
};

using DaxTimeLineInfo = DaxMusicStructure::DaxTimeLineInfo;
using DaxMusicInfo = DaxMusicStructure::DaxMusicInfo;

}  // namespace tessaro

// The rows of a song's tables. Times are milliseconds from the start of the song; a row lasts from
// its `start` to just before its `end`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/MusicAnalyzer/DaxMusicStructure.h"

namespace tessaro {

struct _BEAT_INFO {
  int32_t index = 0;
  int32_t bar = 0;
  int32_t number = 0;  // in the bar, from 1
  int32_t time = 0;
  uint8_t strength = 0;
  bool isAddBeat = false;
  bool isKime = false;
};

struct _ZONE_INFO {
  int32_t index = 0;
  int32_t start = 0;
  int32_t end = 0;
  uint16_t keyWord = 0;  // mode << 8 | further key value
  float bpm = 0;
  int32_t beatsPerBar = 0;
  int32_t noteValue = 0;
  int32_t barCount = 0;
  int32_t beatCount = 0;
};

struct _MELODY_INFO {
  int32_t index = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t bar = 0;  // with `beat`, the beat at or before the start
  int32_t beat = 0;
  MelodyCode code{};
  int32_t occurrence = 0;  // 1 for the first section of its code
  double bpm = 0;
  int32_t barCount = 0;
  int32_t beatCount = 0;
};

// A stored melody code has five bits.
inline constexpr size_t kMelodyCodeCount = 32;

// A stretch of the vocal curve, on which 32 means that someone certainly sings.
struct _INSTRUMENT_INFO {
  int32_t index = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t kind = 0;
  int32_t startValue = 0;
  int32_t endValue = 0;
  double slope = 0;  // per millisecond
};

template <typename Type>
struct ChordMark {
  bool isSet = false;
  Type type{};

  void set(Type why) { *this = {true, why}; }
  int32_t parameter() const { return static_cast<int32_t>(type); }
};

struct _CHORD_INFO {
  int32_t index = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t beatCount = 0;  // 0 for the last chord
  int32_t tone = 0;       // of the root, 1..12, or RUTO_NO_TONE
  int32_t degree = 0;     // 1..7, or 0
  int32_t accidental = 0;
  uint8_t type = 0;
  int32_t tonic = 0;
  bool isMajorKey = false;
  ChordMark<NonscaleType> nonscale;
  ChordMark<DominantType> dominant;
  ChordMark<ResolutionType> resolution;
  bool isPaired = false;
};

struct ChordRun {
  int32_t index = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t firstChord = 0;
  int32_t lastChord = 0;
  int32_t beatCount = 0;
};

enum class KorokoroType : int32_t { Long = 0, Plain = 1, Tense = 2, WithSingleBeat = 3 };

// A run of quickly changing chords.
struct _INDIVI_KOROKORO_AREA : ChordRun {
  KorokoroType type{};
};

// A run of dominant chords and, last, the chord that resolves them.
struct _INDIVI_MOTION_AREA : ChordRun {
  ResolutionType parameter{};
};

// What a query of a table answers in place of an index or a count.
inline constexpr int kNotFound = -1;

// The queries of a table whose rows are in order of time and do not overlap.

template <typename Row>
int rowCount(const std::vector<Row>& table) {
  return static_cast<int>(table.size());
}

template <typename Row>
int indexAt(const std::vector<Row>& table, int64_t pos) {
  const auto row = std::partition_point(table.begin(), table.end(),
                                        [&](const Row& passed) { return passed.end <= pos; });
  return row != table.end() && row->start <= pos ? static_cast<int>(row - table.begin())
                                                 : kNotFound;
}

template <typename Row>
int copyRow(const std::vector<Row>& table, int index, Row& out) {
  if (index < 0 || index >= rowCount(table)) return kNotFound;
  out = table[index];
  return index;
}

template <typename Row>
int copyRowAt(const std::vector<Row>& table, int32_t pos, Row& out) {
  return copyRow(table, indexAt(table, pos), out);
}

template <typename Row>
int copyFirstRows(const std::vector<Row>& table, Row* out, int count) {
  if (!out || count < 1 || count > rowCount(table)) return kNotFound;
  std::copy_n(table.begin(), count, out);
  return 0;
}

}  // namespace tessaro

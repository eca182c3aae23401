/*
 * Cuts the chords of a song into areas, each kind in one pass that remembers where the current run
 * began. findMotionAreas() reads the dominant and resolution marks, so markChords() has to run
 * first. The areas of one kind do not overlap and are numbered in order.
 */
#include "engine/MusicAnalyzer/ChordAreas.h"

#include <optional>

#include "engine/MusicAnalyzer/ChordMarks.h"

namespace tessaro {
namespace {

using Chords = std::span<const _CHORD_INFO>;

constexpr int32_t kLongestShortChord = 2;  // beats
constexpr size_t kShortestKorokoro = 3;    // chords
constexpr size_t kLongKorokoro = 6;

// The run must not be empty, since its first and last chords are read.
ChordRun runOver(Chords run, int32_t index) {
  int32_t beats = 0;
  for (const _CHORD_INFO& chord : run) beats += chord.beatCount;
  return {index, run.front().start, run.back().end, run.front().index, run.back().index, beats};
}

std::optional<KorokoroType> korokoroTypeOf(Chords shortChords) {
  const auto any = [&](auto test) {
    return std::any_of(shortChords.begin(), shortChords.end(), test);
  };
  const bool hasSingleBeat = any([](const _CHORD_INFO& chord) { return chord.beatCount == 1; });
  // An empty run also leaves here, before runOver() could see it.
  if (shortChords.size() < kShortestKorokoro - (hasSingleBeat ? 1 : 0)) return std::nullopt;
  // Length is tested first, so six chords with a single beat among them are still Long.
  if (shortChords.size() >= kLongKorokoro) return KorokoroType::Long;
  if (hasSingleBeat) return KorokoroType::WithSingleBeat;
  return any(isDominant) || any(isNonscale) ? KorokoroType::Tense : KorokoroType::Plain;
}

}  // namespace

std::vector<_INDIVI_KOROKORO_AREA> findKorokoroAreas(Chords chords) {
  std::vector<_INDIVI_KOROKORO_AREA> areas;
  size_t first = 0;
  // Goes one step past the last chord to close a run that reaches the end. Beat counts of 2, 2, 1,
  // 4, 2 give one area of the first three chords, as the last chord alone is too short a run.
  for (size_t end = 0; end <= chords.size(); ++end) {
    if (end < chords.size() && chords[end].beatCount <= kLongestShortChord) continue;
    const Chords run = chords.subspan(first, end - first);
    if (const auto type = korokoroTypeOf(run)) {
      areas.push_back({runOver(run, rowCount(areas)), *type});
    }
    first = end + 1;
  }
  return areas;
}

std::vector<_INDIVI_MOTION_AREA> findMotionAreas(Chords chords) {
  std::vector<_INDIVI_MOTION_AREA> areas;
  size_t first = 0;  // of the running dominants; the chord in hand when there are none
  for (size_t n = 0; n < chords.size(); ++n) {
    const _CHORD_INFO& chord = chords[n];
    if (chord.dominant.isSet) {
      // A change of type starts a new run, so only the last stretch of one type can lead to the
      // resolution.
      if (chord.dominant.type != chords[first].dominant.type) first = n;
      continue;
    }
    if (first < n && chord.resolution.isSet) {
      areas.push_back(
          {runOver(chords.subspan(first, n - first + 1), rowCount(areas)), chord.resolution.type});
    }
    first = n + 1;
  }
  return areas;
}

}  // namespace tessaro

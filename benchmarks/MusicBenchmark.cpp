// From the bytes of a container to the music structure.
//
// Left to itself the allocator keeps a short song's memory from one round to the next and returns a
// long song's to the system, so only the long one would pay for fresh pages. Here both are
// measured once without that cost and once with it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "Yardstick.h"
#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"
#include "support/SongBuilder.h"

namespace tessaro {
namespace {

enum class Heap { Warm, Cold };

// One analysis of a song of that length, to be called any number of times.
auto analysisOf(double minutes, Heap heap, benchmark::State& state) {
  constexpr int kNever = 16 << 20;
  mallopt(M_TRIM_THRESHOLD, kNever);
  mallopt(M_MMAP_THRESHOLD, kNever);

  return [&state, heap, song = test::plausibleSong(minutes)] {
    if (heap == Heap::Cold) malloc_trim(0);
    const _jov_music_info_t music = test::musicWith(song);
    DaxMusicStructure structure;
    if (DaxMusicAnalyzer().Analyze(&music, &structure) != kStatusOk) {
      state.SkipWithError("the song was refused");
    }
  };
}

void analyzeFourMinuteSong(benchmark::State& state, Heap heap) {
  const auto analyze = analysisOf(4, heap, state);
  for (auto _ : state) analyze();
}
BENCHMARK_CAPTURE(analyzeFourMinuteSong, warmHeap, Heap::Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(analyzeFourMinuteSong, freshPages, Heap::Cold)->Unit(benchmark::kMicrosecond);

void analyzeOneHourSong(benchmark::State& state, Heap heap) {
  measureAgainst(state, "x_four_minutes", analysisOf(60, heap, state), analysisOf(4, heap, state),
                 15);
}
BENCHMARK_CAPTURE(analyzeOneHourSong, warmHeap, Heap::Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(analyzeOneHourSong, freshPages, Heap::Cold)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaro

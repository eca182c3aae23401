// From the bytes of a container to the music structure, by the song's length in minutes.
//
// Left to itself the allocator keeps a short song's memory from one round to the next and returns a
// long song's to the system, so only the long one would pay for fresh pages. Here all lengths are
// measured once without that cost and once with it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/MusicAnalyzer/DaxMusicAnalyzer.h"
#include "support/SongBuilder.h"

namespace tessaro {
namespace {

enum class Heap { Warm, Cold };

void analyzeSong(benchmark::State& state, Heap heap) {
  constexpr int kNever = 16 << 20;
  mallopt(M_TRIM_THRESHOLD, kNever);
  mallopt(M_MMAP_THRESHOLD, kNever);

  const Bytes song = test::plausibleSong(static_cast<double>(state.range(0)));
  const _jov_music_info_t music = test::musicWith(song);
  for (auto _ : state) {
    if (heap == Heap::Cold) malloc_trim(0);
    DaxMusicStructure structure;
    if (DaxMusicAnalyzer().Analyze(&music, &structure) != kStatusOk) {
      return state.SkipWithError("the song was refused");
    }
    benchmark::DoNotOptimize(structure.timeline.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(song.size()));
}

void lengths(benchmark::internal::Benchmark* run) {
  run->Arg(4)->Arg(15)->Arg(60)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(analyzeSong, warm, Heap::Warm)->Apply(lengths);
BENCHMARK_CAPTURE(analyzeSong, cold, Heap::Cold)->Apply(lengths);

}  // namespace
}  // namespace tessaro

// Clustering by time from a handle's creation to its disposal, and the comparison of two photos.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include "Yardstick.h"
#include "clustering/IDC/LayerCuts.h"
#include "support/Clusterer.h"

namespace tessaro {
namespace {

using test::Times;

// Mostly seconds apart, now and then minutes, rarely days.
Times outings(size_t count) {
  test::Random random;
  Times times(count);
  for (size_t i = 1; i < count; ++i) {
    const uint32_t longestGap = random.below(200) == 0  ? 400'000
                                : random.below(10) == 0 ? 3000
                                                        : 60;
    times[i] = times[i - 1] + random.below(longestGap);
  }
  return times;
}

Times shuffledOutings(size_t count) {
  Times times = outings(count);
  std::shuffle(times.begin(), times.end(), std::mt19937(1));
  return times;
}

// Equal gaps make the gap tree a chain. Those of this length are cut, one link at a time.
Times timeLapse(size_t count) {
  Times times(count);
  for (size_t i = 0; i < count; ++i) times[i] = 1500 * i;
  return times;
}

Times oneMoment(size_t count) { return Times(count, 1'000'000); }

void cluster(benchmark::State& state, const Times& times) {
  test::Clusterer clusterer = test::Clusterer::byTime(test::kEventLayers);
  GruvaPrepareInsert(clusterer.handle(), times.size());
  clusterer.add(times);
  if (clusterer.run() != kNibOk) state.SkipWithError("the clustering failed");
}

void clusterAMillionPhotos(benchmark::State& state, Times (*makeTimes)(size_t)) {
  // Fresh pages cost more than the work. Left alone, malloc keeps those of a small run for the
  // next but not those of a large one, and the two could not be compared.
  const auto onFreshPages = [&](size_t count) {
    return [&state, times = makeTimes(count)] {
      cluster(state, times);
      malloc_trim(0);
    };
  };
  measureAgainst(state, "x_100000_photos", onFreshPages(1'000'000), onFreshPages(100'000), 3);
}

void threeRounds(benchmark::internal::Benchmark* run) {
  run->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(clusterAMillionPhotos, outings, outings)->Apply(threeRounds);
BENCHMARK_CAPTURE(clusterAMillionPhotos, shuffled, shuffledOutings)->Apply(threeRounds);
BENCHMARK_CAPTURE(clusterAMillionPhotos, timeLapse, timeLapse)->Apply(threeRounds);
BENCHMARK_CAPTURE(clusterAMillionPhotos, oneMoment, oneMoment)->Apply(threeRounds);

// What a handle costs, of which a recipe may need one for every photo.
void clusterOnePhoto(benchmark::State& state) {
  const Times times = oneMoment(1);
  for (auto _ : state) cluster(state, times);
}
BENCHMARK(clusterOnePhoto)->Unit(benchmark::kMicrosecond);

// The colour, texture and edge distances of full palettes. The pairs are too many for a branch
// predictor to learn.
void compareTwoPhotos(benchmark::State& state) {
  test::Random random;
  std::vector<_ZymMetaSimilarity> photos(1000);
  for (_ZymMetaSimilarity& photo : photos) photo = test::randomFeatures(random);
  size_t next = 0;
  for (auto _ : state) {
    const _ZymMetaSimilarity& previous = photos[next];
    next = (next + 1) % photos.size();
    if (!clustering::CalcSimilarity(previous, photos[next])) {
      return state.SkipWithError("the photos were not comparable");
    }
  }
}
BENCHMARK(compareTwoPhotos)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaro

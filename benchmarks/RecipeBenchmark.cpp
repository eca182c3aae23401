// Whole recipes for albums with blobs and a four-minute song.
//
// The arguments are the theme, the slideshow type, whether the photos come newest first (which
// makes each a time run of its own) and their number. "growth" is the time as a multiple of that
// for 1,000 photos, and "bytes/photo" the memory that the call takes at its peak.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>

#include "support/AlbumBuilder.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

constexpr int kSmallAlbum = 1000;
constexpr int kLargeAlbum = 100'000;

test::Album albumOf(int count, bool newestFirst) {
  auto photos = randomPhotos(1, count, test::Blobs::All);
  if (newestFirst) std::reverse(photos.begin(), photos.end());
  return test::Album(std::move(photos));
}

double peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024;
}

template <typename Work>
double peakBytesOf(Work work) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
  const double before = peakResidentBytes();
  work();
  return peakResidentBytes() - before;
}

// Each repeat starts from a tidy heap, as an application's one call does. Otherwise a small album
// would reuse its own pages, or pay for tidying up after a large one.
template <typename Work>
double processorTimeOf(Work work, int repeats) {
  std::clock_t total = 0;
  for (int i = 0; i < repeats; ++i) {
    malloc_trim(0);
    const std::clock_t start = std::clock();
    work();
    total += std::clock() - start;
  }
  return static_cast<double>(total) / repeats;
}

// The median of a few rounds that each measure both, so that a busy machine slows both alike.
template <typename Large, typename Small>
double timeRatio(Large large, Small small) {
  std::array<double, 3> ratios{};
  for (double& ratio : ratios) {
    const double largeTime = processorTimeOf(large, 1);
    ratio = largeTime / processorTimeOf(small, 30);
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 2];
}

void Recipe(benchmark::State& state) {
  const auto theme = static_cast<_jov_theme_id_t>(state.range(0));
  const auto type = static_cast<_jov_slideshow_type_t>(state.range(1));
  const bool newestFirst = state.range(2) != 0;
  const test::Album album = albumOf(static_cast<int>(state.range(3)), newestFirst);
  const test::Music song = test::randomSong(1, 240);
  const test::RunningEngine engine("[Tessaro]\nRandomSeed=1\n");
  const auto create = [&](const test::Album& photos) {
    if (createRecipe(photos, song, theme, type).status != kJovStatusOk)
      state.SkipWithError("no recipe");
  };

  for ([[maybe_unused]] auto iteration : state) create(album);
  if (album.count() == kSmallAlbum) return;

  const test::Album small = albumOf(kSmallAlbum, newestFirst);
  state.counters["growth"] = timeRatio([&] { create(album); }, [&] { create(small); });
  state.counters["bytes/photo"] = peakBytesOf([&] { create(album); }) / album.count();
}

BENCHMARK(Recipe)
    ->ArgNames({"theme", "type", "newestFirst", "photos"})
    ->ArgsProduct({{std::begin(test::kThemesWithRecipes), std::end(test::kThemesWithRecipes)},
                   {kJovSlideshowInOrder, kJovSlideshowDigest},
                   {0, 1},
                   {kSmallAlbum, kLargeAlbum}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro

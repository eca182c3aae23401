// Whole recipes for albums with blobs and a four-minute song.
//
// The arguments are the theme, the slideshow type and whether the photos come newest first, which
// makes each a time run of its own. The time is the processor's for 100,000 photos, "ms/1000" that
// for 1,000 and "growth" their ratio; "bytes/photo" is the memory that the call takes at its peak.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <future>

#include "support/AlbumBuilder.h"
#include "support/RunningEngine.h"

namespace tessaro {
namespace {

constexpr int kSmallAlbum = 1000;
constexpr int kLargeAlbum = 100'000;
// Each round measures both albums, so that a busy machine slows both alike.
constexpr int kRounds = 2;
constexpr int kSmallCallsPerRound = 10;

test::Album albumOf(int count, bool newestFirst) {
  auto photos = randomPhotos(1, count, test::Blobs::All);
  if (newestFirst) std::reverse(photos.begin(), photos.end());
  return test::Album(std::move(photos));
}

struct Albums {
  explicit Albums(bool newestFirst)
      : small(albumOf(kSmallAlbum, newestFirst)), large(albumOf(kLargeAlbum, newestFirst)) {}

  test::Album small;
  test::Album large;
};

// Made once, as that takes about as long as a recipe, and by a thread with a heap of its own: the
// holes that it leaves would scatter a small album's tree over many pages.
const Albums& albumsOf(bool newestFirst) {
  static const auto albums = std::async(std::launch::async, [] {
                               return std::array{Albums(false), Albums(true)};
                             }).get();
  return albums[newestFirst];
}

double peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024;
}

struct Cost {
  double seconds;
  double peakBytes;
};

// Each call starts from a tidy heap, as an application's one call does. Otherwise a small album
// would reuse its own pages, or pay for tidying up after a large one.
template <typename Work>
Cost costOf(Work work) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
  const double bytesBefore = peakResidentBytes();
  const std::clock_t start = std::clock();
  work();
  const auto ticks = static_cast<double>(std::clock() - start);
  return {ticks / CLOCKS_PER_SEC, peakResidentBytes() - bytesBefore};
}

void Recipe(benchmark::State& state) {
  const auto theme = static_cast<_jov_theme_id_t>(state.range(0));
  const auto type = static_cast<_jov_slideshow_type_t>(state.range(1));
  const Albums& albums = albumsOf(state.range(2) != 0);
  const test::Music song = test::randomSong(1, 240);
  const test::RunningEngine engine("[Tessaro]\nRandomSeed=1\n");
  const auto create = [&](const test::Album& album) {
    return costOf([&] {
      if (createRecipe(album, song, theme, type).status != kJovStatusOk) {
        state.SkipWithError("no recipe");
      }
    });
  };

  double smallSeconds = 0;
  double largeSeconds = 0;
  double peakBytes = 0;
  for ([[maybe_unused]] auto round : state) {
    for (int call = 0; call < kSmallCallsPerRound; ++call) {
      smallSeconds += create(albums.small).seconds / kSmallCallsPerRound;
    }
    const Cost large = create(albums.large);
    state.SetIterationTime(large.seconds);
    largeSeconds += large.seconds;
    peakBytes = std::max(peakBytes, large.peakBytes);
  }
  state.counters["ms/1000"] = 1000 * smallSeconds / kRounds;
  state.counters["growth"] = largeSeconds / smallSeconds;
  state.counters["bytes/photo"] = peakBytes / kLargeAlbum;
}

BENCHMARK(Recipe)
    ->ArgNames({"theme", "type", "newestFirst"})
    ->ArgsProduct({{std::begin(test::kThemesWithRecipes), std::end(test::kThemesWithRecipes)},
                   {kJovSlideshowInOrder, kJovSlideshowDigest},
                   {0, 1}})
    ->Iterations(kRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro

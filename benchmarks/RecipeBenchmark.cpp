// Whole recipes for albums with blobs and a four-minute song.
//
// Photos that come newest first make a time run each. The time is the processor's, and
// "bytes_per_photo" is the memory that the call takes at its peak.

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

void createRecipes(benchmark::State& state, _jov_theme_id_t theme, _jov_slideshow_type_t type,
                   bool newestFirst) {
  const Albums& albums = albumsOf(newestFirst);
  const test::Music song = test::randomSong(1, 240);
  const test::RunningEngine engine(test::seeded(1));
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
  for (auto _ : state) {
    for (int call = 0; call < kSmallCallsPerRound; ++call) {
      smallSeconds += create(albums.small).seconds / kSmallCallsPerRound;
    }
    const Cost large = create(albums.large);
    state.SetIterationTime(large.seconds);
    largeSeconds += large.seconds;
    peakBytes = std::max(peakBytes, large.peakBytes);
  }
  state.counters["ms_for_1000_photos"] = 1000 * smallSeconds / kRounds;
  state.counters["x_1000_photos"] = largeSeconds / smallSeconds;
  state.counters["bytes_per_photo"] = peakBytes / kLargeAlbum;
}

bool registerEveryCase() {
  const std::pair<std::string, _jov_theme_id_t> themes[] = {
      {"basic", kJovThemeBasic},   {"fade", kJovThemeFade}, {"active3d", kJovThemeActive3D},
      {"people", kJovThemePeople}, {"grid", kJovThemeGrid}, {"kenburns", kJovThemeKenBurns}};
  for (const auto& [themeName, theme] : themes) {
    for (const auto type : {kJovSlideshowInOrder, kJovSlideshowDigest}) {
      for (const bool newestFirst : {false, true}) {
        const std::string name = "recipeOf100000Photos/" + themeName +
                                 (type == kJovSlideshowDigest ? "/digest" : "/inOrder") +
                                 (newestFirst ? "/newestFirst" : "/oldestFirst");
        benchmark::RegisterBenchmark(name.c_str(), createRecipes, theme, type, newestFirst)
            ->Iterations(kRounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}

[[maybe_unused]] const bool kRegistered = registerEveryCase();

}  // namespace
}  // namespace tessaro

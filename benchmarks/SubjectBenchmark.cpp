// VogDetectSubject on a thumbnail and on a photo as a camera takes it.

#include <benchmark/benchmark.h>

#include "support/Scene.h"
#include "tessaro/Vog.h"

namespace tessaro {
namespace {

void detectSubject(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  test::Scene scene(width, height, {70, 120, 60});
  // Places and sizes are fractions of the picture, so both cases show the same layout. At 400 x
  // 300 this box is 100 x 100 pixels at (50, 100), and at 4000 x 3000 ten times that.
  scene.box({width / 8, height / 3, width / 4, height / 3}, {230, 30, 30});
  scene.stripes({width * 5 / 8, height / 6, width / 5, height / 4}, true).speckle(30);
  for (auto _ : state) {
    // Each round starts with an empty array and disposes of it at the end, so the release counts
    // towards the time.
    _VogAttentionAreaArray areas{};
    if (VogDetectSubject(scene.pixels.data(), width, height, scene.stride(), kVogRgb, nullptr,
                         &areas) != kNibOk) {
      return state.SkipWithError("the detection failed");
    }
    VogDisposeAttentionAreaArray(&areas);
  }
}
BENCHMARK(detectSubject)
    ->ArgNames({"width", "height"})
    ->Args({400, 300})
    ->Args({4000, 3000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro

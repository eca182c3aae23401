// What a recipe spends on one photo: reading its blob once, and one search for each of its slots.

#include <benchmark/benchmark.h>

#include "support/BlobBuilder.h"

namespace tessaro {
namespace {

Bytes blobOfThreeAreas(int faces) {
  test::BlobBuilder builder(640, 480);
  for (int i = 0; i < faces; ++i) builder.face(100 * i, 120, 80, 80);
  builder.area(0.15f, 0.2f, 0.2f, 0.5f, 220).area(0.55f, 0.35f, 0.15f, 0.2f, 255);
  return builder.area(0.4f, 0.7f, 0.5f, 0.2f, 120).build();
}

void parseBlob(benchmark::State& state) {
  const Bytes blob = blobOfThreeAreas(state.range(0));
  for (auto _ : state) {
    const test::ParsedBlob parsed(blob);
    if (parsed.result.code != kVemoOk) return state.SkipWithError(parsed.result.message);
  }
}
BENCHMARK(parseBlob)->ArgName("faces")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// The arguments are the mode and the crop's height in percent of its width.
void frameThreeAreas(benchmark::State& state, float magnificationLimit) {
  const test::ParsedBlob parsed(blobOfThreeAreas(0));
  const _VemoMeta& meta = parsed.meta;
  const _VogParam param{static_cast<int32_t>(state.range(0)), state.range(1) / 100.0f,
                        magnificationLimit, 0.1f, kVogNoTarget};
  _VogResult crop;
  for (auto _ : state) {
    if (VogSearchFraming(meta.imageWidth, meta.imageHeight, &param, &meta.attentionAreas, &crop)) {
      return state.SkipWithError("the search failed");
    }
  }
}

void slots(benchmark::internal::Benchmark* cases) {
  cases->ArgNames({"mode", "heightPercent"})->Unit(benchmark::kMicrosecond);
  cases->ArgsProduct({{kVogModeTarget, kVogModeDiagonal, kVogModeAllAreas}, {56, 178}});
}
BENCHMARK_CAPTURE(frameThreeAreas, noZoom, 1.0f)->Apply(slots);
BENCHMARK_CAPTURE(frameThreeAreas, zoomUpTo2_5, 2.5f)->Apply(slots);

// A photo as wide as a side may be, framed in a wide slot: its largest crop is two billion pixels
// wider than the one that fits.
void frameTheWidestPhoto(benchmark::State& state) {
  constexpr unsigned int kWidest = INT32_MAX;
  constexpr unsigned int kHeight = 240;
  _VogAttentionArea area{0.4f, 0.4f, 0.2f, 0.2f, 255};
  const _VogAttentionAreaArray areas{0, 1, &area};
  const _VogParam param{kVogModeAllAreas, 0.1f, 10, 0.1f, kVogNoTarget};
  _VogResult crop;
  for (auto _ : state) {
    if (VogSearchFraming(kWidest, kHeight, &param, &areas, &crop)) {
      return state.SkipWithError("the search failed");
    }
  }
}
BENCHMARK(frameTheWidestPhoto)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaro

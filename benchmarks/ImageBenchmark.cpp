// The paths that touch every pixel of a photo.

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "Yardstick.h"
#include "imagecore/Convolve.h"
#include "imagecore/GaborFilter.h"
#include "support/Random.h"
#include "support/TestImage.h"
#include "tessaro/Vemo.h"

namespace tessaro::test {
namespace {

// An odd size cannot be halved exactly and is interpolated instead.
void resizeTo640x480(benchmark::State& state) {
  TestImage photo(state.range(0), state.range(1), kNibRgb);
  TestImage small(640, 480, kNibRgb);
  // One byte for each sample: 36 million for three channels at 4000 x 3000.
  std::vector<uint8_t> copy(state.range(0) * state.range(1) * photo->channels);
  const auto resize = [&] {
    if (BrixResize(photo.get(), small.get()) != kNibOk) state.SkipWithError("the resize failed");
  };
  // The counter is the resize's time divided by that of copying the whole photo, which relates the
  // result to the machine's memory speed.
  measureAgainst(state, "x_memcpy", resize, [&] {
    std::memcpy(copy.data(), photo->buffer, copy.size());
    // Nothing reads the copy, so without these two calls the compiler could drop it.
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(resizeTo640x480)
    ->ArgNames({"width", "height"})
    ->Args({4000, 3000})
    ->Args({4001, 3001})
    ->Unit(benchmark::kMillisecond);

void extractFeaturesOf640x480(benchmark::State& state) {
  // Enlarged noise has the smooth areas and the edges of a photo.
  TestImage photo(640, 480, kNibRgb);
  // Each side grows by a factor of eight. The small temporary image lives until the end of the
  // statement, so its pointer stays valid throughout the call.
  BrixResize(TestImage(80, 60, kNibRgb).get(), photo.get());
  _VemoMeta meta{};
  for (auto _ : state) {
    const _VemoResult result = VemoZymLibAnalyze(
        photo.get(), meta.similarityEngineVersion, meta.similarityMetaVersion, meta.similarity,
        meta.representativeEngineVersion, meta.representativeMetaVersion, meta.representative,
        meta.colorLabelEngineVersion, meta.colorLabelMetaVersion, meta.colorLabel, meta.faceMeta);
    if (result.code != kVemoOk) state.SkipWithError(result.message);
  }
}
BENCHMARK(extractFeaturesOf640x480)->Unit(benchmark::kMillisecond);

constexpr int kWidth = 320;
constexpr int kHeight = 240;

void sobelFilter320x240(benchmark::State& state) {
  // The weights add up to zero, so an even area gives nothing. With 10 in the left column and 20
  // in the right, the sum is 10 + 20 + 10 = 40.
  constexpr std::array<float, 9> kSobel{-1, 0, 1, -2, 0, 2, -1, 0, 1};
  const std::vector<uint8_t> picture = noise(kWidth * kHeight);
  std::vector<uint8_t> edges(picture.size());
  for (auto _ : state) {
    kvintcore_VA::Conv2UCABS(kWidth, kHeight, picture.data(), edges.data(), kSobel.data(), 3, 3,
                             kvintcore_VA::kBoundaryClamp, 1);
  }
}
BENCHMARK(sobelFilter320x240)->Unit(benchmark::kMicrosecond);

void fourGaborFilters320x240(benchmark::State& state) {
  constexpr float kFrequency = 1.0f / 7;
  constexpr int kSide = 9;
  kvintcore_VA::GaborFilter bank;
  // Four orientations at one frequency and one kernel size make the four filters. The setup ends
  // with Init() and stays outside the loop, so only the filtering is timed.
  bank.SetNumOfOrientations(4);
  bank.SetOrientationsAuto(4);
  bank.SetNumOfFrequencies(1);
  bank.SetFrequencies(&kFrequency, 1);
  bank.SetRows(&kSide, 1);
  bank.SetCols(&kSide, 1);
  bank.Init();
  const std::vector<uint8_t> picture = noise(kWidth * kHeight);
  // The bank itself tells how many floats it needs for a picture of this size, so it is asked once
  // its setup is complete.
  std::vector<float> power(bank.GetGaborPowerBufferSize(kWidth, kHeight));
  for (auto _ : state) {
    bank.GaborPower(kWidth, kHeight, picture.data(), power.data(), kvintcore_VA::kBoundaryClamp);
  }
}
BENCHMARK(fourGaborFilters320x240)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro::test

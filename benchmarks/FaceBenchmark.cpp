// The face detector with its default settings on pictures of 640 x 480 pixels.

#include <benchmark/benchmark.h>

#include "faces/FaceFinder.h"
#include "support/Portrait.h"

namespace tessaro::faces {
namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// The portrait at 1 / `columns` of the picture's width, repeated to fill it.
GrayPicture portraits(int32_t columns) {
  // The factor makes the portrait 640 / `columns` pixels wide, about 213 for three columns, and
  // the height follows in proportion.
  const GrayPicture one = test::portrait().scaled(
      static_cast<float>(kWidth) / static_cast<float>(columns * test::portrait().width));
  GrayPicture picture(kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    // The remainders start the portrait again at its edges. Where its size does not divide 640 or
    // 480, the last column or row of portraits is cut off.
    for (int32_t x = 0; x < kWidth; ++x) picture.row(y)[x] = one.row(y % one.height)[x % one.width];
  }
  return picture;
}

void findFacesIn640x480(benchmark::State& state) {
  const GrayPicture picture = portraits(static_cast<int32_t>(state.range()));
  FaceFinder finder(kvintcore_VA::KD07_R2T_Z5);
  // Declared outside the loop, so that the counter can show the faces of the last round.
  size_t found = 0;
  for (auto _ : state) found = finder.find(picture).size();
  state.counters["faces"] = static_cast<double>(found);
}
BENCHMARK(findFacesIn640x480)
    ->ArgName("columns")
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

void scaleGray640x480(benchmark::State& state) {
  const GrayPicture picture = portraits(1);
  // The arguments are whole numbers, hence percent: 84 becomes 0.84 and asks for about 538 x 403
  // pixels.
  const float factor = static_cast<float>(state.range()) / 100;
  for (auto _ : state) benchmark::DoNotOptimize(picture.scaled(factor));
}
BENCHMARK(scaleGray640x480)->ArgName("percent")->Arg(84)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro::faces

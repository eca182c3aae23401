// The stand-in analyser, from a camera's pixels to the blob.

#include <Lumisk.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "support/Random.h"

namespace tessaro {
namespace {

// Rings of changing colour with some grain: detail at every scale, as in a photo.
std::vector<int32_t> picture(int32_t width, int32_t height) {
  std::vector<int32_t> pixels;
  test::Random random;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const double radius = std::hypot(x - width / 3, y - height / 2) / width;
      const auto red = static_cast<int32_t>(110 + 100 * std::sin(90 * radius * radius));
      pixels.push_back((red << 16 | (200 * x / width) << 8 | 200 * y / height) +
                       static_cast<int32_t>(random.below(1 << 24) & 0x1F1F1F));
    }
  }
  return pixels;
}

void analyzePhoto(benchmark::State& state) {
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  std::vector<int32_t> pixels = picture(width, height);
  const _jov_image_t image{0, pixels.data(), width, height, width, kJovOrderRgb};
  for (auto _ : state) {
    _jov_photo_meta_t meta{};
    if (JovAnalyzePhoto(&image, -1, 0, &meta) != kJovStatusOk)
      state.SkipWithError("the analysis failed");
    JovDisposePhotoMeta(&meta);
  }
}
BENCHMARK(analyzePhoto)
    ->ArgNames({"width", "height"})
    ->Args({4000, 3000})
    ->Args({4032, 3024})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaro

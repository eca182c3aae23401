// The extraction side: texture histograms, edge energies and the octree palette.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

#include "qel/Color.h"
#include "qel/EdgeFeature.h"
#include "qel/Haar.h"
#include "qel/Metric.h"
#include "qel/Octree.h"
#include "qel/TextureFeature.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "support/Random.h"

namespace tessaro::qel {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;
using testing::Pointwise;

class Picture {
 public:
  Picture(int width, int height, const std::function<int(int x, int y)>& gray) {
    for (int i = 0; i < width * height; ++i) {
      bytes_.insert(bytes_.end(), kBytesPerPixel, gray(i % width, i / width));
    }
    image_ = {width, height, bytes_.data()};
  }

  // One row with so many pixels of each colour.
  explicit Picture(const std::vector<std::pair<Color, int>>& runs) {
    for (const auto& [rgb, count] : runs) {
      for (int i = 0; i < count; ++i) {
        for (const int component : {rgb[0], rgb[1], rgb[2], 0}) bytes_.push_back(component);
      }
    }
    image_ = {static_cast<int>(bytes_.size() / kBytesPerPixel), 1, bytes_.data()};
  }

  const image_s* get() const { return &image_; }

 private:
  std::vector<uint8_t> bytes_;
  image_s image_{};
};

texture_s textureOf(const Picture& picture,
                    decltype(texture_histogram_t2) count = texture_histogram_t2) {
  texture_s texture{.width = 0, .height = 0, .nbins = 0, .hist1 = {9, 9}, .hist2 = {9, 9}};
  texture_init(&texture);
  count(&texture, picture.get());
  return texture;
}

TEST(Texture, CountsTheFrequencyOfStripesInWholeBlocks) {
  for (int frequency = 1; frequency <= 8; ++frequency) {
    const Picture stripes(40, 31, [&](int x, int) {
      return static_cast<int>(128 + 100 * std::cos(x * frequency * std::numbers::pi / 8));
    });
    const texture_s fine = textureOf(stripes);
    EXPECT_EQ(fine.hist2[std::min(frequency, 7)], 32);
    EXPECT_THAT(fine.hist1, ElementsAre(32, 0, 0, 0, 0, 0, 0, 0));
    const texture_s coarse = textureOf(stripes, texture_histogram_t);
    EXPECT_EQ(coarse.hist2[std::min(frequency, 7)], 2);
    EXPECT_EQ(coarse.hist1[0], 2);
  }
}

TEST(Texture, AgreesWithFft16OnEveryRowOfNoise) {
  constexpr int kHeight = 640;
  const std::vector<uint8_t> noise = test::noise(16 * kHeight);
  // From nearly flat, where the truncations decide, to the full range.
  const Picture picture(16, kHeight,
                        [&](int x, int y) { return 255 - noise[y * 16 + x] / (1 + y % 40); });

  std::array<uint32_t, kQelTextureBins> expected{};
  for (int y = 0; y < kHeight; ++y) {
    std::array<int, 16> row{};
    matrix_s matrix{1, 16, row.data()};
    matrix_crop_image_y(&matrix, picture.get(), 0, y);
    fft16(row.data());
    for (int f = 0; const int percent : {0, 60, 75, 85, 90, 95}) {
      row[f] = row[f] * percent / 100;
      ++f;
    }
    const auto peak = std::max_element(&row[1], &row[9]);
    ++expected[*peak < 20 ? 0 : std::min<ptrdiff_t>(peak - row.data(), 7)];
  }
  EXPECT_THAT(expected, testing::Each(testing::Gt(0)));
  EXPECT_THAT(textureOf(picture).hist2, ElementsAreArray(expected));
}

TEST(Texture, AnImageSmallerThanABlockCountsAsFlat) {
  texture_s texture = textureOf(Picture(15, 100, std::multiplies{}));
  EXPECT_THAT(textureOf(Picture(100, 15, std::multiplies{})).hist1,
              ElementsAreArray(texture.hist1));
  texture.hist1[7] = 5;
  test::Capture printed(stdout);
  texture_print(stdout, &texture);
  EXPECT_EQ(printed.take(), "Horizontal: 1 0 0 0 0 0 0 0 \nVertical: 1 0 0 0 0 0 0 5 \n");
}

TEST(Haar, AStepGivesSumsThenDifferences) {
  const double root = std::numbers::sqrt2;
  std::vector<double> row{4, 2, 1, 5, 3};
  Haar().decompositionStepRow(row.data(), 5);
  EXPECT_THAT(row, Pointwise(DoubleNear(1e-6), {3 * root, 3 * root, 3 * root, root, -2 * root}));
}

TEST(Haar, ReconstructsWhatItDecomposed) {
  for (const auto& [width, height] : {std::pair{16, 16}, {150, 4}, {13, 7}, {1, 5}, {5, 1}}) {
    const std::vector<uint8_t> noise = test::noise(width * height);
    const std::vector<double> original(noise.begin(), noise.end());
    std::vector<double> samples = original;
    Haar haar;
    haar.setSize(width, height);
    haar.transformOnly(samples.data());
    if (width == height) {
      EXPECT_NEAR(samples[0], std::accumulate(noise.begin(), noise.end(), 0.0) / width, 1e-4);
    }
    haar.reconstruction2DNS(samples.data());
    EXPECT_THAT(samples, Pointwise(DoubleNear(1e-4), original));

    haar.decomposition(samples.data());
    if (width == 16) {
      EXPECT_NEAR(samples[0], std::accumulate(&noise[0], &noise[16], 0.0) / 4, 1e-4);
    }
    haar.reconstruction(samples.data());
    EXPECT_THAT(samples, Pointwise(DoubleNear(1e-4), original));
  }
}

TEST(Edges, APatternShowsAtItsOwnLevelRegionAndOrientation) {
  for (int level = 0; level < kQelEdgeLevels; ++level) {
    for (int orientation = 0; orientation < kQelEdgeOrientations; ++orientation) {
      // Horizontal stripes, vertical stripes or a chequerboard, in the middle of the right edge.
      const Picture picture(48, 24, [&](int x, int y) {
        const int across = orientation == 0 ? 0 : x >> level;
        const int down = orientation == 1 ? 0 : y >> level;
        if (x / 16 != 2 || y / 8 != 1) return 100;
        return (across + down) % 2 == 0 ? 110 : 90;
      });
      edge_s edges;
      edge_feature(&edges, picture.get());
      for (int i = 0; i < 81; ++i) {
        // 32 coefficients of 20; each level has a quarter as many, twice as large.
        const int expected = i == level * 27 + 5 * 3 + orientation ? 640 >> level : 0;
        ASSERT_NEAR(edges.energies[i / 27][i / 3 % 9][i % 3], expected, 1e-3) << i;
      }
    }
  }
}

TEST(Edges, StatisticsAccumulate) {
  // The sums belong to the process.
  const auto [count, x, y, squaresX, squaresY] = Metric::statistics();
  Metric::takeStatistic(1, 2, 0);
  Metric::takeStatistic(3, -5, 0);
  EXPECT_THAT(Metric::statistics(),
              FieldsAre(count + 2, x + 4, y - 3, squaresX + 10, squaresY + 29));
}

using Palette = std::vector<std::pair<uint32_t, uint32_t>>;

Palette paletteOf(const Picture& picture, uint32_t maxColors, uint32_t minPixels) {
  const OctreePtr tree(octree_create());
  octree_build(tree.get(), picture.get());
  std::vector<colhist_s> entries(maxColors, {9, 9});
  const uint32_t used = octree_get_lab_palette(tree.get(), entries.data(), maxColors, minPixels);
  Palette palette;
  for (uint32_t i = 0; i < used; ++i) palette.emplace_back(entries[i].color, entries[i].count);
  for (uint32_t i = used; i < maxColors; ++i) EXPECT_THAT(entries[i], FieldsAre(0, 0));
  return palette;
}

uint32_t lab(int red, int green, int blue) {
  Color color{};
  srgb2lab(red, green, blue, &color[0], &color[1], &color[2]);
  return packColor(color);
}

TEST(Octree, InterleavesTheUpperBitsOfTheComponents) {
  EXPECT_EQ(octree_get_five_layer_index(0x8F, 0x5F, 0x3F), 04213);
}

TEST(Octree, MergesRareColoursIntoTheNearestCommonOne) {
  const Picture picture(
      {{{255, 255, 255}, 2000}, {{250, 250, 250}, 1000}, {{0, 0, 0}, 998}, {{255, 0, 0}, 2}});
  const Palette unmerged{{lab(0, 0, 0), 998}, {lab(255, 0, 0), 2}, {lab(253, 253, 253), 3000}};
  EXPECT_EQ(paletteOf(picture, 32, 3), (Palette{{lab(0, 0, 0), 1000}, {lab(253, 253, 253), 3000}}));
  EXPECT_EQ(paletteOf(picture, 32, 2), unmerged);
  EXPECT_EQ(paletteOf(picture, 32, 998),
            (Palette{{lab(0, 0, 0), 998}, {lab(253, 252, 252), 3002}}));
  EXPECT_EQ(paletteOf(picture, 32, 3000), unmerged);
  EXPECT_EQ(paletteOf(picture, 2, 3), (Palette{{lab(190, 190, 190), 4000}}));
  EXPECT_EQ(paletteOf(Picture(0, 0, nullptr), 4, 1), Palette{});
}

TEST(Octree, SplitsTheMostPopulousNodesUntilOneDoesNotFit) {
  // Three dark colours of 30 pixels in all, two light ones of 20.
  const Picture picture({{{0, 0, 0}, 10},
                         {{0, 0, 90}, 10},
                         {{0, 90, 0}, 10},
                         {{255, 255, 255}, 10},
                         {{155, 255, 255}, 10}});
  EXPECT_EQ(paletteOf(picture, 3, 1), (Palette{{lab(0, 30, 30), 30}, {lab(205, 255, 255), 20}}));
  EXPECT_EQ(
      paletteOf(picture, 4, 1),
      (Palette{
          {lab(0, 0, 0), 10}, {lab(0, 0, 90), 10}, {lab(0, 90, 0), 10}, {lab(205, 255, 255), 20}}));
}

TEST(Octree, SumsOfALargePhotoDoNotWrap) {
  constexpr int kPixels = 17'000'000;
  std::vector<uint8_t> white(kPixels * kBytesPerPixel, 255);
  std::fill_n(white.begin(), kBytesPerPixel, 0);
  const image_s image{kPixels, 1, white.data()};
  cemd_s record;
  cemd_init(&record);
  ASSERT_EQ(cemd_histogram_c(&record, &image), 0);
  EXPECT_EQ(record.n, 1);
  EXPECT_THAT(record.hist[0], FieldsAre(lab(254, 254, 254), kPixels));

  // The main colour, which the root's sums give, stays white too.
  const OctreePtr tree(octree_create());
  octree_build(tree.get(), &image);
  colhist_s mainColor{};
  ASSERT_EQ(octree_get_lab_palette(tree.get(), &mainColor, 1, kPixels / 2000 + 1), 1u);
  EXPECT_THAT(mainColor, FieldsAre(lab(254, 254, 254), kPixels));
}

TEST(Octree, APaletteFailsWithoutPixelsOrMemory) {
  const Picture picture({{{1, 2, 3}, 4}});
  cemd_s record;
  test::failEachAllocation(
      [&] {
        cemd_init(&record);
        return cemd_histogram_c(&record, picture.get());
      },
      [](int status, bool failed) { EXPECT_EQ(status, failed ? -1 : 0); });
  EXPECT_EQ(cemd_histogram_c(&record, Picture(0, 0, nullptr).get()), -1);
}

}  // namespace
}  // namespace tessaro::qel

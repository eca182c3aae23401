#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "qel/Color.h"
#include "support/AllocationFailure.h"
#include "support/Capture.h"
#include "tessaro/Qel.h"

namespace tessaro::qel {
namespace {

using testing::ElementsAre;
using Values = std::vector<int32_t>;

TEST(ColorConversion, MatchesKnownColors) {
  const struct {
    void (*convert)(int, int, int, int*, int*, int*);
    Color in;
    Color out;
  } cases[] = {
      {rgb2yuv, {0, 0, 0}, {0, 128, 128}},         {rgb2yuv, {255, 0, 0}, {76, 85, 255}},
      {rgb2yuv, {0, 200, 100}, {129, 112, 36}},    {yuv2rgb, {0, 128, 128}, {0, 0, 0}},
      {yuv2rgb, {129, 112, 36}, {0, 200, 100}},    {yuv2rgb, {200, 255, 255}, {255, 65, 255}},
      {rgb2hsv, {77, 77, 77}, {-1, 0, 77}},        {rgb2hsv, {255, 0, 0}, {0, 255, 255}},
      {rgb2hsv, {0, 0, 255}, {240, 255, 255}},     {rgb2hsv, {50, 200, 99}, {139, 191, 200}},
      {rgb2hsv, {200, 50, 99}, {341, 191, 200}},   {srgb2lab, {0, 0, 0}, {0, 128, 128}},
      {srgb2lab, {255, 255, 255}, {99, 128, 128}}, {srgb2lab, {255, 0, 0}, {53, 208, 195}},
      {srgb2lab, {4, 12, 30}, {10, 128, 114}},     {srgb2lab, {90, 160, 220}, {67, 122, 94}},
      {rgb2lab, {1, 2, 1}, {6, 123, 132}},         {rgb2lab, {90, 160, 220}, {81, 120, 108}},
      {lab2srgb, {0, 128, 128}, {0, 0, 0}},        {lab2srgb, {5, 130, 120}, {4, 6, 13}},
      {lab2srgb, {60, 100, 170}, {105, 146, 51}},  {lab2srgb, {99, 255, 0}, {255, 124, 255}},
      {lab2rgb, {60, 100, 170}, {47, 85, 14}},     {lab2rgb, {99, 0, 255}, {0, 255, 0}},
  };
  for (const auto& c : cases) {
    Color out{};
    c.convert(c.in[0], c.in[1], c.in[2], &out[0], &out[1], &out[2]);
    EXPECT_EQ(out, c.out) << "case " << &c - cases;
  }
}

TEST(ColorConversion, FindsEveryHueAgain) {
  for (int hue = 0; hue < 360; hue += 15) {
    double r, g, b;
    fhsv2rgb(&r, &g, &b, hue, 0.5, 240);
    Color hsv{};
    rgb2hsv(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), &hsv[0], &hsv[1],
            &hsv[2]);
    EXPECT_THAT(hsv, ElementsAre(hue, 127, 240));
  }
}

TEST(SquareRoot, RoundsTheRightWayAroundEverySquare) {
  for (uint32_t root = 1; root <= 65535; ++root) {
    const uint32_t square = root * root;
    ASSERT_TRUE(isqrt(square - 1) == root - 1 && isqrt(square) == root) << root;
    ASSERT_TRUE(isqrt1(square + root) == root && isqrt1(square + root + 1) == root + 1) << root;
  }
  for (const auto root : {isqrt, isqrt2, isqrt3, isqrt4, isqrt5, isqrt7}) {
    EXPECT_EQ(root(UINT32_MAX), 65535u);
  }
}

TEST(Image, StoresClampedPixelsInsideItsBounds) {
  image_s* image = image_init();
  ASSERT_EQ(image_create(image, 3, 2), 0);
  EXPECT_EQ(image_pset(image, 2, 1, 300, 7, -1), 0);
  EXPECT_EQ(image_pset(image, 3, 0, 1, 1, 1), -1);

  uint8_t pixels[24]{};
  image_s copy{3, 2, pixels};
  image_s turned{2, 3, pixels};
  EXPECT_EQ(image_copy(&turned, image), -1);
  EXPECT_EQ(image_copy(&copy, image), 0);
  EXPECT_EQ(pixels[21], 7);
  Color color{};
  EXPECT_EQ(image_pget(&copy, 2, 1, &color[0], &color[1], &color[2]), 0);
  EXPECT_THAT(color, ElementsAre(255, 7, 0));
  EXPECT_EQ(image_pget(&copy, 0, -1, &color[0], &color[1], &color[2]), -1);
  EXPECT_THAT(color, ElementsAre(0, 0, 0));
  image_reset(&copy);
  EXPECT_THAT(pixels, testing::Each(0));

  image_free(image);
  EXPECT_THAT(*image, testing::FieldsAre(3, 2, nullptr));
  EXPECT_EQ(image_create(image, -3, -2), -1);
  EXPECT_EQ(image_create(image, INT32_MAX, INT32_MAX), -1);
  EXPECT_EQ(image_pset(image, 0, 0, 1, 1, 1), -1);
  image_kill(image);
}

// A matrix_s over values of its own.
struct Matrix : matrix_s {
  Matrix(int columns, Values all) : matrix_s{0, columns, nullptr}, values(std::move(all)) {
    height = static_cast<int>(values.size()) / columns;
    data = values.data();
  }

  Values values;
};

TEST(Matrix, IsMadeEmptyOrNotAtAll) {
  matrix_s* matrix = matrix_init();
  EXPECT_EQ(matrix_max(matrix), INT32_MIN);
  EXPECT_EQ(matrix_min(matrix), INT32_MAX);
  test::failEachAllocation([&] { return matrix_create(matrix, 3, 2); },
                           [&](int status, bool failed) {
                             EXPECT_EQ(status, failed ? -1 : 0);
                             EXPECT_EQ(matrix_set(matrix, 2, 1, 9), status);
                           });
  EXPECT_EQ(matrix_get(matrix, 2, 1), 9);
  EXPECT_EQ(matrix_get(matrix, 3, 0), -1);
  matrix_free(matrix);
  EXPECT_EQ(matrix_get(matrix, 0, 0), -1);
  matrix_kill(matrix);
}

TEST(Matrix, DoesArithmetic) {
  Matrix left(3, {1, 2, 3, 4, 5, -6});
  const Matrix right(2, {1, 0, 10, 1, 100, -1});
  Matrix product(2, Values(4));
  EXPECT_EQ(matrix_mul(&product, &right, &left), -1);
  EXPECT_EQ(matrix_mul(&product, &left, &right), 0);
  EXPECT_THAT(product.values, ElementsAre(321, -1, -546, 11));
  EXPECT_EQ(matrix_max(&product), 321);
  EXPECT_EQ(matrix_min(&product), -546);
  matrix_scale(&product, 128);
  matrix_add_const(&product, 1);
  EXPECT_THAT(product.values, ElementsAre(161, 1, -272, 6));

  EXPECT_EQ(matrix_mul_el_by_el(&left, &left, &right), -1);
  EXPECT_EQ(matrix_mul_el_by_el(&left, &left, &left), 0);
  EXPECT_EQ(matrix_sum(&left), 91);
  const Matrix overflowing(2, {INT32_MAX, 1});
  EXPECT_EQ(matrix_sum(&overflowing), INT32_MIN);
}

TEST(Matrix, CopiesPartsThatFit) {
  Matrix whole(4, Values(12, 7));
  Matrix part(2, {1, 2, 3, 4});
  matrix_make_0(&whole);
  for (const auto& [row, column] : {std::pair(2, 0), {0, 3}, {-1, 0}, {0, INT32_MAX}}) {
    EXPECT_EQ(matrix_insert(&whole, &part, row, column), -1);
    EXPECT_EQ(matrix_extract(&part, &whole, row, column), -1);
  }
  EXPECT_EQ(matrix_copy(&part, &whole), -1);
  EXPECT_EQ(matrix_insert(&whole, &part, 1, 2), 0);
  EXPECT_THAT(whole.values, ElementsAre(0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4));
  EXPECT_EQ(matrix_extract(&part, &whole, 0, 2), 0);

  test::Capture printed(stdout);
  matrix_print(stdout, &part);
  EXPECT_EQ(printed.take(), "\n  0  0\n  1  2\n");
}

TEST(Matrix, TransposesAnyShape) {
  Matrix square(2, {1, 2, 3, 4});
  EXPECT_EQ(matrix_transpose(&square), 0);
  EXPECT_THAT(square.values, ElementsAre(1, 3, 2, 4));

  Matrix wide(3, {1, 2, 3, 4, 5, 6});
  test::failEachAllocation([&] { return matrix_transpose(&wide); },
                           [&](int status, bool failed) {
                             EXPECT_EQ(status, failed ? -1 : 0);
                             EXPECT_EQ(wide.width, failed ? 3 : 2);
                           });
  EXPECT_THAT(wide.values, ElementsAre(1, 4, 2, 5, 3, 6));
}

TEST(Matrix, TakesTheLuminanceOfPartOfAnImage) {
  uint8_t pixels[] = {9, 9, 9, 0, 255, 0, 0, 0, 0, 255, 0, 0};
  const image_s image{3, 1, pixels};
  Matrix block(3, Values(6, 7));
  matrix_crop_image_y(&block, &image, 1, -1);
  EXPECT_THAT(block.values, ElementsAre(0, 0, 0, 76, 150, 0));
}

TEST(Matrix, MeasuresHowFarAHistogramMustMove) {
  const struct {
    Values a, b;
    int distance;
  } cases[] = {
      {{5, 0, 0, 5}, {0, 5, 5, 0}, 10},
      {{1, 0, 0, 0}, {0, 0, 0, 8}, 24},
      {{0, 0, 0, 8}, {1, 0, 0, 0}, 24},
      {{1, 0, 0, 0}, {0, 0, 0, INT32_MAX}, kQelNotComparable - 1},
      {{0, 0, 0, 0}, {1, 2, 3, 4}, kQelNotComparable},
      {{1, 2, 3, 4}, {1, 2, 3, 4, 5, 6, 7, 8}, -1},
  };
  for (const auto& c : cases) {
    const Matrix a(4, c.a);
    const Matrix b(4, c.b);
    EXPECT_EQ(matrix_emd(&a, &b), c.distance) << "case " << &c - cases;
  }
}

TEST(Spectrum, PeaksAtTheFrequencyOfAWave) {
  for (int frequency = 1; frequency < 8; ++frequency) {
    Values samples(16, 7);
    for (int n = 0; n < 16; ++n) {
      samples.push_back(static_cast<int>(100 * std::sin(std::numbers::pi * n * frequency / 8 + 1)));
    }
    Matrix rows(16, samples);
    ASSERT_EQ(matrix_dft_hor(&rows), 0);
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(matrix_get(&rows, x, 0), x == 0 ? 112 : x <= 8 ? 0 : 7);
      if (x <= 8) {
        EXPECT_NEAR(matrix_get(&rows, x, 1), x == frequency ? 800 : 0, 20);
      }
    }
  }
  Matrix narrow(8, Values(8));
  EXPECT_EQ(matrix_dft_hor(&narrow), -1);
}

}  // namespace
}  // namespace tessaro::qel

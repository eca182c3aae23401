// The functions over matrix_s.
#include <vector>

#include "base/Allocation.h"
#include "base/CheckedShims.h"
#include "base/ColorMath.h"
#include "qel/Color.h"
#include "qel/Error.h"
#include "qel/Grid.h"
#include "qel/HistogramTransport.h"

using namespace tessaro;
using namespace tessaro::qel;

namespace {

constexpr int64_t kScaleUnit = 256;

std::span<int32_t> elements(const matrix_s& matrix) { return {matrix.data, cellCount(matrix)}; }

int32_t& at(const matrix_s& matrix, int x, int y) { return matrix.data[cellIndex(matrix, x, y)]; }

int32_t wrapped(int64_t value) { return static_cast<int32_t>(value); }

// Sets every element (x, y) to valueAt(x, y).
template <typename ValueAt>
int fill(matrix_s& matrix, ValueAt valueAt) {
  for (int y = 0; y < matrix.height; ++y) {
    for (int x = 0; x < matrix.width; ++x) at(matrix, x, y) = wrapped(valueAt(x, y));
  }
  return kOk;
}

bool fitsAt(const matrix_s& whole, const matrix_s& part, int row, int column) {
  return row >= 0 && row <= whole.height - part.height && column >= 0 &&
         column <= whole.width - part.width;
}

int histogramDistance(std::span<const int32_t> a, std::span<const int32_t> b) {
  std::vector<int64_t> supply(a.begin(), a.end());
  std::vector<int64_t> demand(b.begin(), b.end());
  const int64_t supplied = massOf(supply);
  const int64_t demanded = massOf(demand);
  if (supplied == 0 || demanded == 0) return kQelNotComparable;

  const int64_t scale = std::max(supplied, demanded) * kScaleUnit / std::min(supplied, demanded);
  for (int64_t& bin : supplied < demanded ? supply : demand) bin = bin * scale / kScaleUnit;
  const int64_t imbalance = std::abs(massOf(supply) - massOf(demand));
  return saturatedDistance(transportOutward(supply, demand, imbalance - 1));
}

}  // namespace

matrix_s* matrix_init() {
  matrix_s* matrix = make<matrix_s>().release();
  if (!matrix) QEL_FAIL("matrix_init: Out of memory");
  return matrix;
}

int matrix_create(matrix_s* matrix, int width, int height) {
  matrix->data = allocateCells<int32_t>(*matrix, width, height);
  return matrix->data ? kOk : QEL_FAIL("matrix_create: Out of memory");
}

int matrix_free(matrix_s* matrix) {
  delete[] matrix->data;
  *matrix = {};
  return kOk;
}

int matrix_kill(matrix_s* matrix) {
  delete matrix;
  return kOk;
}

int matrix_get(const matrix_s* matrix, int x, int y) {
  if (!contains(*matrix, x, y)) return QEL_FAIL("matrix_get: invalid row / column");
  return at(*matrix, x, y);
}

int matrix_set(matrix_s* matrix, int x, int y, int value) {
  if (!contains(*matrix, x, y)) return QEL_FAIL("matrix_set: invalid row / column");
  at(*matrix, x, y) = value;
  return kOk;
}

int matrix_make_0(matrix_s* matrix) {
  return fill(*matrix, [](int, int) { return 0; });
}

int matrix_sum(const matrix_s* matrix) {
  const auto all = elements(*matrix);
  return wrapped(std::accumulate(all.begin(), all.end(), int64_t{0}));
}

int matrix_max(const matrix_s* matrix) {
  const auto all = elements(*matrix);
  return all.empty() ? INT32_MIN : *std::max_element(all.begin(), all.end());
}

int matrix_min(const matrix_s* matrix) {
  const auto all = elements(*matrix);
  return all.empty() ? INT32_MAX : *std::min_element(all.begin(), all.end());
}

int matrix_add_const(matrix_s* matrix, int constant) {
  return fill(*matrix, [&](int x, int y) { return int64_t{at(*matrix, x, y)} + constant; });
}

int matrix_scale(matrix_s* matrix, int scale) {
  return fill(*matrix,
              [&](int x, int y) { return int64_t{at(*matrix, x, y)} * scale / kScaleUnit; });
}

int matrix_mul(matrix_s* product, const matrix_s* left, const matrix_s* right) {
  if (left->height != product->height || right->width != product->width ||
      left->width != right->height) {
    return QEL_FAIL("matrix_mul: Matrix sizes do no not match");
  }
  return fill(*product, [&](int x, int y) {
    int32_t sum = 0;
    for (int k = 0; k < left->width; ++k) {
      sum = wrapped(sum + int64_t{at(*left, k, y)} * at(*right, x, k));
    }
    return sum;
  });
}

int matrix_mul_el_by_el(matrix_s* product, const matrix_s* left, const matrix_s* right) {
  if (!sameSize(*product, *left) || !sameSize(*product, *right)) {
    return QEL_FAIL("mul_el_by_el: Matrix sizes do no not match");
  }
  return fill(*product, [&](int x, int y) { return int64_t{at(*left, x, y)} * at(*right, x, y); });
}

int matrix_insert(matrix_s* destination, const matrix_s* source, int row, int column) {
  if (!fitsAt(*destination, *source, row, column)) return QEL_FAIL("Insert");
  for (int y = 0; y < source->height; ++y) {
    for (int x = 0; x < source->width; ++x) {
      at(*destination, column + x, row + y) = at(*source, x, y);
    }
  }
  return kOk;
}

int matrix_extract(matrix_s* destination, const matrix_s* source, int row, int column) {
  if (!fitsAt(*source, *destination, row, column)) {
    return QEL_FAIL("matrix_extract: Invalid row / column");
  }
  return fill(*destination, [&](int x, int y) { return at(*source, column + x, row + y); });
}

int matrix_copy(matrix_s* destination, const matrix_s* source) {
  if (!sameSize(*destination, *source)) return QEL_FAIL("matrix_copy: Invalid row / column");
  return matrix_extract(destination, source, 0, 0);
}

int matrix_transpose(matrix_s* matrix) {
  if (matrix->width == matrix->height) {
    for (int y = 0; y < matrix->height; ++y) {
      for (int x = 0; x < y; ++x) std::swap(at(*matrix, x, y), at(*matrix, y, x));
    }
    return kOk;
  }
  return guarded(kFailed, [&] {
    std::vector<int32_t> values(matrix->data, matrix->data + cellCount(*matrix));
    const matrix_s original{matrix->height, matrix->width, values.data()};
    std::swap(matrix->width, matrix->height);
    return fill(*matrix, [&](int x, int y) { return at(original, y, x); });
  });
}

int matrix_crop_image_y(matrix_s* matrix, const image_s* image, int x0, int y0) {
  return fill(*matrix, [&](int x, int y) {
    if (!contains(*image, int64_t{x0} + x, int64_t{y0} + y)) return 0;
    const uint8_t* pixel = image->pixels + cellIndex(*image, x0 + x, y0 + y) * kBytesPerPixel;
    return ycc::luma(pixel[0], pixel[1], pixel[2]);
  });
}

int matrix_print(FILE* file, const matrix_s* matrix) {
  fprintf_s(file, "\n");
  for (int y = 0; y < matrix->height; ++y) {
    for (int x = 0; x < matrix->width; ++x) fprintf_s(file, "  %d", at(*matrix, x, y));
    fprintf_s(file, "\n");
  }
  return kOk;
}

int matrix_emd(const matrix_s* a, const matrix_s* b) {
  if (a->height != 1 || b->height != 1) {
    return QEL_FAIL("matrix_emd: Matrices must be column vectors");
  }
  if (a->width != b->width) return QEL_FAIL("matrix_emd: Matrices must have same dimension");
  if (matrix_min(a) < 0 || matrix_min(b) < 0) return kQelNotComparable;
  return guarded(kFailed, [&] { return histogramDistance(elements(*a), elements(*b)); });
}

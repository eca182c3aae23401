// What image_s and matrix_s have in common: a width, a height and row-major cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace tessaro::qel {

template <typename Grid>
size_t cellCount(const Grid& grid) {
  return static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height);
}

template <typename Grid>
size_t cellIndex(const Grid& grid, int x, int y) {
  return static_cast<size_t>(y) * static_cast<size_t>(grid.width) + static_cast<size_t>(x);
}

template <typename Grid>
bool contains(const Grid& grid, int64_t x, int64_t y) {
  return x >= 0 && x < grid.width && y >= 0 && y < grid.height;
}

template <typename Grid>
bool sameSize(const Grid& a, const Grid& b) {
  return a.width == b.width && a.height == b.height;
}

// Gives `grid` its size and returns zeroed storage for it, to be released with delete[]. Null, with
// the size 0 x 0, when the size is negative or memory runs out.
template <typename T, typename Grid>
T* allocateCells(Grid& grid, int width, int height, size_t valuesPerCell = 1) {
  const int64_t cells = int64_t{width} * height;
  const auto maxCells = static_cast<int64_t>(PTRDIFF_MAX / (sizeof(T) * valuesPerCell));
  const bool possible = width >= 0 && height >= 0 && cells < maxCells;
  T* storage =
      possible ? new (std::nothrow) T[static_cast<size_t>(cells) * valuesPerCell]() : nullptr;
  grid.width = storage ? width : 0;
  grid.height = storage ? height : 0;
  return storage;
}

}  // namespace tessaro::qel

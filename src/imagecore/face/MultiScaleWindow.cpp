/*
 * Updates the multi-scale form level by level, making each block mean from four means of the level
 * before, so the levels must be filled in rising order.
 */
#include "imagecore/face/MultiScaleWindow.h"

#include <algorithm>
#include <cstddef>

namespace kvintcore_VA {

void MakeMultiScaleWindow(const uint8_t* source, int32_t width, int32_t height, int32_t sourcePitch,
                          uint8_t* destination, int32_t destinationPitch, int32_t newColumns) {
  // A strip is tall and gains few columns at a time, so the long inner loops run down the columns.
  const int32_t firstNew = std::max(width - newColumns, 0);
  for (ptrdiff_t x = firstNew; x < width; ++x) {
    for (ptrdiff_t y = 0; y < height; ++y) {
      destination[y * destinationPitch + x * kBlockLevels] = source[y * sourcePitch + x];
    }
  }
  for (int32_t level = 1; level < kBlockLevels; ++level) {
    const int32_t side = blockSide(level);
    const ptrdiff_t right = static_cast<ptrdiff_t>(side / 2) * kBlockLevels;
    const ptrdiff_t below = static_cast<ptrdiff_t>(side / 2) * destinationPitch;
    // Older blocks that reach into the new columns change too. With a width of 20 and 2 new
    // columns, blocks of side 8 are redone from x = 11 to 12.
    for (ptrdiff_t x = std::max(firstNew - side + 1, 0); x <= width - side; ++x) {
      for (ptrdiff_t y = 0; y <= height - side; ++y) {
        uint8_t* finer = destination + y * destinationPitch + x * kBlockLevels + level - 1;
        // For side 4, `right` is 2 pixels or 8 bytes.
        finer[1] = (finer[0] + finer[right] + finer[below] + finer[below + right]) >> 2;
      }
    }
  }
}

}  // namespace kvintcore_VA

// The multi-scale form of a picture has four bytes a pixel. Byte `level` is the mean of the block
// of side 2^level whose top-left corner is that pixel.
#pragma once

#include <cstdint>

namespace kvintcore_VA {

inline constexpr int32_t kBlockLevels = 4;

constexpr int32_t blockSide(int32_t level) { return 1 << level; }

// Brings the last `newColumns` columns of `source` into its multi-scale form `destination`, which
// already holds the others. Blocks that would reach outside the picture are left as they are.
void MakeMultiScaleWindow(const uint8_t* source, int32_t width, int32_t height, int32_t sourcePitch,
                          uint8_t* destination, int32_t destinationPitch, int32_t newColumns);

}  // namespace kvintcore_VA

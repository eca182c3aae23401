/*
 * Mirrors the pixel positions that learners compare, so that a dictionary can judge mirrored
 * windows, and releases a dictionary's contents.
 */
#include "imagecore/face/PixDifTreeData.h"

#include "imagecore/face/MultiScaleWindow.h"

namespace kvintcore_VA {
namespace {

int64_t mirrorBlock(int64_t pixel, int64_t side, int64_t width) {
  // The row stays and the column becomes width - column - side, as the block's right edge turns
  // into its left. With width 20 and side 4, pixel 43 (row 2, column 3) goes to 53, and 53 goes
  // back to 43.
  return pixel / width * width + width - pixel % width - side;
}

}  // namespace

uint16_t MirrorIndex(uint16_t index, int32_t width) {
  return static_cast<uint16_t>(mirrorBlock(index, 1, width));
}

uint16_t MirrorIndexMS(uint16_t index, int32_t width) {
  const int32_t level = index % kBlockLevels;
  const int64_t pixel = mirrorBlock(index / kBlockLevels, blockSide(level), width);
  return static_cast<uint16_t>(pixel * kBlockLevels + level);
}

PixelPair mirrorPair(PixelPair pair, int32_t width, bool multiScale) {
  const auto mirror = multiScale ? MirrorIndexMS : MirrorIndex;
  return {mirror(pair.p1, width), mirror(pair.p2, width)};
}

void PixDifTreeData_Delete(PixDifTreeData* data) {
  // Assigning an empty vector gives up the storage, which clear() would keep.
  data->nodes = std::vector<PixDifTreeNode>();
  data->trees = std::vector<PixDifTree>();
}

void PixDifTreeData_MirrorPP(PixDifTreeData* data) {
  if (!data) return;
  for (const PixDifTree& tree : data->trees) {
    for (int32_t index = 0; index < tree.learnerCount; ++index) {
      PixelPair* pair = tree.learners->GetPPPointer(index);
      *pair = mirrorPair(*pair, data->trees[kRootNode].windowWidth, data->multiScale);
    }
  }
}

}  // namespace kvintcore_VA

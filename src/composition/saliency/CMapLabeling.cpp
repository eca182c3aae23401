/*
 * Splits the samples of a map that reach a threshold into connected regions and numbers them in
 * one pass from the top row down. Initialize makes the buffers, and Labeling first marks
 * foreground and background, then gives each foreground sample a label taken from its left and
 * upper neighbours. Where two labels meet, the higher is rewritten at once, so labels are final
 * when Labeling returns.
 */
#include "composition/saliency/CMapLabeling.h"

#include <algorithm>

#include "base/Allocation.h"
#include "composition/saliency/SaliencyStatus.h"

namespace tessaro {

int CMapLabeling::Initialize(int maxWidth, int maxHeight, int maxPitch, const ParamVA* params) {
  const MapSize limit{maxWidth, maxHeight, maxPitch};
  // The product is limited to INT32_MAX so that each label fits an int32_t. Arguments refused here
  // leave an earlier setup intact, whereas a failed allocation clears it.
  if (!params || !limit.isValid() || int64_t{maxHeight} * maxPitch > INT32_MAX) {
    return kSegmenterSetupFailed;
  }
  Reset();
  initialized_ = tryAllocating([&] {
    foreground_.resize(limit.indexOf(0, maxHeight));
    labels_.resize(foreground_.size());
  });
  if (!initialized_) {
    Reset();
    return kSegmenterSetupFailed;
  }
  // Both settings are copied, so later changes to params count only after another Initialize.
  blockSize_ = params->SalRectAvgFilterStep;
  joinsCorners_ = params->SalRectAdjacentMode == kEightNeighbours;
  limit_ = limit;
  return kSaliencyOk;
}

int CMapLabeling::Labeling(const uint8_t* map, uint8_t threshold, int width, int height,
                           int pitch) {
  return Labeling(map, threshold, width, height, pitch, 0, width, 0, height);
}

int CMapLabeling::Labeling(const uint8_t* map, uint8_t threshold, int width, int height, int pitch,
                           int x0, int x1, int y0, int y1) {
  const MapSize size{width, height, pitch};
  const bool regionInside = 0 <= x0 && x0 < x1 && x1 <= width && 0 <= y0 && y0 < y1 && y1 <= height;
  // A refused call keeps the labels of the previous one. Blocks larger than the map and empty
  // regions are refused as well.
  if (!initialized_ || !map || !size.fitsIn(limit_) || std::min(width, height) < blockSize_ ||
      !regionInside) {
    return kLabelingOutOfRange;
  }
  size_ = size;
  region_ = {x0, x1, y0, y1};
  std::fill(foreground_.begin(), foreground_.end(), 0);
  std::fill(labels_.begin(), labels_.end(), 0);

  if (blockSize_ < 1) {
    UpdateBinaryBuffer(map, threshold);
  } else {
    UpdateBinaryBufferWithFilter(map, threshold);
  }
  // Must come before the other rows, which read the labels of the row above, and it also restarts
  // the label count.
  Update1stLine();
  if (joinsCorners_) {
    UpdateOtherLinesAdjacent8();
  } else {
    UpdateOtherLinesAdjacent4();
  }
  return kSaliencyOk;
}

void CMapLabeling::mark(size_t index, bool foreground) {
  foreground_[index] = foreground;
  // The 0 is only a placeholder: SetLabel looks at samples that it has already passed, so it is
  // never taken for a real label.
  labels_[index] = foreground ? 0 : kBackground;
}

void CMapLabeling::UpdateBinaryBuffer(const uint8_t* map, uint8_t threshold) {
  for (int y = region_.y0; y < region_.y1; ++y) {
    for (int x = region_.x0; x < region_.x1; ++x) {
      const size_t index = size_.indexOf(x, y);
      mark(index, map[index] >= threshold);
    }
  }
}

void CMapLabeling::UpdateBinaryBufferWithFilter(const uint8_t* map, uint8_t threshold) {
  for (int y = region_.y0; y < region_.y1; y += blockSize_) {
    // Blocks start at the corner of the region and are cut at its far edges: 10 columns with a
    // side of 4 give blocks of 4, 4 and 2.
    const int bottom = std::min(y + blockSize_, region_.y1);
    for (int x = region_.x0; x < region_.x1; x += blockSize_) {
      UpdateOneQuadrant(map, threshold, {x, std::min(x + blockSize_, region_.x1), y, bottom});
    }
  }
}

void CMapLabeling::UpdateOneQuadrant(const uint8_t* map, uint8_t threshold,
                                     const MapRegion& block) {
  int64_t sum = 0;
  for (int y = block.y0; y < block.y1; ++y) {
    for (int x = block.x0; x < block.x1; ++x) sum += map[size_.indexOf(x, y)];
  }
  // The mean is rounded down, so a sum of 403 over 4 samples gives 100 and misses a threshold of
  // 101. The whole block then passes or fails together.
  const int64_t mean = sum / ((block.x1 - block.x0) * (block.y1 - block.y0));
  for (int y = block.y0; y < block.y1; ++y) {
    for (int x = block.x0; x < block.x1; ++x) mark(size_.indexOf(x, y), mean >= threshold);
  }
}

// Only the column is checked, so y must be a row of the region. Without the check a sample at the
// edge would read the cleared 0 outside and join region 0.
int32_t CMapLabeling::neighbour(int x, int y) const {
  return x >= region_.x0 && x < region_.x1 ? labelAt(x, y) : kBackground;
}

void CMapLabeling::Update1stLine() {
  labelCount_ = 0;
  const int y = region_.y0;
  for (int x = region_.x0; x < region_.x1; ++x) SetLabel(x, y, {neighbour(x - 1, y)});
}

void CMapLabeling::UpdateOtherLinesAdjacent4() {
  for (int y = region_.y0 + 1; y < region_.y1; ++y) {
    for (int x = region_.x0; x < region_.x1; ++x) {
      SetLabel(x, y, {labelAt(x, y - 1), neighbour(x - 1, y)});
    }
  }
}

void CMapLabeling::UpdateOtherLinesAdjacent8() {
  for (int y = region_.y0 + 1; y < region_.y1; ++y) {
    for (int x = region_.x0; x < region_.x1; ++x) {
      SetLabel(x, y,
               {labelAt(x, y - 1), neighbour(x - 1, y), neighbour(x + 1, y - 1),
                neighbour(x - 1, y - 1)});
    }
  }
}

// Starts from the next unused label and lowers it to the smallest label around. Neighbours 2 and 5
// give the sample 2 and turn every 5 into 2; with no labelled neighbour the unused label is taken
// and the count goes up.
void CMapLabeling::SetLabel(int x, int y, std::initializer_list<int32_t> neighbours) {
  const size_t index = size_.indexOf(x, y);
  if (!foreground_[index]) return;

  // Neighbours that touch each other share a label already, so there are at most two.
  int32_t lowest = labelCount_;
  int32_t highest = kBackground;
  for (const int32_t label : neighbours) {
    if (label == kBackground) continue;
    lowest = std::min(lowest, label);
    highest = std::max(highest, label);
  }
  labels_[index] = lowest;
  if (highest == kBackground) ++labelCount_;
  if (highest > lowest) OverwriteLabel(index, highest, lowest);
}

// Stops before the current sample, since nothing after it is labelled yet. `from` is above 0 here,
// so the zeros outside the region stay untouched.
void CMapLabeling::OverwriteLabel(size_t end, int32_t from, int32_t to) {
  std::replace(labels_.data(), labels_.data() + end, from, to);
}

}  // namespace tessaro

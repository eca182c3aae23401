#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "composition/saliency/ParamVA.h"

namespace tessaro {

// The size of a map whose sample (x, y) is at y * pitch + x.
struct MapSize {
  int width = 0;
  int height = 0;
  int pitch = 0;

  bool isValid() const { return width >= 0 && height >= 0 && width <= pitch; }
  bool fitsIn(const MapSize& limit) const {
    return isValid() && width <= limit.width && height <= limit.height && pitch <= limit.pitch;
  }
  size_t indexOf(int x, int y) const { return static_cast<size_t>(y) * pitch + x; }
};

// The columns x0 <= x < x1 of the rows y0 <= y < y1.
struct MapRegion {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// Labels the connected regions of the samples that reach a threshold.
class CMapLabeling {
 public:
  static constexpr int32_t kBackground = -1;

  // Makes room for maps up to the given size. Of `params` it takes SalRectAdjacentMode and
  // SalRectAvgFilterStep, the side of the blocks whose mean is tested in place of their samples.
  int Initialize(int maxWidth, int maxHeight, int maxPitch, const ParamVA* params);
  void Reset() { *this = {}; }

  // Labels a region of the map, or all of it. Allocates nothing.
  int Labeling(const uint8_t* map, uint8_t threshold, int width, int height, int pitch, int x0,
               int x1, int y0, int y1);
  int Labeling(const uint8_t* map, uint8_t threshold, int width, int height, int pitch);

  // Labels run from 0 to labelCount() - 1; one that was merged into a lower one has no samples.
  int labelCount() const { return labelCount_; }
  const MapRegion& region() const { return region_; }

  // Outside the labelled region the label is 0 and nothing is foreground.
  int32_t labelAt(int x, int y) const { return labels_[size_.indexOf(x, y)]; }
  bool isForeground(int x, int y) const { return foreground_[size_.indexOf(x, y)] != 0; }

 private:
  void UpdateBinaryBuffer(const uint8_t* map, uint8_t threshold);
  void UpdateBinaryBufferWithFilter(const uint8_t* map, uint8_t threshold);
  void UpdateOneQuadrant(const uint8_t* map, uint8_t threshold, const MapRegion& block);
  void Update1stLine();
  void UpdateOtherLinesAdjacent4();
  void UpdateOtherLinesAdjacent8();
  void SetLabel(int x, int y, std::initializer_list<int32_t> neighbours);
  void OverwriteLabel(size_t end, int32_t from, int32_t to);

  void mark(size_t index, bool foreground);
  int32_t neighbour(int x, int y) const;

  bool initialized_ = false;
  int blockSize_ = 0;
  bool joinsCorners_ = false;
  MapSize limit_;
  MapSize size_;
  MapRegion region_;
  std::vector<uint8_t> foreground_;
  std::vector<int32_t> labels_;
  int labelCount_ = 0;
};

}  // namespace tessaro

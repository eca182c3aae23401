#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "composition/saliency/CMapLabeling.h"

namespace tessaro {

// A salient rectangle, in samples of the map.
struct tagVA_RECT {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t value;  // what SalRectSortMode ranks by
};

// A connected region of the map.
struct tagSIProperty {
  int32_t minX = INT32_MAX, maxX = -1;  // inclusive
  int32_t minY = INT32_MAX, maxY = -1;
  uint32_t size = 0;
  uint32_t sum = 0;
  uint8_t maxValue = 0;
  uint8_t minValue = UINT8_MAX;
  bool taken = false;  // has its place in the rectangle list
};

// Turns a saliency map into a ranked list of rectangles. Samples that reach threshold 1 form
// segments, and those segments are kept that have enough samples at threshold 2.
class CMapSegmentIndex {
 public:
  static constexpr int kMaxRects = 256;

  // Makes room for maps up to the given size. `params` is borrowed until Reset.
  int Initialize(int maxWidth, int maxHeight, int maxPitch, const ParamVA* params);
  void Reset() { *this = {}; }

  // Segments a map; a failure leaves the rectangles of the call before. `threshold`, a fraction
  // of full scale, counts in mode kThresholdGiven only, where it holds until the next is given.
  int Indexing(const uint8_t* map, int width, int height, int pitch);
  int Indexing(float threshold, const uint8_t* map, int width, int height, int pitch);

  // The rectangles by falling value, null when there are none. Valid until Indexing or Reset.
  void GetSegmentIndex(tagVA_RECT** rects, int* count);

 private:
  static constexpr int kBins = 100;

  struct Histogram {
    std::array<int32_t, kBins + 1> counts;  // entry 0 stays empty
    // Entry k covers the k + 1 brightest bins.
    std::array<int32_t, kBins> samplesFromTop;
    std::array<int32_t, kBins> usedBinsFromTop;
  };

  struct Candidate {
    tagSIProperty segment;
    int32_t brightSamples = 0;
  };

  void ResetIndexing();
  int CalcMapHistogram(const uint8_t* map);
  int CalcAutoTwoThreshold(const uint8_t* map);
  int UpdateProperty(const uint8_t* map, uint8_t threshold, int minArea);
  int UpdateLocalProperty(const uint8_t* map, uint8_t threshold, int minArea,
                          const tagSIProperty& segment);
  void SetProperty(const tagSIProperty& segment);
  void SortProperty(int mode);
  tagSIProperty& GetMaxProperty(int mode);
  static int32_t GetValueForSearchMax(const tagSIProperty& segment, int mode);
  int DebugDump() const;
  int DebugDumpLocal() const;

  void findSegments(const CMapLabeling& labeling, const uint8_t* map, uint8_t brightFrom,
                    uint8_t minPeak, int minArea, std::vector<Candidate>& found) const;
  int reportHistogram() const;
  std::string thresholdDumpName(const char* ending) const;

  const ParamVA* params_ = nullptr;
  MapSize limit_;
  MapSize size_;
  uint8_t threshold1_ = 0;
  uint8_t threshold2_ = 0;
  Histogram histogram_{};
  CMapLabeling global_;
  CMapLabeling local_;
  std::vector<Candidate> globalCandidates_;
  std::vector<Candidate> localCandidates_;
  size_t capacity_ = 0;
  std::vector<tagSIProperty> segments_;
  std::array<tagVA_RECT, kMaxRects> rects_{};
  int rectCount_ = 0;
};

}  // namespace tessaro

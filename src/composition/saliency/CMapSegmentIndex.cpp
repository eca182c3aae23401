/*
 * Finds the segments of a saliency map that stand out and returns the best of them as rectangles.
 * Indexing settles two thresholds: the first separates the regions that global_ labels, and the
 * second decides which of them are bright enough to keep. With local thresholds on, the box of
 * each kept region is labelled once more by local_, and the segments found there take its place.
 * The survivors gather in segments_, from which SortProperty fills rects_ for GetSegmentIndex.
 * Initialize must succeed before any of this.
 */
#include "composition/saliency/CMapSegmentIndex.h"

#include <algorithm>
#include <cmath>

#include "base/Allocation.h"
#include "base/CheckedShims.h"
#include "base/Numeric.h"
#include "composition/saliency/SaliencyStatus.h"

namespace tessaro {
namespace {

// Maps 0 to 255 onto bins of one percent. 255 gives 100 - 0.0196, which is cut to bin 99; 0 gives
// a small negative number, which is cut to bin 0.
constexpr double kBinWidth = 2.55;
constexpr double kBinOffset = 0.0196;  // keeps 255 inside the last bin

// A threshold from the histogram lies a little below the bin that it was found in.
constexpr int kTopBinPercent = 97;

uint8_t levelOf(float fraction) { return truncateTo<uint8_t>(std::ceil(fraction * UINT8_MAX)); }

// The threshold for the first entry that satisfies `reached`, or for the top bin when none does.
template <size_t Bins, typename Reached>
uint8_t firstLevel(const std::array<int32_t, Bins>& fromTop, Reached reached) {
  const auto found = std::find_if(fromTop.begin(), fromTop.end(), reached);
  const ptrdiff_t binsDown = found == fromTop.end() ? 0 : found - fromTop.begin();
  // An entry found 10 bins down gives 0.87, hence 221.85 and level 222. When nothing is found the
  // level is that of 0.97, which is 248.
  return levelOf(static_cast<float>(kTopBinPercent - binsDown) / 100);
}

// The box includes its last column and row, so a width is maxX + 1 - minX.
void addSample(tagSIProperty& segment, int x, int y, uint8_t value) {
  segment.minX = std::min(segment.minX, x);
  segment.maxX = std::max(segment.maxX, x);
  segment.minY = std::min(segment.minY, y);
  segment.maxY = std::max(segment.maxY, y);
  segment.minValue = std::min(segment.minValue, value);
  segment.maxValue = std::max(segment.maxValue, value);
  segment.sum += value;
  ++segment.size;
}

// Tests the box and not the samples, so a point in the hollow of an L-shaped segment counts as
// inside.
bool boxContains(const tagSIProperty& segment, int x, int y) {
  return segment.minX <= x && x <= segment.maxX && segment.minY <= y && y <= segment.maxY;
}

}  // namespace

// Keeps the pointer to params, which must outlive this object's use, and reads most settings
// afresh on each Indexing; the labelers copy theirs here. Once the old state has been reset, a
// failure leaves params_ unset, and Indexing then refuses to run.
int CMapSegmentIndex::Initialize(int maxWidth, int maxHeight, int maxPitch, const ParamVA* params) {
  if (!params || maxPitch < maxWidth) return kSegmenterSetupFailed;
  Reset();
  const int status = guarded(kSegmenterSetupFailed, [&] {
    for (CMapLabeling* labeling : {&global_, &local_}) {
      if (const int failure = labeling->Initialize(maxWidth, maxHeight, maxPitch, params)) {
        return failure;
      }
    }
    params_ = params;
    limit_ = {maxWidth, maxHeight, maxPitch};
    // A chequerboard has the most regions.
    capacity_ = (limit_.indexOf(0, maxHeight) + 1) / 2;
    segments_.reserve(capacity_);
    globalCandidates_.reserve(capacity_);
    localCandidates_.reserve(capacity_);
    return kSaliencyOk;
  });
  if (status != kSaliencyOk) Reset();
  return status;
}

// Only mode kThresholdGiven uses the argument, and it sets both thresholds to it; the other modes
// work theirs out in the call below.
int CMapSegmentIndex::Indexing(float threshold, const uint8_t* map, int width, int height,
                               int pitch) {
  if (!params_) return kSegmentationFailed;
  if (params_->SalRectThreshMode == kThresholdGiven) threshold1_ = threshold2_ = levelOf(threshold);
  return Indexing(map, width, height, pitch);
}

int CMapSegmentIndex::Indexing(const uint8_t* map, int width, int height, int pitch) {
  const MapSize size{width, height, pitch};
  if (!params_ || !map || !size.fitsIn(limit_)) return kSegmentationFailed;
  // Clears the histogram and the segments but not the thresholds, which in mode kThresholdGiven
  // were set before this point.
  ResetIndexing();
  size_ = size;

  const int mode = params_->SalRectThreshMode;
  if (mode == kThresholdFixed) {
    threshold1_ = levelOf(params_->SalRectThreshLow);
    threshold2_ = levelOf(params_->SalRectThreshHigh);
  } else if (mode == kThresholdTopBins || mode == kThresholdTopShares) {
    if (CalcAutoTwoThreshold(map) != kSaliencyOk) return kSegmentationFailed;
  }
  if (params_->OutputDebugInfo) {
    printf_s("Threshold1: %d\n", threshold1_);
    printf_s("Threshold2: %d\n", threshold2_);
  }

  if (const int status = global_.Labeling(map, threshold1_, width, height, pitch)) return status;
  // Has to follow the global labeling, whose labels it reads, and come before the sorting, which
  // draws on the segments it collects.
  if (const int status = UpdateProperty(map, threshold2_, params_->SalRectMinArea)) return status;
  SortProperty(params_->SalRectSortMode);
  if (params_->OutputDebugDump) DebugDump();
  return kSaliencyOk;
}

// The pointer leads into this object and its contents change with the next successful Indexing. A
// run that fails before the sorting leaves the earlier rectangles in place.
void CMapSegmentIndex::GetSegmentIndex(tagVA_RECT** rects, int* count) {
  *count = rectCount_;
  *rects = rectCount_ > 0 ? rects_.data() : nullptr;
}

void CMapSegmentIndex::ResetIndexing() {
  histogram_ = {};
  segments_.clear();
}

int CMapSegmentIndex::CalcMapHistogram(const uint8_t* map) {
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      const int bin = static_cast<int>(map[size_.indexOf(x, y)] / kBinWidth - kBinOffset);
      // Slots are one higher than bins, so the value 51 falls in bin 19 and is counted in slot 20.
      ++histogram_.counts[bin + 1];
    }
  }
  int32_t samples = 0;
  int32_t usedBins = 0;
  for (int binsDown = 0; binsDown < kBins; ++binsDown) {
    const int32_t count = histogram_.counts[kBins - binsDown];
    samples += count;
    usedBins += count != 0;
    // Entry k covers the top k + 1 bins, which lets firstLevel search from the brightest bin
    // downwards.
    histogram_.samplesFromTop[binsDown] = samples;
    histogram_.usedBinsFromTop[binsDown] = usedBins;
  }
  return reportHistogram();
}

int CMapSegmentIndex::CalcAutoTwoThreshold(const uint8_t* map) {
  if (const int status = CalcMapHistogram(map)) return status;
  const auto levelOfTopShare = [this](float share) {
    // For 100 x 100 samples and a share of 0.25, 2500 samples are wanted. If the top 13 bins are
    // the first to hold that many, 12 bins down gives 0.85 and level 217.
    const auto wanted = truncateTo<int32_t>(static_cast<float>(size_.width * size_.height) * share);
    return firstLevel(histogram_.samplesFromTop, [=](int32_t count) { return count >= wanted; });
  };
  threshold1_ = levelOfTopShare(params_->SalRectHistTop);
  if (params_->SalRectThreshMode == kThresholdTopShares) {
    threshold2_ = levelOfTopShare(params_->SalRectHistTop2);
  } else {
    // The count of used bins rises by at most one per entry, so the test for equality cannot step
    // over the number. If the map uses fewer bins than that, the level falls back to 248.
    threshold2_ = firstLevel(histogram_.usedBinsFromTop,
                             [this](int32_t bins) { return bins == params_->SalRectHistTopBin; });
  }
  return kSaliencyOk;
}

// Leaves in `found`, in the order of their labels, the segments that peak at `minPeak` or above and
// have more than `minArea` samples of at least `brightFrom`.
void CMapSegmentIndex::findSegments(const CMapLabeling& labeling, const uint8_t* map,
                                    uint8_t brightFrom, uint8_t minPeak, int minArea,
                                    std::vector<Candidate>& found) const {
  found.assign(labeling.labelCount(), {});
  const MapRegion region = labeling.region();
  for (int y = region.y0; y < region.y1; ++y) {
    for (int x = region.x0; x < region.x1; ++x) {
      // Background has to be skipped before the lookup, as its label is -1 and would index in
      // front of the list.
      if (!labeling.isForeground(x, y)) continue;
      const uint8_t value = map[size_.indexOf(x, y)];
      Candidate& candidate = found[labeling.labelAt(x, y)];
      addSample(candidate.segment, x, y, value);
      candidate.brightSamples += value >= brightFrom;
    }
  }
  // Labels that were merged away have no samples and go here as well. The area limit is strict:
  // with minArea = 20, a segment needs 21 bright samples.
  std::erase_if(found, [=](const Candidate& candidate) {
    return candidate.segment.size == 0 || candidate.segment.maxValue < minPeak ||
           candidate.brightSamples <= minArea;
  });
}

// Filters the global segments and stores each, or the local ones inside its box. The loop runs
// over globalCandidates_ while UpdateLocalProperty refills localCandidates_, so the two must stay
// separate lists.
int CMapSegmentIndex::UpdateProperty(const uint8_t* map, uint8_t threshold, int minArea) {
  findSegments(global_, map, threshold, threshold, minArea, globalCandidates_);
  for (const Candidate& candidate : globalCandidates_) {
    if (params_->SalRectPosSpecifyFlag &&
        !boxContains(candidate.segment, params_->SalRectXPos, params_->SalRectYPos)) {
      continue;
    }
    if (!params_->SalRectLocalThreshFlag) {
      SetProperty(candidate.segment);
    } else if (const int status = UpdateLocalProperty(map, threshold, minArea, candidate.segment)) {
      return status;
    }
  }
  return kSaliencyOk;
}

// Labels the box of one global segment again, with a threshold chosen by its peak. If
// SalRectLocalMaxThresh is 0.5, a peak of 127 counts as faint and takes the low threshold, while
// 128 takes the high one.
int CMapSegmentIndex::UpdateLocalProperty(const uint8_t* map, uint8_t threshold, int minArea,
                                          const tagSIProperty& segment) {
  const bool faint = segment.maxValue < levelOf(params_->SalRectLocalMaxThresh);
  const uint8_t localThreshold =
      levelOf(faint ? params_->SalRectLocalThreshLow : params_->SalRectLocalThreshHigh);
  const int status =
      local_.Labeling(map, localThreshold, size_.width, size_.height, size_.pitch, segment.minX,
                      segment.maxX + 1, segment.minY, segment.maxY + 1);
  if (status != kSaliencyOk) return status;
  if (params_->OutputDebugDump) DebugDumpLocal();

  // The area is counted at the local threshold, but the peak must still reach the global second
  // threshold.
  findSegments(local_, map, localThreshold, threshold, minArea, localCandidates_);
  for (const Candidate& candidate : localCandidates_) SetProperty(candidate.segment);
  return kSaliencyOk;
}

void CMapSegmentIndex::SetProperty(const tagSIProperty& segment) {
  // Nested boxes find the same local segments again and again; the surplus is dropped.
  if (segments_.size() < capacity_) segments_.push_back(segment);
}

// Picks the best remaining segment until rects_ is full or the segments run out, so the full list
// is never sorted. The value in each rectangle is its rank, and its meaning therefore changes with
// the mode.
void CMapSegmentIndex::SortProperty(int mode) {
  rects_ = {};
  rectCount_ = static_cast<int>(std::min(segments_.size(), rects_.size()));
  for (int i = 0; i < rectCount_; ++i) {
    tagSIProperty& best = GetMaxProperty(mode);
    best.taken = true;
    rects_[i] = {best.minX, best.minY, best.maxX + 1 - best.minX, best.maxY + 1 - best.minY,
                 GetValueForSearchMax(best, mode)};
  }
}

// The first of the highest ranking segments that are not taken. There must be one.
tagSIProperty& CMapSegmentIndex::GetMaxProperty(int mode) {
  const auto rank = [mode](const tagSIProperty& segment) {
    // Ranks are never negative, so -1 places a taken segment behind all the others.
    return segment.taken ? -1 : GetValueForSearchMax(segment, mode);
  };
  return *std::max_element(segments_.begin(), segments_.end(),
                           [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

int32_t CMapSegmentIndex::GetValueForSearchMax(const tagSIProperty& segment, int mode) {
  switch (mode) {
    case kSortByMean: return segment.size == 0 ? 0 : segment.sum / segment.size;
    // The cap keeps a large sum from turning negative in int32_t, which would rank it below the
    // taken segments.
    case kSortBySum: return std::min<uint32_t>(segment.sum, INT32_MAX);
    case kSortBySize: return segment.size;
    // Any other mode ranks by peak value.
    default: return segment.maxValue;
  }
}

}  // namespace tessaro

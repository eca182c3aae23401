/*
 * Completes a set of settings and then judges it. Derived values are filled in first because the
 * checks read them. The answer is a single pass or fail, with no word on which setting failed, and
 * the segmentation settings count only while SalRectFlag is on.
 */
#include "composition/saliency/ParamVA.h"

#include <algorithm>

#include "base/Numeric.h"

namespace tessaro {
namespace {

constexpr int32_t kLastBoundaryMode = 4;

bool isValidModel(const ParamVA& p) {
  // One comparison of the smallest value rejects a zero, a negative or a kUnset in any of these.
  const int32_t leastCount =
      std::min({p.NumPyramid, p.WeightNumCS, p.NumCSMap, p.CSCenterLevelTo, p.CSSaliencyMapLevel,
                p.CSDiffLevelFrom, p.CSDiffLevelTo, p.FaceStep, p.FaceImgMaxSize, p.ImgMaxSize,
                p.ImgFixWidth, p.ImgFixHeight});
  return leastCount >= 1 && (p.PyramidNumTap == kTwoTaps || p.PyramidNumTap == kSixTaps) &&
         p.ConvBndHandle >= 0 && p.ConvBndHandle <= kLastBoundaryMode && p.SigmoidApxStep >= 0 &&
         p.FaceScale > 0;
}

// Checks only the settings that the chosen mode uses; an unset mode ends in the default case and
// fails.
bool hasValidThresholds(const ParamVA& p) {
  switch (p.SalRectThreshMode) {
    case kThresholdGiven:
      return p.SalRectThreshStep > 0 && p.SalRectThreshEnd >= p.SalRectThreshStart;
    case kThresholdFixed: return p.SalRectThreshHigh >= p.SalRectThreshLow;
    case kThresholdTopBins: return p.SalRectHistTop >= 0 && p.SalRectHistTopBin >= 0;
    case kThresholdTopShares: return p.SalRectHistTop >= 0 && p.SalRectHistTop2 >= 0;
    default: return false;
  }
}

bool isValidSegmentation(const ParamVA& p) {
  const bool validLocal =
      p.SalRectLocalMaxThresh >= 0 && p.SalRectLocalThreshHigh >= p.SalRectLocalThreshLow;
  const bool validPosition = p.SalRectXPos >= 0 && p.SalRectYPos >= 0;
  // Local thresholds and the position matter only when their flags are on, so unset values pass
  // otherwise.
  return hasValidThresholds(p) && (!p.SalRectLocalThreshFlag || validLocal) &&
         (!p.SalRectPosSpecifyFlag || validPosition) && p.SalRectAvgFilterStep >= 0 &&
         p.SalRectSortMode >= kSortByMaximum && p.SalRectSortMode <= kSortBySize &&
         (p.SalRectAdjacentMode == kFourNeighbours || p.SalRectAdjacentMode == kEightNeighbours);
}

// In double precision, since a file may hold any two integers.
double countBetween(double first, double last) { return last - first + 1; }

}  // namespace

int ParamVA::iPrmCheck() {
  if (!WeightLearningFlag) OutputFeatureMap = true;
  if (NumCSMap == kUnset) {
    // Centre levels 1 to 3 with differences 3 to 4 give 3 * 2 = 6. An empty range such as 3 to 2
    // counts 0, which isValidModel then rejects.
    NumCSMap = truncateTo<int32_t>(countBetween(CSCenterLevelFrom, CSCenterLevelTo) *
                                   countBetween(CSDiffLevelFrom, CSDiffLevelTo));
  }
  // Comes before the check, which would otherwise test an ImgMaxSize that the fixed size replaces.
  if (ImgFixFlag) ImgMaxSize = std::max(ImgFixWidth, ImgFixHeight);
  return isValidModel(*this) && (!SalRectFlag || isValidSegmentation(*this)) ? 1 : 0;
}

}  // namespace tessaro

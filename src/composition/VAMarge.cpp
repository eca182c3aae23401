/*
 * Ranks the attention areas and derives the main region and the target figures from them. ReAdjust
 * weighs each area by saliency, closeness to the centre and size, sorts by that weight and fixes
 * the target. Marge then builds the main region from areas that count and describes the target. It
 * reads the weights, target and grid area that ReAdjust stores, so it has to come second.
 */
#include "composition/VAMarge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "composition/Cells.h"

namespace tessaro {
namespace {

// An area's weight falls with its distance from the centre until this share of the diagonal.
constexpr float kCentreReach = 0.35f;
constexpr float kLeastPositionFactor = 0.1f;
// An area smaller than this share of the grid weighs less.
constexpr float kFullSizeShare = 1.0f / 64;

// A shape that is not a number fails every comparison and fits not at all.
float fitOfShape(float shape) {
  constexpr float kLow = VAMarge::aspectLow;
  constexpr float kHigh = VAMarge::aspectHigh;
  if (shape <= kLow) return shape / kLow;
  if (shape <= kHigh) return 1;
  // Falls over a width of kLow: a shape of 3.165 fits by 0.5, as 0.165 does at the low end.
  if (shape < kHigh + kLow) return 1 - (shape - kHigh) / kLow;
  return 0;
}

}  // namespace

VAMarge::VAMarge(const _VogParam* param)
    : targetRule(param->mode >= kVogModeTarget && param->mode <= kVogModeDiagonal),
      diagonalRule(param->mode == kVogModeDiagonal),
      pairRule(param->mode == kVogModePair || param->mode == kVogModeDiagonal),
      centreRule(param->mode == kVogModeCentre) {}

void VAMarge::ReAdjust(int gridW, int gridH, unsigned int targetIndex) {
  gridArea = gridW * gridH;
  gridDiagonal = lengthOf(gridW, gridH);
  for (int slot = 0; slot < num; ++slot) {
    weight[slot] = weigh(slot, gridW, gridH);
    // Areas of equal weight keep their order.
    for (int at = slot; at > 0 && weight[at - 1] < weight[at]; --at) {
      swapSlots(at - 1, at);
      std::swap(weight[at - 1], weight[at]);
    }
  }
  // The index refers to the sorted order, so this follows the sort. Raising the weight makes the
  // chosen area count even when it weighs next to nothing.
  if (const auto chosen = static_cast<int32_t>(targetIndex); chosen != kVogNoTarget) {
    target = chosen;
    weight[target] = std::max(weight[target], kLeastWeight);
  }
}

// On a grid of 30 by 40 with a diagonal of 50, the reach is 17.5 and full size 18.75 cells. An
// area of 15 cells with full saliency, 7 cells off centre, then weighs 1 * 0.6 * 0.8 = 0.48.
float VAMarge::weigh(int slot, int gridW, int gridH) const {
  const float saliency = ratio(std::clamp(val[slot], 0, kFullSaliency), kFullSaliency);

  const float offCentre = lengthOf(x[slot] + 0.5f * width[slot] - 0.5f * gridW,
                                   y[slot] + 0.5f * height[slot] - 0.5f * gridH);
  const float reach = kCentreReach * gridDiagonal;
  const float position = std::max((reach - offCentre) / reach, kLeastPositionFactor);

  const float size = std::clamp(cellsOf(slot) / (gridArea * kFullSizeShare), 0.0f, 1.0f);
  return saliency * position * size;
}

void VAMarge::Marge(int gridW, int gridH) {
  findMainRegion(gridW, gridH);
  const int32_t mainWidth = mainRight - mainLeft;
  const int32_t mainHeight = mainBottom - mainTop;
  mainArea = mainWidth * mainHeight;
  for (int slot = 0; slot < num; ++slot) {
    areaAspect[slot] =
        counts(slot) ? ratio(width[slot], height[slot]) : ratio(mainWidth, mainHeight);
  }
  classifyTarget();
}

void VAMarge::findMainRegion(int gridW, int gridH) {
  mainLeft = mainTop = mainRight = mainBottom = 0;
  // With a single area the pair rules fall through to the last branch, which encloses the areas
  // that count.
  if (pairRule && num > second) {
    if (counts(target)) {
      setMainRegion(target);
      if (counts(second)) extendMainRegion(second);
    } else if (counts(second)) {
      setMainRegion(second);
    }
  } else if (targetRule && !pairRule) {
    if (counts(target)) setMainRegion(target);
  } else {
    // Inverted edges let the first area inside the grid set all four. If none counts they stay so,
    // and Marge multiplies two negative sides into the area of the whole grid.
    mainLeft = gridW;
    mainTop = gridH;
    for (int slot = 0; slot < num; ++slot) {
      if (counts(slot) && cellsOf(slot) != 0) extendMainRegion(slot);
    }
  }
}

void VAMarge::setMainRegion(int slot) {
  mainLeft = x[slot];
  mainTop = y[slot];
  mainRight = x[slot] + width[slot];
  mainBottom = y[slot] + height[slot];
}

void VAMarge::extendMainRegion(int slot) {
  mainLeft = std::min(mainLeft, x[slot]);
  mainTop = std::min(mainTop, y[slot]);
  mainRight = std::max(mainRight, x[slot] + width[slot]);
  mainBottom = std::max(mainBottom, y[slot] + height[slot]);
}

void VAMarge::classifyTarget() {
  targetArea = counts(target) ? cellsOf(target) : mainArea;
  targetRatio = counts(target) ? ratio(targetArea, gridArea) : 1.0f;
  // A share of 1/16 or less gives 1, 1/2 or more gives 0, and 9/32 gives 0.5.
  smallness = std::clamp((smallHigh - targetRatio) / (smallHigh - smallLow), 0.0f, 1.0f);
  aspectFit = fitOfShape(areaAspect[target]);
  sizeFit = std::min((targetRatio - sizeLow) / (sizeHigh - sizeLow), 1.0f);
}

}  // namespace tessaro

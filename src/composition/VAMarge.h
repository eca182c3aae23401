#pragma once

#include "composition/VA.h"

namespace tessaro {

// What the composition energies need to know of a photo's attention areas: how much each weighs,
// the main region that a crop must keep, and the size and shape of the target area.
//
// Fill the table, then call ReAdjust and Marge in that order. Lengths are grid cells.
class VAMarge : public VA {
 public:
  // Shapes (width / height) between these two are ordinary; others are lines.
  static constexpr float aspectLow = 0.33f;
  static constexpr float aspectHigh = 3.0f;
  // Shapes between these two are points.
  static constexpr float pointLow = 0.75f;
  static constexpr float pointHigh = 1.33f;
  // The ramps of sizeFit and of smallness over targetRatio.
  static constexpr float sizeLow = 0.0f;
  static constexpr float sizeHigh = 1.0f / 64;
  static constexpr float smallLow = 1.0f / 16;
  static constexpr float smallHigh = 0.5f;
  // The share of a crop that the main region fills without a penalty.
  static constexpr float fillLow = 1.0f / 16;
  static constexpr float fillHigh = 0.5f;
  // The ramp of the penalty over the share of the target that a crop cuts off.
  static constexpr float cutLow = 0.0f;
  static constexpr float cutHigh = 1.0f;
  // The partner of the target under the pair rules.
  static constexpr int32_t second = 1;

  explicit VAMarge(const _VogParam* param);

  // Weighs the areas and sorts them, heaviest first. `targetIndex` is a slot of that order or
  // kVogNoTarget.
  void ReAdjust(int gridW, int gridH, unsigned int targetIndex);

  // Finds the main region and classifies the target.
  void Marge(int gridW, int gridH);

  bool counts(int slot) const { return weight[slot] >= kLeastWeight; }

  bool targetRule;
  bool diagonalRule;
  bool pairRule;
  bool centreRule;

  float gridDiagonal = 0;
  int32_t gridArea = 0;

  // The right and bottom edges are exclusive.
  int32_t mainLeft = 0;
  int32_t mainTop = 0;
  int32_t mainRight = 0;
  int32_t mainBottom = 0;
  int32_t mainArea = 0;

  int32_t target = 0;
  int32_t targetArea = 0;
  float targetRatio = 0;  // the target's share of the grid
  float aspectFit = 0;    // 1 for an ordinary shape, falling to 0
  float sizeFit = 0;      // 1 unless the target is negligibly small
  float smallness = 0;    // 1 for a small target, 0 for a large one

  Slots<float> weight{};
  Slots<float> areaAspect{};

 private:
  static constexpr float kLeastWeight = 0.01f;

  int32_t cellsOf(int slot) const { return width[slot] * height[slot]; }
  float weigh(int slot, int gridW, int gridH) const;
  void findMainRegion(int gridW, int gridH);
  void setMainRegion(int slot);
  void extendMainRegion(int slot);
  void classifyTarget();
};

}  // namespace tessaro

/*
 * Converts attention areas between the public form, in fractions of the photo, and a table of
 * integer grid cells. SetAttentionAreaArray fills the table and CreateAttentionAreaArray turns it
 * back into a new array. The public form has one value for each area, the direction of a face or
 * the saliency of a region; the table keeps the two apart, and its face flag tells which one goes
 * out again.
 */
#include "composition/VA.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Allocation.h"
#include "composition/Cells.h"
#include "composition/ErrorLine.h"

namespace tessaro {
namespace {

// Far outside any photo, yet near enough that sums of squares and products of
// cell coordinates fit 32 bits.
constexpr int32_t kFarthestCell = 1 << 13;

int32_t toCells(float fraction, int gridSide) {
  return std::clamp(nearest(gridSide * fraction), -kFarthestCell, kFarthestCell);
}

}  // namespace

int VA::SetAttentionAreaArray(int gridW, int gridH, const _VogAttentionAreaArray& array) {
  const bool faces = array.faceFlag != 0;
  // The count is cut while still unsigned, so that a huge one cannot turn negative in the cast.
  num = static_cast<int32_t>(std::min<uint32_t>(array.numAreas, kVogMaxAreas));
  for (int i = 0; i < num; ++i) {
    const _VogAttentionArea& area = array.areas[i];
    const auto value = static_cast<int32_t>(area.value);
    x[i] = toCells(area.nx, gridW);
    y[i] = toCells(area.ny, gridH);
    width[i] = toCells(area.nw, gridW);
    height[i] = toCells(area.nh, gridH);
    val[i] = faces ? kFullSaliency : value;
    faceFlag[i] = faces;
    direction[i] = faces ? value : kVogFacingFront;
  }
  return kNibOk;
}

int VA::CreateAttentionAreaArray(int gridW, int gridH, _VogAttentionAreaArray* out) const {
  auto areas = makeArray<_VogAttentionArea>(num);
  if (!areas) return stepFailed("VOG_NEW", kNibOutOfMemory);
  for (int i = 0; i < num; ++i) {
    areas[i] = {ratio(x[i], gridW), ratio(y[i], gridH), ratio(width[i], gridW),
                ratio(height[i], gridH),
                static_cast<uint32_t>(holdsFaces() ? direction[i] : val[i])};
  }
  *out = {faceFlag[0], static_cast<uint32_t>(num), areas.release()};
  return kNibOk;
}

void VA::DebugPrint() const {
  std::printf("num = %d\n", num);
  for (int i = 0; i < num; ++i) {
    std::printf("%d %d %d %d %d %d %d\n", x[i], y[i], width[i], height[i], val[i], faceFlag[i],
                direction[i]);
  }
}

void VA::swapSlots(int first, int second) {
  // A new column has to join this list, or sorting would mix the values of two areas.
  for (Slots<int32_t>* column : {&x, &y, &width, &height, &val, &direction}) {
    std::swap((*column)[first], (*column)[second]);
  }
  std::swap(faceFlag[first], faceFlag[second]);
}

}  // namespace tessaro

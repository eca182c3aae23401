#include "composition/Opt.h"

#include <algorithm>

#include "base/Allocation.h"
#include "composition/Cells.h"
#include "composition/Energies.h"
#include "composition/ErrorLine.h"

namespace tessaro {
namespace {

constexpr int kLevels = 20;
constexpr int kLatticeStep = 4;

// A side that is a little longer than the grid's is cut back rather than rounded up.
int32_t derivedSide(float cells) {
  return cells < kGridSide ? nearest(cells) : truncateTo<int32_t>(cells);
}

// `scale` is the crop's share of the side that the largest crop does not fill.
void setSize(const FramingSearch& search, float scale, CropRegion& crop) {
  if (crop.aspect >= ratio(search.imageHeight, search.imageWidth)) {
    const float side = search.gridW * scale;
    crop.width = nearest(side);
    crop.height = derivedSide(side * crop.aspect);
  } else {
    const float side = search.gridH * scale;
    crop.height = nearest(side);
    crop.width = derivedSide(side / crop.aspect);
  }
  // On a very long photo a side may round to nothing.
  crop.width = std::max(crop.width, 1);
  crop.height = std::max(crop.height, 1);
}

// Later crops win ties; seeded recipes depend on it.
void keepBetter(CropRegion& best, const CropRegion& crop) {
  if (crop.energy <= best.energy) best = crop;
}

}  // namespace

void Opt::CheckPoint(const FramingSearch& search, const VAMarge& subject, CropRegion& crop,
                     const ObjectFunction& weights) {
  crop.comp = Vog::CalcCompEnergy(search, subject, crop);
  crop.cons = Vog::CalcConsEnergy(search, subject, crop);
  crop.penCI = Vog::CalcPenCIEnergy(search, crop);
  crop.penMC = Vog::CalcPenMCEnergy(search, subject, crop);
  crop.energy = weights.wComp * (1 - crop.comp) + weights.wCons * (1 - crop.cons) +
                weights.wPenCI * crop.penCI + weights.wPenMC * crop.penMC;
}

int Opt::Coarse2Fine(const FramingSearch& search, const VAMarge& subject, CropRegion& result,
                     SearchRegion region, const ObjectFunction& weights) {
  std::vector<CropRegion> bestOfLevels = copiesOf(result, kLevels);
  if (bestOfLevels.empty()) return kNibOutOfMemory;

  // Tries the size of `crop` from its position on, up to the last one given or the last that fits.
  const auto scan = [&](CropRegion crop, int lastX, int lastY, int step, CropRegion& best) {
    const int firstX = crop.x;
    for (; crop.y <= std::min(lastY, region.bottom - crop.height); crop.y += step) {
      for (crop.x = firstX; crop.x <= std::min(lastX, region.right - crop.width); crop.x += step) {
        CheckPoint(search, subject, crop, weights);
        keepBetter(best, crop);
      }
    }
  };

  CropRegion crop = result;
  crop.x = region.left;
  crop.y = region.top;
  for (int level = 0; level < kLevels; ++level) {
    const CropRegion previous = crop;
    setSize(search, std::max(ratio(level + 1, kLevels), region.minScale), crop);
    if (level > 0 && crop.width == previous.width && crop.height == previous.height) {
      bestOfLevels[level] = bestOfLevels[level - 1];
    } else {
      scan(crop, region.right, region.bottom, kLatticeStep, bestOfLevels[level]);
    }
  }
  for (const CropRegion& best : bestOfLevels) keepBetter(result, best);

  crop = result;
  crop.x = std::max(region.left, result.x - kLatticeStep);
  crop.y = std::max(region.top, result.y - kLatticeStep);
  scan(crop, result.x + kLatticeStep - 1, result.y + kLatticeStep - 1, 1, result);

  convertToPixels(result);
  shrinkIntoPhoto(search, result);
  return kNibOk;
}

std::vector<CropRegion> Opt::copiesOf(const CropRegion& crop, size_t count) {
  auto copies = guarded({}, [&] { return std::vector<CropRegion>(count, crop); });
  if (copies.empty()) printStepFailure("VOG_NEW");
  return copies;
}

void Opt::convertToPixels(CropRegion& crop) {
  crop.x = nearest(crop.x * crop.cellWidth);
  crop.y = nearest(crop.y * crop.cellHeight);
  crop.width = nearest(crop.width * crop.cellWidth);
  crop.height = nearest(crop.height * crop.cellHeight);
}

void Opt::shrinkIntoPhoto(const FramingSearch& search, CropRegion& crop) {
  if (crop.width < 0 || crop.height < 0 || Vog::CalcPenCIEnergy(search, crop) == 0) return;
  const auto withSide = [&crop](int32_t side) {
    CropRegion shrunk = crop;
    if (crop.aspect <= 1) {
      shrunk.width = side;
      shrunk.height = nearest(side * crop.aspect);
    } else {
      shrunk.height = side;
      shrunk.width = nearest(side / crop.aspect);
    }
    return shrunk;
  };
  // The other side grows with this one and so does the crop's reach, so a crop that fits shrinks
  // into one that fits.
  const int32_t side = longestFitting(
      (crop.aspect <= 1 ? crop.width : crop.height) - 1,
      [&](int32_t shorter) { return Vog::CalcPenCIEnergy(search, withSide(shorter)) == 0; });
  crop = withSide(side);
}

}  // namespace tessaro

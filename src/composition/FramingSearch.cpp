/*
 * Turns a photo's size and a wanted aspect into a crop given as fractions of the photo. Search()
 * sets the weights for the subject, lets an optimizer from Opt move a CropRegion over the grid,
 * then divides the pixels it hands back by the photo's size. Whole cells and pixels only
 * approximate the aspect, so correct() restores it before the range check.
 */
#include "composition/FramingSearch.h"

#include <algorithm>

#include "composition/Cells.h"
#include "composition/Energies.h"
#include "composition/ErrorLine.h"
#include "composition/Opt.h"

namespace tessaro {
namespace {

bool hasLargeFace(const FramingSearch& search, const VAMarge& subject) {
  constexpr float kLargeShare = 0.5f;
  if (!subject.holdsFaces()) return false;
  for (int slot = 0; slot < subject.num; ++slot) {
    // One long side is enough: a face 20 cells wide on a 40-cell grid counts as large.
    if (ratio(subject.width[slot], search.gridW) >= kLargeShare ||
        ratio(subject.height[slot], search.gridH) >= kLargeShare) {
      return true;
    }
  }
  return false;
}

// Changes one side of a crop about its centre, without leaving the photo.
void resize(float& start, float& length, float change) {
  // The start is clamped first, because the length is then limited by what is left after it.
  // Growing 0.1..0.6 by 0.4 gives a start of 0 and a length of 0.9.
  start = std::max(0.0f, start - change / 2);
  length = std::min(length + change, 1 - start);
}

bool isInRange(const _VogResult& crop) {
  // A NaN fails both comparisons and is thus rejected too.
  const auto isFraction = [](float value) { return value >= 0 && value <= 1; };
  return isFraction(crop.x) && isFraction(crop.y) && isFraction(crop.width) &&
         isFraction(crop.height) && crop.width > 0 && crop.height > 0;
}

}  // namespace

FramingSearch FramingSearch::forPhoto(int width, int height) {
  const float shape = ratio(height, width);
  // A very long photo still has one row or column.
  if (shape > 1) return {width, height, std::max(nearest(kGridSide / shape), 1), kGridSide};
  // A photo of 4000 by 3000 gets 40 by 30 cells.
  return {width, height, kGridSide, std::max(nearest(shape * kGridSide), 1)};
}

int FramingSearch::Search(const _VogParam& param, const VAMarge& subject,
                          _VogResult& result) const {
  ObjectFunction weights(param.coef);
  Vog::SetFuncCoef(weights, subject);

  // A large face is never zoomed into.
  const float maxScale = calculateMaximumRegionMin(imageWidth, imageHeight, param.aspectRatio);
  // If the largest crop has a share of 0.75, a magnification limit of 2 allows shares down to
  // 0.375.
  const float minScale =
      hasLargeFace(*this, subject) ? maxScale : maxScale * (1 / param.magnificationLimit);

  CropRegion crop(*this, param.aspectRatio);
  const auto optimize = useCoarse2Fine ? Opt::Coarse2Fine : Opt::PSO;
  if (const int status = optimize(*this, subject, crop, {*this, minScale}, weights);
      status != kNibOk) {
    return stepFailed(useCoarse2Fine ? "Coarse2Fine()" : "PSO()", status);
  }

  // The optimizer leaves the crop in pixels, no longer in cells.
  result = {ratio(crop.x, imageWidth), ratio(crop.y, imageHeight), ratio(crop.width, imageWidth),
            ratio(crop.height, imageHeight)};
  correct(param.aspectRatio, result);
  return isInRange(result) ? kNibOk : rejected("out of range result", kVogResultOutOfRange);
}

float FramingSearch::calculateMaximumRegionMin(int width, int height, float aspect) {
  // For 4000 by 3000 and an aspect of 1, the largest crop fills the height and takes 0.75 of the
  // width.
  return ratio(height, width) > aspect ? width * aspect / height : height / (width * aspect);
}

int FramingSearch::correct(float aspect, _VogResult& result) const {
  const auto pixelsAcross = [&] { return result.width * imageWidth; };
  const auto pixelsDown = [&] { return result.height * imageHeight; };
  const auto fitHeight = [&] {
    resize(result.y, result.height, (pixelsAcross() * aspect - pixelsDown()) / imageHeight);
  };
  const auto fitWidth = [&] {
    resize(result.x, result.width, (pixelsDown() / aspect - pixelsAcross()) / imageWidth);
  };

  // The side that is too short grows first; only what the photo's edge denies it is taken from the
  // other. In a photo of 100 by 60, a crop of 80 by 40 with aspect 1 grows to 80 by 60, then
  // narrows to 60 by 60. The reverse order would shrink it to 40 by 40.
  if (aspect > pixelsDown() / pixelsAcross()) {
    fitHeight();
    fitWidth();
  } else {
    fitWidth();
    fitHeight();
  }
  return kNibOk;
}

// Least sizes are cut to whole cells: a scale of 0.375 on 40 by 30 cells gives 15 and 11.
SearchRegion::SearchRegion(const FramingSearch& search, float leastScale)
    : right(search.gridW),
      bottom(search.gridH),
      minWidth(truncateTo<int32_t>(search.gridW * leastScale)),
      maxWidth(search.gridW),
      minHeight(truncateTo<int32_t>(search.gridH * leastScale)),
      maxHeight(search.gridH),
      minScale(leastScale) {}

// Cells need not be square, as the shorter side's count is rounded: 1000 by 333 pixels on 40 by 13
// cells makes them 25 by about 25.6.
CropRegion::CropRegion(const FramingSearch& search, float aspectRatio)
    : width(search.gridW),
      height(search.gridH),
      cellWidth(ratio(search.imageWidth, search.gridW)),
      cellHeight(ratio(search.imageHeight, search.gridH)),
      aspect(aspectRatio) {}

}  // namespace tessaro

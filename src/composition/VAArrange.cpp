#include "composition/VAArrange.h"

#include <algorithm>
#include <cstdlib>

#include "base/Numeric.h"
#include "composition/Cells.h"
#include "composition/ErrorLine.h"
#include "imagecore/Image.h"

namespace tessaro {
namespace {

constexpr float kFaceGrowth = 1.5f;

// Hues this close are one colour, and an area grows only where its colour is this strong.
constexpr int kHueTolerance = 5;
constexpr int kLeastVividness = 180;

// Enlarges one axis of a face about its centre and cuts it to 0..limit.
void enlarge(int32_t& start, int32_t& extent, int limit) {
  float newStart = start - (kFaceGrowth - 1) / 2 * extent;
  float newExtent = kFaceGrowth * extent;
  if (newStart < 0) {
    newExtent += newStart;
    newStart = 0;
  }
  start = truncateTo<int32_t>(newStart);
  extent = truncateTo<int32_t>(std::min(newExtent, limit - newStart));
}

void rescale(int32_t& start, int32_t& extent, float scale, int limit) {
  start = std::clamp(nearest(scale * start), 0, limit);
  extent = std::min(limit - start, nearest(scale * extent));
}

bool isSameHue(int first, int second) { return std::abs(first - second) <= kHueTolerance; }

int64_t squaredLength(int64_t dx, int64_t dy) { return dx * dx + dy * dy; }

}  // namespace

void VAArrange::recount() {
  num = 0;
  for (int i = 0; i < kVogMaxAreas; ++i) num += isLive(i);
}

void VAArrange::place(int i, Box box) {
  x[i] = box.left;
  y[i] = box.top;
  width[i] = box.right - box.left;
  height[i] = box.bottom - box.top;
}

void VAArrange::AdjustVa(const _nib_Image* small, const _nib_Image* map) {
  recount();
  scaleX = ratio(small->width, map->width);
  scaleY = ratio(small->height, map->height);
  for (int i = 0; i < kVogMaxAreas; ++i) {
    if (!isLive(i)) continue;
    if (holdsFaces()) {
      enlarge(x[i], width[i], map->width);
      enlarge(y[i], height[i], map->height);
    }
    rescale(x[i], width[i], scaleX, small->width);
    rescale(y[i], height[i], scaleY, small->height);
  }
}

int VAArrange::RectCombine(const _nib_Image* small) {
  const ImagePtr colors(BrixCreate(small->width, small->height, small->order));
  if (!colors) return stepFailed("BrixCreate", kNibBindFailed);
  CvtColor(small, colors.get());

  // The subject is taken to be in the middle, and vivid in whichever channel sets it off more.
  const Channel saturation = saturationOf(*colors);
  const Channel red = redOf(*small);
  const Channel vividness = red.centreContrast() <= saturation.centreContrast() ? saturation : red;
  for (int i = 0; i < kVogMaxAreas; ++i) {
    if (isLive(i)) place(i, whole(i).within(*small));
    if (!isLive(i)) continue;
    for (const Side side : {Side::Top, Side::Left, Side::Bottom, Side::Right}) {
      grow(i, side, *colors, vividness);
    }
  }
  while (mergeFirstPair(*colors)) {
  }
  return kNibOk;
}

// Walks along one side of the area. Where the pixel on it has the colour of its quadrant, the side
// moves out by one and the pixel that is then on it is tried.
void VAArrange::grow(int i, Side side, const _nib_Image& colors, Channel vividness) {
  const bool horizontal = side == Side::Top || side == Side::Bottom;
  const bool far = side == Side::Bottom || side == Side::Right;
  int32_t& start = horizontal ? y[i] : x[i];
  int32_t& extent = horizontal ? height[i] : width[i];
  const int limit = horizontal ? colors.height : colors.width;
  const int first = horizontal ? x[i] : y[i];
  const int length = horizontal ? width[i] : height[i];

  for (int along = first; along < first + length;) {
    const int across = far ? start + extent - 1 : start;
    if (across == (far ? limit - 1 : 0)) return;
    const bool pastMiddle = along >= first + length / 2;
    const Box quadrant =
        part(i, horizontal ? Quadrant{far, pastMiddle} : Quadrant{pastMiddle, far});
    const int hue = horizontal ? hueOf(colors).at(along, across) : hueOf(colors).at(across, along);
    if (along > 0 && across > 0 && vividness.mean(quadrant) >= kLeastVividness &&
        isSameHue(hue, mainHue(colors, quadrant))) {
      if (!far) --start;
      ++extent;
    } else {
      ++along;
    }
  }
}

// Whether the hues agree and the centres are within half of the longer diagonal.
bool VAArrange::showSameObject(int i, int j, const _nib_Image& colors) const {
  const int64_t distance = squaredLength(x[i] + width[i] / 2 - (x[j] + width[j] / 2),
                                         y[i] + height[i] / 2 - (y[j] + height[j] / 2));
  const int64_t diagonal =
      std::max(squaredLength(width[i], height[i]), squaredLength(width[j], height[j]));
  return 4 * distance <= diagonal && isSameHue(gethuemain(&colors, i), gethuemain(&colors, j));
}

bool VAArrange::mergeFirstPair(const _nib_Image& colors) {
  for (int i = 0; i < kVogMaxAreas; ++i) {
    for (int j = i + 1; j < kVogMaxAreas; ++j) {
      if (!isLive(i) || !isLive(j) || !showSameObject(i, j, colors)) continue;
      const Box a = whole(i);
      const Box b = whole(j);
      const int64_t weighted = int64_t{val[i]} * a.area() + int64_t{val[j]} * b.area();
      val[j] = static_cast<int32_t>(weighted / (a.area() + b.area()));
      val[i] = 0;
      place(j, {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)});
      return true;
    }
  }
  return false;
}

void VAArrange::ReAdjustVa(const _nib_Image* small) {
  for (int i = 0; i < kVogMaxAreas; ++i) {
    if (isLive(i)) place(i, whole(i).within(*small));
    // An area that has shrunk to nothing must not keep its rank.
    if (!isLive(i)) val[i] = 0;
  }
  recount();
  for (int i = 0; i < kVogMaxAreas; ++i) {
    for (int j = kVogMaxAreas - 1; j > i; --j) {
      if (val[j - 1] < val[j]) swapSlots(j - 1, j);
    }
  }
}

}  // namespace tessaro

/*
 * Scores one candidate crop by four separate terms, which Opt::CheckPoint weighs into a single
 * energy: the shortfall of each reward from 1 plus each penalty, so lower is better. SetFuncCoef
 * has to run before that, because it sets the weights of the two rewards for the subject. The
 * composition term builds a Composition for the crop and picks one rule by the subject's flags;
 * the rule turns distances from the crop's centre or thirds into scores through Closeness. Nothing
 * is kept between calls, so crops may be scored in any order. Boxes are in grid cells, whereas
 * CalcPenCIEnergy compares with the photo's pixels.
 */
#include "composition/Energies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Numeric.h"
#include "composition/Cells.h"

namespace tessaro::Vog {
namespace {

struct Cell {
  int32_t x;
  int32_t y;
};

// The right and bottom edges are exclusive.
struct Box {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;

  // Rounds down to a whole cell: edges 3 and 6 give 4.
  Cell centre() const { return {(left + right) >> 1, (top + bottom) >> 1}; }
};

Box boxOf(const CropRegion& crop) {
  return {crop.x, crop.y, crop.x + crop.width, crop.y + crop.height};
}

Box boxOf(const VA& areas, int slot) {
  return {areas.x[slot], areas.y[slot], areas.x[slot] + areas.width[slot],
          areas.y[slot] + areas.height[slot]};
}

Box mainRegionOf(const VAMarge& subject) {
  return {subject.mainLeft, subject.mainTop, subject.mainRight, subject.mainBottom};
}

int32_t overlap(const Box& a, const Box& b) {
  const int32_t across = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int32_t down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both spans are tested, since two negative ones would multiply to a positive area: boxes 2
  // cells apart across and 3 down would give 6. Boxes that merely touch give 0.
  return across > 0 && down > 0 ? across * down : 0;
}

float distanceBetween(Cell a, Cell b) { return lengthOf(a.x - b.x, a.y - b.y); }

// Turns a distance into a score: 1 for none, falling off over the length of the crop's diagonal.
class Closeness {
 public:
  explicit Closeness(const CropRegion& crop) : diagonal_(lengthOf(crop.width, crop.height)) {}

  // The float overload of exp differs between C libraries in its last bit.
  float operator()(float distance) const {
    // A 30 by 40 crop has a diagonal of 50, so a distance of 25 scores exp(-0.5), about 0.61. The
    // diagonal must not be 0; setSize() in Opt.cpp keeps both sides at 1 or more.
    return static_cast<float>(std::exp(static_cast<double>(-distance / diagonal_)));
  }

 private:
  float diagonal_;
};

// How much an area is each of three things; the shares add up to 1.
struct Shape {
  float point = 0;
  float verticalLine = 0;
  float horizontalLine = 0;
};

// How far the centre of an area is from the thirds of a crop.
struct Distances {
  float upperLeft;
  float upperRight;
  float lowerLeft;
  float lowerRight;
  // The two line values are not plain distances: each also holds the mean distance to the two
  // points on that line, as distancesOf() works out.
  float verticalLine;
  float horizontalLine;
};

// The composition rules, applied to one crop.
class Composition {
 public:
  Composition(const FramingSearch& search, const VAMarge& subject, const CropRegion& crop)
      : search_(search), subject_(subject), crop_(crop), closeness_(crop) {}

  float centred() const {
    const Box crop = boxOf(crop_);
    const Cell main = mainRegionOf(subject_).centre();
    // The crop's centre keeps its half cell here, unlike Box::centre(): edges 0 and 5 give 2.5.
    // That of the main region is still rounded down.
    return closeness_(lengthOf((crop.left + crop.right) * 0.5f - main.x,
                               (crop.top + crop.bottom) * 0.5f - main.y));
  }

  float allOnThirds() const {
    float scores = 0;
    float weights = 0;
    for (int slot = 0; slot < subject_.num; ++slot) {
      scores += subject_.weight[slot] * onThirds(slot, shapeOf(slot));
      weights += subject_.weight[slot];
    }
    // A weighted mean, so having more areas does not raise the score by itself. A total weight of
    // 0 scores 0 instead of dividing by it.
    return weights == 0 ? 0 : scores / weights;
  }

  float targetOnThirds() const {
    const int target = subject_.target;
    // Without this check distancesOf() would silently put the main region in the place of a target
    // that does not count.
    if (!subject_.counts(target)) return 0;
    // A face is placed as a point, however large or elongated its area is.
    return onThirds(target, subject_.holdsFaces() ? Shape{.point = 1} : shapeOf(target));
  }

  float pairOnThirds() const {
    const Shape targetShape = shapeOf(subject_.target);
    const Shape secondShape = shapeOf(VAMarge::second);
    const Distances target = distancesOf(subject_.target);
    const Distances second = distancesOf(VAMarge::second);
    // Only shares of the same kind meet: a pure point beside a pure vertical line scores 0
    // wherever the crop lies. Both closenesses are multiplied, so one well placed area cannot make
    // up for a badly placed one. CalcCompEnergy has already made sure that the second slot is
    // filled.
    return targetShape.point * secondShape.point *
               closeness_(pointDistance(subject_.target, target)) *
               closeness_(pointDistance(VAMarge::second, second)) +
           targetShape.verticalLine * secondShape.verticalLine * closeness_(target.verticalLine) *
               closeness_(second.verticalLine) +
           targetShape.horizontalLine * secondShape.horizontalLine *
               closeness_(target.horizontalLine) * closeness_(second.horizontalLine);
  }

  float pairOnDiagonal() const {
    const Distances target = distancesOf(subject_.target);
    const Distances second = distancesOf(VAMarge::second);
    // The two areas have to take opposite points. Both diagonals are tried in both directions, and
    // the best of the four counts.
    return std::max({closeness_(target.upperLeft) * closeness_(second.lowerRight),
                     closeness_(target.lowerRight) * closeness_(second.upperLeft),
                     closeness_(target.lowerLeft) * closeness_(second.upperRight),
                     closeness_(target.upperRight) * closeness_(second.lowerLeft)});
  }

 private:
  float onThirds(int slot, const Shape& shape) const {
    // At least one share is 0, and an exponential is the dearest step of an evaluation.
    const auto score = [this](float share, float distance) {
      // Squaring gives a single area two closeness factors, as many as each product of the pair
      // rules has.
      return share == 0 ? 0 : share * square(closeness_(distance));
    };
    const Distances distances = distancesOf(slot);
    return score(shape.point, pointDistance(slot, distances)) +
           score(shape.verticalLine, distances.verticalLine) +
           score(shape.horizontalLine, distances.horizontalLine);
  }

  Shape shapeOf(int slot) const {
    constexpr float kLargeShare = 0.25f;
    // Small on both sides means a point, whatever the aspect. On a grid of 40 by 30 an area of 9
    // by 7 passes (0.225 and 0.233), while 9 by 8 (0.267) is judged by its aspect below.
    if (ratio(subject_.width[slot], search_.gridW) < kLargeShare &&
        ratio(subject_.height[slot], search_.gridH) < kLargeShare) {
      return {.point = 1};
    }
    const float aspect = subject_.areaAspect[slot];
    if (aspect < VAMarge::aspectLow) return {.verticalLine = 1};
    if (aspect < VAMarge::pointLow) {
      // Blends from line to point without a jump: 1 at aspectLow, 0 at pointLow, and halfway
      // between them both shares are 0.5. The branch for horizontal lines mirrors this.
      const float line = (VAMarge::pointLow - aspect) / (VAMarge::pointLow - VAMarge::aspectLow);
      return {.point = 1 - line, .verticalLine = line};
    }
    if (aspect < VAMarge::pointHigh) return {.point = 1};
    if (aspect < VAMarge::aspectHigh) {
      const float line = (aspect - VAMarge::pointHigh) / (VAMarge::aspectHigh - VAMarge::pointHigh);
      return {.point = 1 - line, .horizontalLine = line};
    }
    return {.horizontalLine = 1};
  }

  Distances distancesOf(int slot) const {
    // A slot that does not count is measured by the main region instead.
    const Cell centre =
        (subject_.counts(slot) ? boxOf(subject_, slot) : mainRegionOf(subject_)).centre();
    // The lines lie on whole cells. The points lie on the horizontal lines, but between columns.
    const float left = crop_.x + ratio(crop_.width, 3);
    const float right = crop_.x + ratio(2 * crop_.width, 3);
    const float toLeft = std::abs(std::trunc(left) - centre.x);
    const float toRight = std::abs(std::trunc(right) - centre.x);
    const float toUpper = std::abs(std::trunc(crop_.y + ratio(crop_.height, 3)) - centre.y);
    const float toLower = std::abs(std::trunc(crop_.y + ratio(2 * crop_.height, 3)) - centre.y);

    const float upperLeft = lengthOf(left - centre.x, toUpper);
    const float upperRight = lengthOf(right - centre.x, toUpper);
    const float lowerLeft = lengthOf(left - centre.x, toLower);
    const float lowerRight = lengthOf(right - centre.x, toLower);
    // A line's value is the distance to the nearer line plus the mean distance to its two points,
    // which draws an area towards the middle of the line. In a 30 by 30 crop those points are 10
    // apart, so the mean is at least 5 even for an area exactly on the line. On a tie the left or
    // upper line is taken.
    return {upperLeft,
            upperRight,
            lowerLeft,
            lowerRight,
            toRight < toLeft ? toRight + (upperRight + lowerRight) / 2
                             : toLeft + (upperLeft + lowerLeft) / 2,
            toLower < toUpper ? toLower + (lowerLeft + lowerRight) / 2
                              : toUpper + (upperLeft + upperRight) / 2};
  }

  // A face belongs on the point from which it looks into the crop, anything else on the nearest.
  float pointDistance(int slot, const Distances& to) const {
    const float upper = std::min(to.upperLeft, to.upperRight);
    const float lower = std::min(to.lowerLeft, to.lowerRight);
    // Directions are read only when the areas are faces.
    if (!subject_.holdsFaces()) return std::min(upper, lower);
    switch (subject_.direction[slot]) {
      // The room is measured below the target, even when another slot is being placed.
      case kVogFacingFront: return hasRoomBelowTarget() ? upper : lower;
      case kVogFacingRight:
      case kVogFacingDownRight: return to.upperLeft;
      case kVogFacingUpRight: return to.lowerLeft;
      case kVogFacingUp: return lower;
      case kVogFacingUpLeft: return to.lowerRight;
      case kVogFacingLeft:
      case kVogFacingDownLeft: return to.upperRight;
      case kVogFacingDown: return upper;
      default: return std::min(upper, lower);
    }
  }

  bool hasRoomBelowTarget() const {
    constexpr float kRoomShare = 0.15f;
    // Measured to the bottom of the grid, not of the crop, so the answer is the same for every
    // candidate. The threshold is cut to whole cells: 30 rows ask for 4, not 4.5.
    return search_.gridH - boxOf(subject_, subject_.target).bottom >=
           static_cast<int32_t>(kRoomShare * search_.gridH);
  }

  // References, so a Composition must not outlive the arguments it was built from.
  const FramingSearch& search_;
  const VAMarge& subject_;
  const CropRegion& crop_;
  Closeness closeness_;
};

// `fill` is the size of the main region over the size of the crop.
float fillPenalty(float fill) {
  // Falls from 1 for an empty fill to 0 at fillLow. From there to fillHigh the clamp below holds
  // it at 0, then it climbs to 1 at a fill of 1. A main region larger than the crop has a fill
  // above 1 and stays at 1.
  if (fill < VAMarge::fillLow) return (VAMarge::fillLow - fill) / VAMarge::fillLow;
  return std::clamp((fill - VAMarge::fillHigh) / (1 - VAMarge::fillHigh), 0.0f, 1.0f);
}

// `cut` is the share of the target outside the crop.
float cutPenalty(float cut) {
  // Only the upper end is capped; a share below cutLow gives a value below 0.
  return std::min((cut - VAMarge::cutLow) / (VAMarge::cutHigh - VAMarge::cutLow), 1.0f);
}

float ratioOrZero(int32_t part, int32_t whole) { return whole == 0 ? 0 : ratio(part, whole); }

}  // namespace

void SetFuncCoef(ObjectFunction& weights, const VAMarge& subject) {
  constexpr float kTotalWeight = 4;
  float base = weights.coefMin;
  if (subject.targetRatio >= VAMarge::smallHigh) {
    base = weights.coefMax;
  } else if (subject.targetRatio >= VAMarge::smallLow) {
    // Linear between the two bounds: a target ratio halfway between them gives the mean of coefMin
    // and coefMax.
    base += (subject.targetRatio - VAMarge::smallLow) * (weights.coefMax - weights.coefMin) /
            (VAMarge::smallHigh - VAMarge::smallLow);
  }
  // With a coefMin of 0.1, a small target and one area, this is 0.1 * 3 = 0.3. The cap keeps many
  // areas from pushing it past coefMax.
  weights.wCons = std::min(weights.coefMax, base * (subject.num + 2));
  // Keeps the sum of the four weights at 4: with both penalties at 1 and wCons at 0.3, wComp
  // becomes 1.7. It therefore has to follow the line above.
  weights.wComp = kTotalWeight - (weights.wCons + weights.wPenCI + weights.wPenMC);
}

float CalcCompEnergy(const FramingSearch& search, const VAMarge& subject, const CropRegion& crop) {
  // The same 0 for every crop, so the other terms decide.
  if (subject.num == 0) return 0;
  const Composition composition(search, subject, crop);
  // The flags are tested in order of precedence: the centre rule overrides the rest, and the pair
  // rule matters only when the target rule is set.
  if (subject.centreRule) return composition.centred();
  if (!subject.targetRule) return composition.allOnThirds();
  if (!subject.pairRule) return composition.targetOnThirds();
  if (subject.num <= VAMarge::second) return 0;
  return subject.diagonalRule ? composition.pairOnDiagonal() : composition.pairOnThirds();
}

float CalcConsEnergy(const FramingSearch& search, const VAMarge& subject, const CropRegion& crop) {
  if (subject.mainArea == 0) return 0;
  const Box box = boxOf(crop);
  const Box main = mainRegionOf(subject);
  const Box grid{0, 0, search.gridW, search.gridH};
  const Closeness closeness(crop);

  // With a main area of 200 and a grid area of 1200, a 20 by 20 crop that holds the whole main
  // region keeps (200 + 400) / 1400, about 0.43.
  const float kept = ratioOrZero(overlap(box, main) + crop.width * crop.height,
                                 subject.mainArea + subject.gridArea);
  const float onMain = closeness(distanceBetween(box.centre(), main.centre()));
  const float onGrid = closeness(distanceBetween(box.centre(), grid.centre()));
  // The last two factors come from the subject alone. They scale the term alike for every crop,
  // and so set how much it counts against the others.
  return kept * onMain * onMain * onGrid * onGrid * subject.aspectFit * subject.sizeFit;
}

float CalcPenCIEnergy(const FramingSearch& search, const CropRegion& crop) {
  const auto isInside = [](int64_t start, int64_t length, int64_t side) {
    // The sums are in 64 bits, so a start near the int32_t limit cannot overflow. Taking min and
    // max also covers a negative length. A crop that ends exactly on the edge is inside.
    return std::min(start, start + length) >= 0 && std::max(start, start + length) <= side;
  };
  const bool inside = isInside(crop.x, crop.width, search.imageWidth) &&
                      isInside(crop.y, crop.height, search.imageHeight);
  return inside ? 0 : 1;
}

float CalcPenMCEnergy(const FramingSearch&, const VAMarge& subject, const CropRegion& crop) {
  const float fill = fillPenalty(ratioOrZero(subject.mainArea, crop.width * crop.height));
  const int32_t cutOff = subject.targetArea - overlap(boxOf(crop), boxOf(subject, subject.target));
  const float cut = cutPenalty(ratioOrZero(cutOff, subject.targetArea));
  // Combines the two so that either can reach the full penalty but their sum cannot exceed it: a
  // cut of 0.5 and a fill of 0.4 give 0.5 + 0.5 * 0.4 = 0.7.
  return (cut + (1 - cut) * fill) * subject.smallness;
}

}  // namespace tessaro::Vog

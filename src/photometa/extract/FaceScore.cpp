/*
 * Rates the faces of a photo as one number, 0 when there are none. The area that they cover sets a
 * base value, which is then multiplied by factors for their mean attribute1, their closeness and
 * their number.
 */
#include "photometa/extract/FaceScore.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Numeric.h"

namespace tessaro {
namespace {

// For the share of the image that the faces cover: straight lines through (0.01, 20), (0.05, 40)
// and (0.5, 100).
double areaTerm(double share) {
  if (share < 0.01) return 20;
  // A share of 0.03 gives 20 + 0.02 / 0.04 * 20 = 30.
  if (share < 0.05) return 20 + (share - 0.01) / 0.04 * 20;
  if (share < 0.5) return 40 + (share - 0.05) / 0.45 * 60;
  // With 0.5 for 50.0 the curve would fall from 100 to 0, but stored records hold these values.
  if (share < 1) return ((share - 50.0) / -50.0 + 1.0) * 100.0;
  return 0;
}

double attributeFactor(double score) {
  constexpr double kFloor = 0.8;
  constexpr double kRise = 0.2;
  // Rises from 0.8 at 0 to 1.0 at 1, with negative scores counted as 0.
  return score < 1 ? kFloor + kRise * std::max(score, 0.0) : 1.0;
}

double spreadFactor(std::span<const KvintFaceData> faces) {
  constexpr double kCloseDistance = 0.2;
  constexpr double kCloseFactor = 1.2;
  double widest = 0;
  for (size_t i = 0; i < faces.size(); ++i) {
    for (const KvintFaceData& other : faces.subspan(i + 1)) {
      widest =
          std::max(widest, std::hypot(double{faces[i].x} - other.x, double{faces[i].y} - other.y));
    }
  }
  // Even the two faces furthest apart must be closer than 0.2, and a single face gets no bonus.
  return faces.size() > 1 && widest < kCloseDistance ? kCloseFactor : 1.0;
}

double countFactor(size_t faces) {
  constexpr std::array kFactors{1.0, 1.2, 1.3, 1.4};
  // Needs at least one face, since 0 would wrap the index. Four or more share the last factor.
  return kFactors[std::min(faces, kFactors.size()) - 1];
}

}  // namespace

uint8_t faceScore(std::span<const KvintFaceData> faces) {
  if (faces.empty()) return 0;
  double share = 0;
  double attributeSum = 0;
  for (const KvintFaceData& face : faces) {
    // Areas are simply added, so overlapping faces count twice.
    share += double{face.width} * face.height;
    attributeSum += face.attribute1;
  }
  // The second pass narrows the effect: a mean of 0 gives 0.8, then 0.96.
  const double attribute = attributeFactor(attributeFactor(attributeSum / faces.size()));
  return truncateTo<uint8_t>(areaTerm(share) * attribute * spreadFactor(faces) *
                             countFactor(faces.size()));
}

}  // namespace tessaro

/*
 * Scores detections against marked faces by greedy matching and adds the outcome to running
 * counts. Tally::add() takes the detections in the order given and removes a face once it is hit,
 * so a second detection of that face cannot hit it again.
 */
#include "faces/Measurement.h"

#include <algorithm>
#include <vector>

namespace tessaro::faces {
namespace {

constexpr float kLeastOverlap = 0.3f;

float intersectionOverUnion(const kvintcore_VA::FaceDetectionResult& a, const MarkedFace& b) {
  const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  // Boxes that lie apart give negative extents, and two of those would multiply to a positive
  // area. Two 10 by 10 boxes shifted sideways by 5 share 50 of 150, or 0.33, and match; shifted by
  // 6 they reach only 0.25.
  const float shared = std::max(width, 0.0f) * std::max(height, 0.0f);
  return shared / (a.width * a.height + b.width * b.height - shared);
}

}  // namespace

void Tally::add(std::span<const kvintcore_VA::FaceDetectionResult> found,
                std::span<const MarkedFace> marked) {
  std::vector<MarkedFace> missing;
  std::vector<MarkedFace> ignored;
  for (const MarkedFace& face : marked) (face.ignored ? ignored : missing).push_back(face);
  faces += missing.size();

  for (const kvintcore_VA::FaceDetectionResult& detection : found) {
    const auto overlap = [&](const MarkedFace& face) {
      return intersectionOverUnion(detection, face);
    };
    const auto matches = [&](const MarkedFace& face) { return overlap(face) >= kLeastOverlap; };
    const auto nearest = std::ranges::max_element(missing, {}, overlap);
    if (nearest != missing.end() && matches(*nearest)) {
      ++hits;
      missing.erase(nearest);
    } else if (std::ranges::none_of(ignored, matches)) {
      // Ignored faces are not used up, so several detections may fall on the same one without
      // counting.
      ++falsePositives;
    }
  }
}

}  // namespace tessaro::faces

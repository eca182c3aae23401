#pragma once

#include <span>

#include "imagecore/face/FaceDetectionResult.h"

namespace tessaro::faces {

// A face that someone marked, in pixels.
struct MarkedFace {
  float x;
  float y;
  float width;
  float height;
  bool ignored = false;  // finding it counts neither way
};

struct Tally {
  size_t faces = 0;
  size_t hits = 0;
  size_t falsePositives = 0;

  // Scores the detections of one photo, which are in pixels and best first. One hits the face not
  // yet found that it overlaps most, by an intersection over union of at least 0.3.
  void add(std::span<const kvintcore_VA::FaceDetectionResult> found,
           std::span<const MarkedFace> marked);
};

}  // namespace tessaro::faces

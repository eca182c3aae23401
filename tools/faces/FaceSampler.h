#pragma once

#include <span>
#include <vector>

#include "faces/PoseTree.h"
#include "faces/Random.h"
#include "faces/TrainingData.h"
#include "faces/Window.h"

namespace tessaro::faces {

// In degrees, yaw as the tiles give it.
struct PoseRange {
  int32_t leastYaw;
  int32_t mostYaw;
  float roll;
  float rollSpread;  // to either side
};

// The faces that a node answers for.
PoseRange poseRangeOf(const NodeShape& node);

// An endless supply of windows from a set of tiles and their mirror images.
class FaceSampler {
 public:
  explicit FaceSampler(std::span<const FaceTile> tiles);

  // A face, off centre by as much as the detector's grid and scales leave it.
  Window face(const PoseRange& poses, Random& random) const;
  // A window on a face that is too small or too far off to count as finding it.
  Window nearMiss(Random& random) const;
  // A face with its surroundings, as a small picture to search.
  GrayPicture portrait(const PoseRange& poses, Random& random) const;

 private:
  struct Entry {
    const GrayPicture* tile;
    int32_t yaw;
    bool mirrored;
  };

  // `side` tile pixels, moved by (right, down) of them, on a square of `pixels`.
  struct Framing {
    float side;
    float right;
    float down;
    int32_t pixels;
  };

  GrayPicture shoot(const PoseRange& poses, const Framing& framing, Random& random) const;

  std::vector<Entry> byYaw_;
};

}  // namespace tessaro::faces

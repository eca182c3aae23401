/*
 * Makes training pictures by photographing face tiles anew with random pose, framing and lighting
 * changes. A node's label sets the range of yaw and roll, and a tile or its mirror image is picked
 * from those whose yaw falls within. Faces, near misses and portraits all pass through the same
 * shot and differ only in framing, roll and, for faces, an added occlusion. The tiles are referred
 * to, not copied, so they must outlive the sampler.
 */
#include "faces/FaceSampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "faces/Variations.h"
#include "imagecore/face/FaceLabel.h"

namespace tessaro::faces {
namespace {

constexpr int32_t kAnyYaw = 90;
constexpr int32_t kFrontalYaw = 23;
constexpr float kAnyRoll = 30;
constexpr float kRollSpread = 10;
// The forks err near their borders, so a leaf also learns the near side of its neighbours.
constexpr int32_t kLeafYawOverlap = 8;
constexpr float kLeafRollOverlap = 4;

// This is 0.8 of a window pixel, expressed in tile pixels.
constexpr float kMostShift = 0.8f * kFaceBoxSide / kWindowSide;
constexpr float kMostZoom = 1.09f;
constexpr float kMostStretch = 1.06f;

constexpr float kSmallestNearMiss = 0.4f * kFaceBoxSide;
constexpr float kLargestNearMiss = 0.8f * kFaceBoxSide;
// A window up to this size misses wherever it is; a larger one only far from the centre.
constexpr float kAlwaysMissing = 0.62f * kFaceBoxSide;

constexpr int32_t kSmallestPortrait = 44;

}  // namespace

PoseRange poseRangeOf(const NodeShape& node) {
  if (node.level == Level::Root) return {-kAnyYaw, kAnyYaw, 0, kAnyRoll};
  float yaw = 0;
  float pitch = 0;
  float roll = 0;
  kvintcore_VA::Label2FaceAngle(node.label, &yaw, &pitch, &roll);

  const bool isLeaf = node.level == Level::Leaf;
  const int32_t overlap = isLeaf ? kLeafYawOverlap : 0;
  // The label's roll comes in radians and is turned into degrees. A frontal leaf spans yaw -31 to
  // 31 with 14 degrees of roll to either side, and a leaf for positive yaw starts at 15 rather
  // than 23.
  PoseRange poses{-kFrontalYaw - overlap, kFrontalYaw + overlap,
                  roll * 180 / std::numbers::pi_v<float>,
                  isLeaf ? kRollSpread + kLeafRollOverlap : kRollSpread};
  if (node.level == Level::Yaw) poses.rollSpread = kAnyRoll;
  if (yaw > 0) return {kFrontalYaw - overlap, kAnyYaw, poses.roll, poses.rollSpread};
  if (yaw < 0) return {-kAnyYaw, overlap - kFrontalYaw, poses.roll, poses.rollSpread};
  return poses;
}

FaceSampler::FaceSampler(std::span<const FaceTile> tiles) {
  for (const FaceTile& tile : tiles) {
    byYaw_.push_back({&tile.picture, tile.yaw, false});
    byYaw_.push_back({&tile.picture, -tile.yaw, true});
  }
  // The binary searches in shoot need this order. A stable sort keeps equal yaws in tile order, so
  // the same random numbers pick the same tiles.
  std::ranges::stable_sort(byYaw_, {}, &Entry::yaw);
}

GrayPicture FaceSampler::shoot(const PoseRange& poses, const Framing& framing,
                               Random& random) const {
  const auto first = std::ranges::lower_bound(byYaw_, poses.leastYaw, {}, &Entry::yaw);
  const auto end = std::ranges::upper_bound(byYaw_, poses.mostYaw, {}, &Entry::yaw);
  if (first == end) throw std::runtime_error("the data lacks frontal or turned faces");
  const Entry& entry = first[static_cast<ptrdiff_t>(random.below(end - first))];

  const float step = framing.side / static_cast<float>(framing.pixels);
  const float stretch = random.factor(1 / kMostStretch, kMostStretch);
  const float centre = kTileSide / 2.0f;
  // A negative horizontal step makes warp read the tile from right to left. The roll is applied
  // before that step, so mirrored and plain tiles tilt the same way.
  const Viewpoint view{centre + framing.right, centre + framing.down,
                       (entry.mirrored ? -step : step) * stretch, step,
                       poses.roll + random.within(poses.rollSpread)};
  GrayPicture picture = warp(*entry.tile, view, framing.pixels, framing.pixels);
  varyShot(picture, random);
  return picture;
}

Window FaceSampler::face(const PoseRange& poses, Random& random) const {
  const float side = kFaceBoxSide * random.factor(1 / kMostZoom, kMostZoom);
  const float right = random.within(kMostShift);
  const float down = random.within(kMostShift);
  GrayPicture picture = shoot(poses, {side, right, down, kWindowSide}, random);
  occlude(picture, random);
  return windowAt(picture, 0, 0);
}

Window FaceSampler::nearMiss(Random& random) const {
  const float side = random.between(kSmallestNearMiss, kLargestNearMiss);
  const float room = (kPhotographedSide - side) / 2;
  float right = random.within(room);
  float down = random.within(room);
  // A window this large could pass for a find near the centre, so its larger shift is pushed to
  // the limit with its sign kept. With a room of 20, shifts of 3 and -5 become 3 and -20.
  if (side > kAlwaysMissing) {
    float& farther = std::abs(right) > std::abs(down) ? right : down;
    farther = std::copysign(room, farther);
  }
  const PoseRange upright{-kAnyYaw, kAnyYaw, 0, kRollSpread};
  return windowAt(shoot(upright, {side, right, down, kWindowSide}, random), 0, 0);
}

GrayPicture FaceSampler::portrait(const PoseRange& poses, Random& random) const {
  const auto pixels =
      static_cast<int32_t>(kSmallestPortrait + random.below(kTileSide - kSmallestPortrait));
  return shoot(poses, {kTileSide, 0, 0, pixels}, random);
}

}  // namespace tessaro::faces

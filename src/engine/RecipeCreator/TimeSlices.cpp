/*
 * Divides a photo list into slices and hands out the photos of one slice at a time. The
 * constructor settles on a level of the event tree and keeps the nodes found there. appendSlice
 * then turns a slice number into a range of those nodes by proportion and collects the photos
 * below them.
 */
#include "engine/RecipeCreator/TimeSlices.h"

#include <algorithm>

#include "engine/ImageAnalyzer/DaxImageUtil.h"

namespace tessaro {

TimeSlices::TimeSlices(const PhotoList& photos, uint32_t count) : count_(count) {
  for (const NodeType level : {NodeType::Scene, NodeType::SimilarShots, NodeType::Photo}) {
    // Each cut replaces the one before. If no level has enough nodes, the cut into single photos
    // stays.
    cutAt(level, photos);
    if (nodes_.size() >= count) break;
  }
}

TimeSlices::TimeSlices(const PhotoList& photos, uint32_t count, NodeType level) : count_(count) {
  cutAt(level, photos);
}

void TimeSlices::cutAt(NodeType level, const PhotoList& photos) {
  if (level == NodeType::Photo) {
    nodes_.assign(photos.begin(), photos.end());
  } else if (level == NodeType::Scene || level == NodeType::SimilarShots) {
    std::vector<const DaxImageGroup*> groups;
    DaxImageUtil::CollectImageGroup(photos, level, groups);
    nodes_.assign(groups.begin(), groups.end());
  }
}

size_t TimeSlices::firstNodeOf(uint32_t slice) const {
  // The end of the last slice is set outright, so rounding cannot lose the last node.
  if (slice == count_) return nodes_.size();
  // Single precision decides where the cuts fall; seeded recipes depend on it.
  const float nodesPerSlice = static_cast<float>(nodes_.size()) / static_cast<float>(count_);
  // Ten nodes in four slices make 2.5 per slice, so the cuts fall at 0, 2, 5, 7 and 10.
  const auto node = static_cast<size_t>(static_cast<float>(slice) * nodesPerSlice);
  // Needs at least one node, or the subtraction would wrap around. appendSlice sees to that.
  return std::min(node, nodes_.size() - 1);
}

void TimeSlices::appendSlice(uint32_t slice, PhotoList& out) const {
  if (slice >= count_ || nodes_.empty()) return;
  const size_t first = firstNodeOf(slice);
  size_t end = firstNodeOf(slice + 1);

  // An empty slice borrows the next node, though not a single photo when there are some already.
  const bool borrows = !nodes_[first]->asPhoto() || out.empty();
  if (end == first && borrows) ++end;
  for (size_t i = first; i < end; ++i) DaxImageUtil::CollectImageMeta(nodes_[i], out);
}

}  // namespace tessaro

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/RecipeCreator/PhotoList.h"

namespace tessaro {

// A list of photos cut into slices of equally many scenes, similar-shot groups or photos. A group
// brings all its photos, listed or not. The list is walked once, however many slices are taken.
class TimeSlices {
 public:
  using NodeType = DaxImageNode::NodeType;

  // Cuts at the coarsest of the three levels that has a node for every slice.
  TimeSlices(const PhotoList& photos, uint32_t count);
  // At any other level than those three, every slice is empty.
  TimeSlices(const PhotoList& photos, uint32_t count, NodeType level);

  // With more slices than nodes, neighbouring slices share one.
  void appendSlice(uint32_t slice, PhotoList& out) const;

 private:
  void cutAt(NodeType level, const PhotoList& photos);
  size_t firstNodeOf(uint32_t slice) const;

  uint32_t count_;
  std::vector<const DaxImageNode*> nodes_;
};

}  // namespace tessaro

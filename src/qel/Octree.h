#pragma once

#include <memory>

#include "qel/Grid.h"
#include "tessaro/Octree.h"

namespace tessaro::qel {

inline constexpr int kOctreeLayers = 5;
inline constexpr uint32_t kOctreeChildren = 8;

struct OctreeKiller {
  void operator()(_octree* tree) const { octree_kill(&tree); }
};

using OctreePtr = std::unique_ptr<_octree, OctreeKiller>;

// The pixels that a colour needs for a palette entry of its own.
inline uint32_t minPixelsPerColor(const image_s& image) {
  constexpr size_t kRarest = 2000;
  return static_cast<uint32_t>(cellCount(image) / kRarest + 1);
}

}  // namespace tessaro::qel

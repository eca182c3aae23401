#include "clustering/TEC/ClusterLimits.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tessaro::clustering {
namespace {

// The seconds between a cluster and its next sibling, and the position of the cluster.
using Gap = std::pair<uint32_t, size_t>;

uint32_t timeOf(const _GruvaCluster* leaf) { return *static_cast<const uint32_t*>(leaf->data); }

std::vector<Gap> gapsBetweenChildren(const _GruvaCluster& parent) {
  std::vector<Gap> gaps;
  gaps.reserve(parent.numChildren);
  for (auto* child = parent.firstChild; child->nextSibling; child = child->nextSibling) {
    const uint32_t end = timeOf(GruvaClusterGetTailLeaf(child));
    gaps.emplace_back(timeOf(GruvaClusterGetHeadLeaf(child->nextSibling)) - end, gaps.size());
  }
  return gaps;
}

// The one that `count` others are narrower than.
Gap gapOfRank(std::vector<Gap> gaps, uint32_t count) {
  const auto wanted = gaps.begin() + static_cast<std::ptrdiff_t>(count);
  std::nth_element(gaps.begin(), wanted, gaps.end());
  return *wanted;
}

}  // namespace

bool limitClusterCount(_GruvaCluster& parent, const _GruvaTecLayerParam& layer) {
  if (layer.num_cluster == 0 || parent.numChildren <= layer.num_cluster) return true;

  // Closing a gap changes no other, so all that will close are known from the start.
  const std::vector<Gap> gaps = gapsBetweenChildren(parent);
  const Gap widestToClose = gapOfRank(gaps, parent.numChildren - layer.num_cluster - 1);
  auto gap = gaps.begin();
  for (auto* child = parent.firstChild; child; child = child->nextSibling) {
    const auto firstGap = gap;
    for (; gap != gaps.end() && *gap <= widestToClose; ++gap) {
      GruvaClusterBindCluster(child, child->nextSibling);
    }
    if (gap != firstGap && layer.maximum_leaf_num != 0 &&
        GruvaClusterGetNumberOfLeaf(child) > layer.maximum_leaf_num) {
      return false;
    }
    if (gap != gaps.end()) ++gap;
  }
  return true;
}

}  // namespace tessaro::clustering

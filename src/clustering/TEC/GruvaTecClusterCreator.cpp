#include "clustering/TEC/GruvaTecClusterCreator.h"

#include <algorithm>

namespace tessaro::clustering {
namespace {

constexpr uint32_t kMaxBurstGapSeconds = 59;

}  // namespace

ClusterTree GruvaTecClusterCreator::createCluster(const GruvaTecNode& root) {
  ClusterTree result = makeClusterTree();
  work_.push({root, result.get(), 0});
  while (!work_.empty()) {
    const _GruvaTecClusterCreatorItem item = work_.top();
    work_.pop();
    if (item.layer == layers_.size()) {
      addLeaves(*item.cluster, item.node.leaves());
    } else if (!apply_maximum_leaf_num(item)) {
      makeItemVec(item);
    }
  }
  return result;
}

// Leaves the two sides of the node to the same layer, or all of it to the next in a new cluster.
void GruvaTecClusterCreator::makeItemVec(const _GruvaTecClusterCreatorItem& item) {
  if (item.node.check_split_node(layers_[item.layer])) {
    work_.push({item.node.right(), item.cluster, item.layer});
    work_.push({item.node.left(), item.cluster, item.layer});
  } else {
    work_.push({item.node, &appendCluster(*item.cluster), item.layer + 1});
  }
}

// The gaps of a burst mean nothing, so the last layer cuts one that is too long into equal chunks.
bool GruvaTecClusterCreator::apply_maximum_leaf_num(const _GruvaTecClusterCreatorItem& item) const {
  const size_t chunkSize = layers_[item.layer].maximum_leaf_num;
  if (item.layer + 1 != layers_.size() || chunkSize == 0 || item.node.n() <= chunkSize ||
      item.node.diameter() > kMaxBurstGapSeconds) {
    return false;
  }
  for (auto rest = item.node.leaves(); !rest.empty();) {
    const auto chunk = rest.first(std::min(chunkSize, rest.size()));
    addLeaves(appendCluster(*item.cluster), chunk);
    rest = rest.subspan(chunk.size());
  }
  return true;
}

void GruvaTecClusterCreator::addLeaves(_GruvaCluster& cluster,
                                       std::span<const GruvaTecLeaf> leaves) {
  for (const GruvaTecLeaf& leaf : leaves) appendLeaf(cluster, leaf.contentId, &leaf.time);
}

}  // namespace tessaro::clustering

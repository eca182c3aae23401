#pragma once

#include <stack>

#include "clustering/ClusterTree.h"
#include "clustering/TEC/GruvaTecBtree.h"

namespace tessaro::clustering {

// Cuts a gap tree into one level of clusters per layer.
class GruvaTecClusterCreator {
 public:
  explicit GruvaTecClusterCreator(std::span<const _GruvaTecLayerParam> layers) : layers_(layers) {}

  // The leaves of the result point at the times in the gap tree.
  ClusterTree createCluster(const GruvaTecNode& root);

 private:
  // The contents of `node` are yet to be put below `cluster`, cut by the layers from `layer` on.
  struct _GruvaTecClusterCreatorItem {
    GruvaTecNode node;
    _GruvaCluster* cluster;
    uint32_t layer;
  };

  void makeItemVec(const _GruvaTecClusterCreatorItem& item);
  bool apply_maximum_leaf_num(const _GruvaTecClusterCreatorItem& item) const;
  static void addLeaves(_GruvaCluster& cluster, std::span<const GruvaTecLeaf> leaves);

  std::span<const _GruvaTecLayerParam> layers_;
  // The earliest contents are on top. A chain of equal gaps piles up an item for each, whose memory
  // a std::stack hands back as the clusters need it.
  std::stack<_GruvaTecClusterCreatorItem> work_;
};

}  // namespace tessaro::clustering

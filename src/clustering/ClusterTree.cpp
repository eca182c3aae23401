#include "clustering/ClusterTree.h"

#include "base/Allocation.h"

namespace tessaro::clustering {

ClusterTree makeClusterTree() {
  ClusterTree tree(GruvaClusterUtilCreateCluster());
  if (!tree) throw std::bad_alloc();
  return tree;
}

_GruvaCluster& appendCluster(_GruvaCluster& parent) {
  GruvaClusterUtilAddChild(&parent, makeClusterTree().release());
  return *parent.lastChild;
}

void appendLeaf(_GruvaCluster& parent, uint32_t contentId, const void* data) {
  _GruvaCluster& leaf = appendCluster(parent);
  leaf.contentId = contentId;
  leaf.data = const_cast<void*>(data);
}

_nib_Result getNodeInBottomLayer(_GruvaCluster* node, uint32_t depth,
                                 std::vector<_GruvaCluster*>& nodes) {
  const auto collect = [&](_GruvaCluster& found, uint32_t foundDepth) {
    if (foundDepth == depth) nodes.push_back(&found);
    return foundDepth < depth;
  };
  return guarded(kNibOutOfMemory, [&] {
    if (node) walkClusters(*node, collect, [](_GruvaCluster&, uint32_t) {});
    return kNibOk;
  });
}

}  // namespace tessaro::clustering

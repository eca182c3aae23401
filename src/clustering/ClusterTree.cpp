#include "clustering/ClusterTree.h"

#include <new>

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

}  // namespace tessaro::clustering

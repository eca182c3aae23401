// What the algorithms build their results with.
#pragma once

#include <memory>

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

struct ClusterTreeDeleter {
  void operator()(_GruvaCluster* root) const { GruvaClusterUtilDisposeClusterRecursive(&root); }
};

using ClusterTree = std::unique_ptr<_GruvaCluster, ClusterTreeDeleter>;

// These fail as any allocation does, so that the guard around a run sees them all alike.
ClusterTree makeClusterTree();
_GruvaCluster& appendCluster(_GruvaCluster& parent);
void appendLeaf(_GruvaCluster& parent, uint32_t contentId, const void* data);

// Walks a subtree depth first, calling enter(node, depth) before a node's children and
// leave(node, depth) after them. The children are skipped when `enter` returns false; `leave` may
// free its node or reorder the node's children. Follows links only, so any depth is safe.
template <typename Cluster, typename Enter, typename Leave>
void walkClusters(Cluster& start, Enter enter, Leave leave) {
  Cluster* node = &start;
  for (uint32_t depth = 0;;) {
    for (; enter(*node, depth) && node->firstChild; ++depth) node = node->firstChild;
    for (Cluster* sibling = nullptr; !sibling;) {
      Cluster* const parent = node->parent;
      sibling = node->nextSibling;
      leave(*node, depth);
      if (depth == 0) return;
      node = sibling ? sibling : parent;
      if (!sibling) --depth;
    }
  }
}

// Calls visit(node, depth) for every node of a subtree, children before their parent.
template <typename Cluster, typename Visit>
void forEachClusterBottomUp(Cluster& start, Visit visit) {
  const auto always = [](Cluster&, uint32_t) { return true; };
  walkClusters(start, always, visit);
}

}  // namespace tessaro::clustering

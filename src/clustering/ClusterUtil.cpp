// The exported functions over _GruvaCluster trees.

#include <algorithm>
#include <cstdlib>

#include "base/Allocation.h"
#include "base/CheckedShims.h"
#include "clustering/ClusterTree.h"

using namespace tessaro;
using namespace tessaro::clustering;

namespace {

using Link = _GruvaCluster* _GruvaCluster::*;

_GruvaCluster* endOfChain(_GruvaCluster* node, Link link) {
  while (node && node->*link) node = node->*link;
  return node;
}

// `previous` is null for the first child.
void link(_GruvaCluster& parent, _GruvaCluster* previous, _GruvaCluster* following,
          _GruvaCluster& child) {
  child.parent = &parent;
  child.nextSibling = following;
  (previous ? previous->nextSibling : parent.firstChild) = &child;
  if (!following) parent.lastChild = &child;
  ++parent.numChildren;
}

void unlink(_GruvaCluster& parent, _GruvaCluster* previous, _GruvaCluster& child) {
  if (parent.typicalChild == &child) GruvaClusterUtilSetTypicalChild(&parent, nullptr);
  (previous ? previous->nextSibling : parent.firstChild) = child.nextSibling;
  if (parent.lastChild == &child) parent.lastChild = previous;
  --parent.numChildren;
  child.parent = nullptr;
  child.nextSibling = nullptr;
}

void sortChildren(_GruvaCluster& node, GruvaClusterComparator compare) {
  std::vector<_GruvaCluster*> children;
  children.reserve(node.numChildren);
  for (auto* child = node.firstChild; child; child = child->nextSibling) children.push_back(child);
  std::stable_sort(children.begin(), children.end(),
                   [&](_GruvaCluster* a, _GruvaCluster* b) { return compare(&a, &b) < 0; });
  node.lastChild = nullptr;
  for (_GruvaCluster* child : children) {
    child->nextSibling = nullptr;
    (node.lastChild ? node.lastChild->nextSibling : node.firstChild) = child;
    node.lastChild = child;
  }
}

void indent(FILE* file, uint32_t depth) {
  for (uint32_t level = 0; level < depth; ++level) fprintf_s(file, "\t");
}

}  // namespace

_GruvaCluster* GruvaClusterUtilCreateCluster() {
  auto* node = static_cast<_GruvaCluster*>(std::malloc(sizeof(_GruvaCluster)));
  if (!node) return nullptr;
  *node = {};
  node->contentId = GRUVA_NO_CONTENT_ID;
  return node;
}

_nib_Result GruvaClusterUtilDisposeCluster(_GruvaCluster** node) {
  if (!node) return kNibInvalidArgument;
  std::free(std::exchange(*node, nullptr));
  return kNibOk;
}

_nib_Result GruvaClusterUtilDisposeClusterRecursive(_GruvaCluster** node) {
  if (!node) return kNibInvalidArgument;
  if (_GruvaCluster* root = std::exchange(*node, nullptr)) {
    forEachClusterBottomUp(*root, [](_GruvaCluster& done, uint32_t) { std::free(&done); });
  }
  return kNibOk;
}

_nib_Result GruvaClusterUtilSetContentId(_GruvaCluster* node, uint32_t contentId) {
  if (!node) return kNibInvalidArgument;
  node->contentId = contentId;
  return kNibOk;
}

_nib_Result GruvaClusterUtilSetTypicalChild(_GruvaCluster* node, _GruvaCluster* child) {
  if (!node) return kNibInvalidArgument;
  node->typicalChild = child;
  node->contentId =
      child ? endOfChain(child, &_GruvaCluster::typicalChild)->contentId : GRUVA_NO_CONTENT_ID;
  return kNibOk;
}

_nib_Result GruvaClusterUtilAddChild(_GruvaCluster* parent, _GruvaCluster* child) {
  if (!parent || !child) return kNibInvalidArgument;
  link(*parent, parent->lastChild, nullptr, *child);
  return kNibOk;
}

_nib_Result GruvaClusterUtilAddChildAt(_GruvaCluster* parent, _GruvaCluster* previous,
                                       _GruvaCluster* following, _GruvaCluster* child) {
  if (!parent || !previous || !child) return kNibInvalidArgument;
  link(*parent, previous, following, *child);
  return kNibOk;
}

_nib_Result GruvaClusterUtilRemoveChild(_GruvaCluster* parent, _GruvaCluster* child) {
  if (!parent || !child) return kNibInvalidArgument;
  _GruvaCluster* previous = nullptr;
  for (auto* node = parent->firstChild; node != child; node = node->nextSibling) {
    if (!node) return parent->numChildren == 1 ? kNibInvalidArgument : kNibUnsupported;
    previous = node;
  }
  unlink(*parent, previous, *child);
  return kNibOk;
}

_nib_Result GruvaClusterUtilRemoveAllChildren(_GruvaCluster* parent) {
  if (!parent) return kNibInvalidArgument;
  GruvaClusterUtilSetTypicalChild(parent, nullptr);
  for (auto* child = parent->firstChild; child; child = child->nextSibling) child->parent = nullptr;
  parent->firstChild = nullptr;
  parent->lastChild = nullptr;
  parent->numChildren = 0;
  return kNibOk;
}

_nib_Result GruvaClusterBindCluster(_GruvaCluster* a, _GruvaCluster* b) {
  if (!a || !b) return kNibBindFailed;
  if (!a->parent || !b->parent || a->nextSibling != b) return kNibUnsupported;
  for (_GruvaCluster* child = b->firstChild; child;) {
    GruvaClusterUtilAddChild(a, std::exchange(child, child->nextSibling));
  }
  unlink(*a->parent, a, *b);
  return GruvaClusterUtilDisposeCluster(&b);
}

_nib_Result GruvaClusterUtilSortCluster(_GruvaCluster* node, GruvaClusterComparator compare) {
  if (!node || !compare) return kNibInvalidArgument;
  return guarded(kNibOutOfMemory, [&] {
    forEachClusterBottomUp(*node,
                           [&](_GruvaCluster& parent, uint32_t) { sortChildren(parent, compare); });
    return kNibOk;
  });
}

_GruvaCluster* GruvaClusterUtilGetFirstLeaf(_GruvaCluster* node) {
  return node ? GruvaClusterGetHeadLeaf(node->firstChild) : nullptr;
}

_GruvaCluster* GruvaClusterUtilGetLastLeaf(_GruvaCluster* node) {
  return node ? GruvaClusterGetTailLeaf(node->lastChild) : nullptr;
}

_GruvaCluster* GruvaClusterGetHeadLeaf(_GruvaCluster* node) {
  return endOfChain(node, &_GruvaCluster::firstChild);
}

_GruvaCluster* GruvaClusterGetTailLeaf(_GruvaCluster* node) {
  return endOfChain(node, &_GruvaCluster::lastChild);
}

uint32_t GruvaClusterGetNumberOfLeaf(const _GruvaCluster* node) {
  if (!node) return 0;
  uint32_t leaves = 0;
  forEachClusterBottomUp(*node, [&](const _GruvaCluster& found, uint32_t) {
    if (!found.firstChild) ++leaves;
  });
  return leaves;
}

_GruvaCluster* GruvaClusterUtilGetNextOverTree(_GruvaCluster* node) {
  uint32_t climbed = 0;
  for (; node && !node->nextSibling; node = node->parent) ++climbed;
  if (node) node = node->nextSibling;
  for (; node && climbed > 0; --climbed) node = node->firstChild;
  return node;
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

void GruvaClusterUtilDebugPrint(const _GruvaCluster* node, FILE* file) {
  if (!node || !file) return;
  const auto open = [&](const _GruvaCluster& found, uint32_t depth) {
    indent(file, depth);
    const auto id = static_cast<int32_t>(found.contentId);
    if (!found.firstChild) {
      fprintf_s(file, "[ id = %d ]\n", id);
    } else if (found.contentId != GRUVA_NO_CONTENT_ID) {
      fprintf_s(file, "( [ id = %d ]\n", id);
    } else {
      fprintf_s(file, "(\n");
    }
    return true;
  };
  const auto close = [&](const _GruvaCluster& found, uint32_t depth) {
    if (!found.firstChild) return;
    indent(file, depth);
    fprintf_s(file, ")\n");
  };
  walkClusters(*node, open, close);
}

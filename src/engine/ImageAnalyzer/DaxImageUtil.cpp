/*
 * Finds photos and groups in an event tree, and copies or removes subtrees. Searches go down
 * through the children or up through the parents, and count on each step changing the level by
 * one, so that the difference of two levels is a number of steps. The results are pointers into
 * the tree, which still owns the nodes, so they must not be used after their node is removed.
 */
#include "engine/ImageAnalyzer/DaxImageUtil.h"

#include <algorithm>
#include <unordered_set>

#include "base/Allocation.h"
#include "engine/common/Status.h"

namespace tessaro {
namespace {

using NodeType = DaxImageNode::NodeType;

// Root and Photo are left out: a search for either finds nothing.
bool isGroupLevel(NodeType level) {
  return level >= NodeType::Event && level <= NodeType::SimilarShots;
}

int levelsBetween(NodeType upper, NodeType lower) {
  return static_cast<int>(lower) - static_cast<int>(upper);
}

bool isOneLevelApart(const DaxImageGroup* parent, const DaxImageNode* node) {
  return parent && node && levelsBetween(parent->type, node->type) == 1;
}

// `node` lies below `level`. Null when the chain of parents ends too early.
const DaxImageGroup* ancestorAt(NodeType level, const DaxImageNode& node) {
  const DaxImageGroup* ancestor = node.parent;
  // The parent is the first step already. From a Photo (5) to an Event (1) it is four levels, so
  // the loop climbs three more times.
  for (int steps = levelsBetween(level, node.type); ancestor && steps > 1; --steps) {
    ancestor = ancestor->parent;
  }
  return ancestor;
}

}  // namespace

void DaxImageUtil::CollectImageMeta(const DaxImageNode* node,
                                    std::vector<const DaxImageMeta*>& out) {
  if (!node) return;
  if (const DaxImageMeta* photo = node->asPhoto()) {
    out.push_back(photo);
    return;
  }
  for (const auto& child : node->asGroup()->children) {
    // Below a similar-shot group only direct photos count; a group found there is not entered.
    if (node->type != NodeType::SimilarShots || child->asPhoto()) {
      CollectImageMeta(child.get(), out);
    }
  }
}

unsigned int DaxImageUtil::GetImageMetaCount(const DaxImageNode* node) {
  std::vector<const DaxImageMeta*> photos;
  CollectImageMeta(node, photos);
  return static_cast<unsigned int>(photos.size());
}

const DaxImageMeta* DaxImageUtil::GetImageMeta(const DaxImageNode* node, unsigned int i) {
  std::vector<const DaxImageMeta*> photos;
  // Each call gathers all photos again, so a loop over indices is better served by one
  // CollectImageMeta().
  CollectImageMeta(node, photos);
  return i < photos.size() ? photos[i] : nullptr;
}

void DaxImageUtil::CollectImageGroup(const std::vector<const DaxImageMeta*>& metas, NodeType level,
                                     std::vector<const DaxImageGroup*>& out) {
  if (!isGroupLevel(level)) return;
  // Starts with what `out` holds, so groups from earlier calls are not added twice.
  std::unordered_set<const DaxImageGroup*> held(out.begin(), out.end());
  const DaxImageGroup* previous = nullptr;
  for (const DaxImageMeta* photo : metas) {
    const DaxImageGroup* group = photo ? ancestorAt(level, *photo) : nullptr;
    // Neighbouring photos of the same group skip the set lookup.
    if (!group || group == previous) continue;
    previous = group;
    if (held.insert(group).second) out.push_back(group);
  }
}

void DaxImageUtil::CollectImageGroup(const DaxImageNode* node, NodeType level,
                                     std::vector<const DaxImageGroup*>& out) {
  if (!node || !isGroupLevel(level)) return;
  // A node below the wanted level has just one group around it, so a single linear search for
  // duplicates is enough. The cases further down append without such a search.
  if (node->type > level) {
    const DaxImageGroup* around = ancestorAt(level, *node);
    if (around && std::find(out.begin(), out.end(), around) == out.end()) out.push_back(around);
    return;
  }
  if (node->type == level) {
    out.push_back(node->asGroup());
    return;
  }
  // Stops one level early and takes the children directly, which saves a call for each of them.
  const bool childrenAreWanted = levelsBetween(node->type, level) == 1;
  for (const auto& child : node->asGroup()->children) {
    if (!childrenAreWanted) {
      CollectImageGroup(child.get(), level, out);
    } else if (const DaxImageGroup* group = child->asGroup()) {
      out.push_back(group);
    }
  }
}

int DaxImageUtil::AddImageNode(DaxImageGroup* parent, const DaxImageNode* node) {
  if (!isOneLevelApart(parent, node)) return kStatusFailed;
  return guarded(kStatusOutOfMemory, [&] {
    if (const DaxImageMeta* photo = node->asPhoto()) {
      // The copy starts without a parent, gets one from AddChild(), and shares the parsed record
      // with the original.
      parent->AddChild(std::make_unique<DaxImageMeta>(*photo));
      return kStatusOk;
    }
    // The empty copy joins the tree before it is filled, so each child is added to a group that
    // the tree owns.
    parent->AddChild(std::make_unique<DaxImageGroup>(node->type));
    DaxImageGroup* copy = parent->children.back()->asGroup();
    for (const auto& child : node->asGroup()->children) {
      // Goes through the level check again, so a subtree that skips a level is refused at that
      // point.
      if (const int status = AddImageNode(copy, child.get())) return status;
    }
    return kStatusOk;
  });
}

int DaxImageUtil::RemoveImageNode(DaxImageGroup* parent, DaxImageNode* node) {
  // RemoveChild() runs only after the level check. The pointer it returns is a temporary, and its
  // end deletes the subtree, so `node` dangles after a success.
  return isOneLevelApart(parent, node) && parent->RemoveChild(node) ? kStatusOk : kStatusFailed;
}

}  // namespace tessaro

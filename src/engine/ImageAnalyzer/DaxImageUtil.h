#pragma once

#include <vector>

#include "engine/ImageAnalyzer/DaxImageNode.h"

namespace tessaro {

// Walks and edits of the event tree. A null node has no photos and no groups, and the Collect
// functions append to `out` in time linear in their input and `out`.
class DaxImageUtil {
 public:
  DaxImageUtil() = delete;

  // The photos below `node` in tree order, or `node` itself when it is one.
  static void CollectImageMeta(const DaxImageNode* node, std::vector<const DaxImageMeta*>& out);
  static unsigned int GetImageMetaCount(const DaxImageNode* node);
  static const DaxImageMeta* GetImageMeta(const DaxImageNode* node, unsigned int i);

  // Each photo's ancestor at `level` (Event to SimilarShots), unless `out` holds it already.
  static void CollectImageGroup(const std::vector<const DaxImageMeta*>& metas,
                                DaxImageNode::NodeType level,
                                std::vector<const DaxImageGroup*>& out);

  // The groups of `level` inside or around the subtree of `node`, in tree order.
  static void CollectImageGroup(const DaxImageNode* node, DaxImageNode::NodeType level,
                                std::vector<const DaxImageGroup*>& out);

  // Appends a deep copy of `node`, with its times unresolved. kStatusFailed unless `node` is one
  // level below `parent`; a failure part-way leaves what was copied.
  static int AddImageNode(DaxImageGroup* parent, const DaxImageNode* node);

  // Deletes `node` with its subtree. kStatusFailed unless it is a child one level below `parent`.
  static int RemoveImageNode(DaxImageGroup* parent, DaxImageNode* node);
};

}  // namespace tessaro

/*
 * Chooses the child that stands for a group, by a draw or by weighted scores, walking the siblings
 * from the first.
 */
#include "clustering/IDC/TypicalChildren.h"

#include <cstddef>
#include <cstdlib>

namespace tessaro::clustering {
namespace {

// Lets one data pointer serve both as a similarity record and as image data, with the scores right
// behind the record.
static_assert(offsetof(_GruvaIdcImageData, representative) == sizeof(_ZymMetaSimilarity));

float scoreOf(const _GruvaCluster& node, const _GruvaIdcRepParam& weights) {
  const auto& scores = static_cast<const _GruvaIdcImageData*>(node.data)->representative;
  // Mind the order: r1 weighs blur and r0 colour variation.
  return static_cast<float>(scores.blurScore) * weights.r1 +
         static_cast<float>(scores.colorVariationScore) * weights.r0 +
         static_cast<float>(scores.faceScore) * weights.r2;
}

}  // namespace

_GruvaCluster* randomChild(const _GruvaCluster& group) {
  _GruvaCluster* child = group.firstChild;
  // The group must have children. With 5 of them, a draw of 7 skips 2.
  for (auto skip = static_cast<uint32_t>(lrand48()) % group.numChildren; skip > 0; --skip) {
    child = child->nextSibling;
  }
  return child;
}

_GruvaCluster* bestLookingChild(const _GruvaCluster& group, const _GruvaIdcRepParam& weights) {
  _GruvaCluster* best = nullptr;
  // Below 0, so that a score of 0 can still win.
  float bestScore = -1;
  for (_GruvaCluster* child = group.firstChild; child; child = child->nextSibling) {
    if (child->firstChild) child->data = child->typicalChild->data;
    if (const float score = scoreOf(*child, weights); score > bestScore) {
      best = child;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace tessaro::clustering

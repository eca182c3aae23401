/*
 * Keeps contents in two places, those waiting in pending_ and those already in the gap tree, and
 * clusters them when asked. A run moves the waiting ones into the tree, cuts the tree by the
 * layers of param_ and hands over the result. Batch mode then limits the number of clusters;
 * incremental mode withholds the last event and may cut the tree down to it. The leaves of a
 * result point at times inside a tree, so the tree they came from has to live as long as the
 * result does.
 */
#include "clustering/TEC/GruvaTec.h"

#include "clustering/TEC/ClusterLimits.h"
#include "clustering/TEC/GruvaTecClusterCreator.h"

namespace tessaro::clustering {

void GruvaTec::setLibInfo(_GruvaLibInfo& info) const {
  info.libName = "gruva-tec";
  info.algoVersion = "2.3.11108.11000";
}

_nib_Result GruvaTec::initialize() {
  param_ = {};
  return kNibOk;
}

_nib_Result GruvaTec::finalize() {
  param_ = {};
  tree_ = {};
  reported_ = {};
  return removeAllContents();
}

_nib_Result GruvaTec::setParam(const void* param) {
  return allocating("GRUVA_NEW failed\n",
                    [&] { param_.CopyParam(*static_cast<const GruvaTecParam*>(param)); });
}

_nib_Result GruvaTec::prepareInsert(uint32_t count) {
  return allocating("nibvector Reserve() failed\n", [&] { pending_.reserve(count); });
}

_nib_Result GruvaTec::insertContent(const _GruvaContent& content, GruvaProgressObserver&) {
  const GruvaTecLeaf leaf{content.contentId, *static_cast<const uint32_t*>(content.data)};
  return allocating("nibvector PushBack() failed\n", [&] { pending_.push_back(leaf); });
}

_nib_Result GruvaTec::removeContent(uint32_t contentId) {
  // Looks only among contents that no run has taken yet; one that is in the tree yields
  // kNibNoData. Of several with the same id, the first goes.
  const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const GruvaTecLeaf& leaf) {
    return leaf.contentId == contentId;
  });
  if (found == pending_.end()) return kNibNoData;
  pending_.erase(found);
  return kNibOk;
}

_nib_Result GruvaTec::removeAllContents() {
  // Assigning a new vector gives the memory back, which clear() would not. The tree keeps its
  // contents.
  pending_ = std::vector<GruvaTecLeaf>();
  return kNibOk;
}

_nib_Result GruvaTec::doClustering(GruvaProgressObserver&) {
  // The tree counts too, so a run without new contents clusters the old ones again.
  if (contentCount() == 0) return report(kNibNoData, "no contents\n");
  reported_ = {};
  if (const _nib_Result status = movePendingIntoTree()) return status;

  switch (param_.GetClusteringMode()) {
    case kGruvaTecBatch: return finishBatch();
    case kGruvaTecIncremental: return finishIncrement();
  }
  return kNibOk;
}

// After a failure every content is still in one of the two.
_nib_Result GruvaTec::movePendingIntoTree() {
  if (pending_.empty()) return kNibOk;
  sortByTime(pending_);
  // The tree grows only at its end, so an earlier content makes it start over.
  if (tree_.endsAfter(pending_.front().time)) {
    // The merged list is complete before pending_ is assigned, so a failed allocation leaves both
    // as they were. With a tree that ends at 100, a first pending time of 40 leads here, while one
    // of 100 is simply appended.
    const auto takeBack = [&] { pending_ = mergeByTime(tree_.leaves(), pending_); };
    if (const _nib_Result status = allocating("nibvector PushBack() failed\n", takeBack)) {
      return status;
    }
    tree_ = {};
  }
  const auto insert = [&] { tree_.insertLeaves(pending_); };
  if (const _nib_Result status = allocating("nibvector Reserve() failed\n", insert)) return status;
  // This comes last, because the tree copies from pending_ and a failure above must leave it
  // filled.
  return removeAllContents();
}

_nib_Result GruvaTec::finishBatch() {
  // Without layers the creator would hang the contents straight on the root.
  if (param_.layers().empty()) {
    return report(kNibInvalidArgument, "GruvTecParam GetNumOfLayers() failed\n");
  }
  setResult(GruvaTecClusterCreator(param_.layers()).createCluster(tree_.root()));
  return applyClusterLimits(*getClusterData());
}

_nib_Result GruvaTec::applyClusterLimits(_GruvaCluster& root) {
  // Goes from the top down and collects the parents anew at each depth, because merging clusters
  // of one layer changes which parents the next layer has.
  for (uint32_t depth = 0; depth < param_.GetNumOfLayers(); ++depth) {
    const _GruvaTecLayerParam& layer = param_.layers()[depth];
    if (layer.num_cluster == 0) continue;
    std::vector<_GruvaCluster*> parents;
    if (const _nib_Result status = getNodeInBottomLayer(&root, depth, parents)) return status;
    for (_GruvaCluster* parent : parents) {
      if (!limitClusterCount(*parent, layer)) {
        return report(kNibFailed, "check binded cluster by maximum_leaf_num\n");
      }
    }
  }
  return kNibOk;
}

_nib_Result GruvaTec::finishIncrement() {
  ClusterTree root;
  _nib_Result status = allocating("createCluster() failed\n", [&] {
    root = GruvaTecClusterCreator(param_.layers()).createCluster(tree_.root());
  });
  if (status != kNibOk) return status;

  // The latest event may still grow, so it is left to a later run.
  const ClusterTree latest(root->lastChild);
  GruvaClusterUtilRemoveChild(root.get(), latest.get());
  if (param_.GetLocalDataMode() == kGruvaTecKeepLatestEvent) {
    status = allocating("insertLeaf() failed\n",
                        [&] { keepOnlyLatest(GruvaClusterGetNumberOfLeaf(latest.get())); });
  }
  // If the withheld event was the only one, there is nothing to report. After a failure above the
  // result is still set, since its leaves point into the unchanged tree_.
  if (root->firstChild) setResult(std::move(root));
  return status;
}

void GruvaTec::keepOnlyLatest(uint32_t count) {
  // The new tree is built before the old one is touched, so a failure changes nothing. Moving a
  // tree moves its vectors without relocating their elements, so the result's pointers stay valid
  // in reported_. With 10 leaves and a last event of 3, tree_ keeps leaves 7 to 9 and reported_
  // gets all 10.
  GruvaTecBtree kept;
  kept.insertLeaves(tree_.leaves().last(count));
  reported_ = std::exchange(tree_, std::move(kept));
}

}  // namespace tessaro::clustering

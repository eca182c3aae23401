/*
 * Clusters contents in the order of their insertion. It measures how far apart neighbours are,
 * turns this into the number of layers that they share, builds the tree from those numbers and
 * then picks a typical child for each group. runStages() drives the steps and stops at the first
 * that fails or is cancelled. Parameters and contents persist between runs, while distances and
 * depths last for one run.
 */
#include "clustering/IDC/GruvaIdc.h"

#include "clustering/IDC/TypicalChildren.h"

namespace tessaro::clustering {
namespace {

// In percent.
constexpr float kProgressChecked = 10;
constexpr float kProgressMeasured = 30;
constexpr float kProgressCut = 50;
constexpr float kProgressBuilt = 70;
constexpr float kProgressSelected = 90;
constexpr float kProgressOfCleanUp = 10;

constexpr char kNoMemoryForNode[] = "GruvaClusterUtilCreatCluter() failed\n";

const _ZymMetaSimilarity& featuresOf(const _GruvaContent& content) {
  return *static_cast<const _ZymMetaSimilarity*>(content.data);
}

// Appends `length` groups below `group`, each inside the one before, and returns the innermost.
_GruvaCluster* appendChain(_GruvaCluster* group, uint32_t length) {
  for (uint32_t level = 0; level < length; ++level) group = &appendCluster(*group);
  return group;
}

// `levels` must not exceed the depth of `node`, since the climb does not look for the root.
_GruvaCluster* ancestor(_GruvaCluster* node, uint32_t levels) {
  for (uint32_t level = 0; level < levels; ++level) node = node->parent;
  return node;
}

}  // namespace

void GruvaIdc::setLibInfo(_GruvaLibInfo& info) const {
  info.libName = "gruva-idc";
  info.algoVersion = "2.3.11109.10200";
}

_nib_Result GruvaIdc::initialize() {
  param_ = {};
  return kNibOk;
}

_nib_Result GruvaIdc::setParam(const void* param) {
  const auto copy = [&] { param_.CopyParam(*static_cast<const GruvaIdcParam*>(param)); };
  return tryAllocating(copy) ? kNibOk : kNibOutOfMemory;
}

_nib_Result GruvaIdc::insertContent(const _GruvaContent& content, GruvaProgressObserver&) {
  return tryAllocating([&] { contents_.push_back(content); }) ? kNibOk : kNibOutOfMemory;
}

_nib_Result GruvaIdc::removeContent(uint32_t contentId) {
  const auto hasId = [&](const _GruvaContent& content) { return content.contentId == contentId; };
  const auto found = std::find_if(contents_.begin(), contents_.end(), hasId);
  // Erasing keeps the order of the rest, so the contents on either side become neighbours in the
  // next run. An unknown id counts as success, and of equal ids only the first goes.
  if (found != contents_.end()) contents_.erase(found);
  return kNibOk;
}

_nib_Result GruvaIdc::removeAllContents() {
  contents_.clear();
  return kNibOk;
}

_nib_Result GruvaIdc::doClustering(GruvaProgressObserver& observer) {
  float reported = 0;
  if (!observer.UpdateProgress(reported)) return kNibCancelled;
  const _nib_Result status = runStages(observer, reported);
  // Sent after a failure or a cancellation too, and the answer is ignored. A run cancelled at 30
  // still reports 40, and a complete one ends with 90 + 10 = 100.
  observer.UpdateProgress(reported + kProgressOfCleanUp);
  return status;
}

_nib_Result GruvaIdc::runStages(GruvaProgressObserver& observer, float& reported) {
  const auto reach = [&](float progress) {
    // Stored before the observer is asked, so that the final report builds on this value even if
    // the answer is to stop.
    reported = progress;
    return observer.UpdateProgress(progress) ? kNibOk : kNibCancelled;
  };
  std::vector<PairDistances> pairs;
  Depths depths;

  _nib_Result status = report(initializeClutering(), "initializeClutering() failed.\n");
  if (status == kNibOk) status = reach(kProgressChecked);
  if (status == kNibOk) {
    status = report(CalcLayerDistances(pairs), "CalcLayerDistances() failed.\n");
  }
  if (status == kNibOk) status = reach(kProgressMeasured);
  if (status == kNibOk) status = findCuts(pairs, depths);
  if (status == kNibOk) status = reach(kProgressCut);
  if (status == kNibOk) status = createTree(depths);
  if (status == kNibOk) status = reach(kProgressBuilt);
  if (status == kNibOk) {
    status = report(selectTypicalContentAll(), "selectTypicalContentAll() failed.\n");
  }
  if (status == kNibOk) status = reach(kProgressSelected);
  return status;
}

_nib_Result GruvaIdc::initializeClutering() {
  if (param_.clusteringMode() == kGruvaIdcSequential) {
    return report(kNibNotImplemented, "not implement sequential mode\n");
  }
  // Must come before CalcLayerDistances(), where size() - 1 would wrap around for an empty list.
  if (contents_.empty()) return report(kNibFailed, "no contents.\n");
  // Splitting n contents into groups offers only n - 1 places to cut, and
  // calculateDevidingPointGroupNumBased() relies on this check.
  return report(param_.CheckSimParams(contents_.size()), "CheckSimParams() failed.\n");
}

_nib_Result GruvaIdc::CalcLayerDistances(std::vector<PairDistances>& pairs) {
  return guarded(kNibOutOfMemory, [&] {
    // A single content has no pairs, and its tree becomes one chain of groups with one leaf.
    pairs.reserve(contents_.size() - 1);
    for (size_t next = 1; next < contents_.size(); ++next) {
      const auto pair =
          CalcSimilarity(featuresOf(contents_[next - 1]), featuresOf(contents_[next]));
      // One pair that cannot be compared fails the whole run, because without its distance nothing
      // tells where to cut.
      if (!pair) return report(kNibFailed, "CalcSimilarity() failed\n");
      pairs.push_back(*pair);
    }
    return kNibOk;
  });
}

_nib_Result GruvaIdc::findCuts(std::span<const PairDistances> pairs, Depths& depths) {
  const auto byThreshold = [&] {
    depths = determineNodeDepthSimilarityBased(pairs, param_.simRows());
  };
  const auto byGroupNumber = [&] {
    depths = calculateDevidingPointGroupNumBased(pairs, param_.simRows());
  };
  switch (param_.groupingMode()) {
    case kGruvaIdcByThreshold:
      return allocating("determineNodeDepthSimilarityBased() failed.\n", byThreshold);
    case kGruvaIdcByGroupNumber:
      return report(allocating("GRUVA_NEW failed\n", byGroupNumber),
                    "calculateDevidingPointGroupNumBased() failed.\n");
  }
  return kNibUnsupported;
}

_nib_Result GruvaIdc::createTree(const Depths& depths) {
  _GruvaCluster* group = nullptr;
  const auto initializeTree = [&] {
    // The root and one group for each layer; `group` ends up as the innermost, at depth
    // numLayer().
    setResult(makeClusterTree());
    group = appendChain(getClusterData(), param_.numLayer());
  };
  const auto addContents = [&] {
    for (size_t i = 0; i < contents_.size(); ++i) {
      // The layers that a content does not share with the one before it need new groups. With 3
      // layers and a depth of 1, it climbs 2 levels and opens 2 groups below the shared one; with
      // a depth of 3 it joins the same group, and with 0 it starts again from the root. `group` is
      // thus back at depth numLayer() after each round, which keeps the climb within the tree. The
      // first content takes the chain made by initializeTree.
      const uint32_t newGroups = i == 0 ? 0 : param_.numLayer() - depths[i - 1];
      group = appendChain(ancestor(group, newGroups), newGroups);
      appendLeaf(*group, contents_[i].contentId, contents_[i].data);
    }
  };
  if (const _nib_Result status = allocating(kNoMemoryForNode, initializeTree); status != kNibOk) {
    return report(status, "initializeTree() failed.\n");
  }
  return report(allocating(kNoMemoryForNode, addContents), "createTree() failed.\n");
}

// A whole level at a time from the bottom up, which is also the order of the random draws.
_nib_Result GruvaIdc::selectTypicalContentAll() {
  _GruvaCluster* first = GruvaClusterGetHeadLeaf(getClusterData())->parent;
  // Groups must come after the groups inside them, because bestLookingChild() reads the typical
  // child of each child group. With 2 layers, `depth` runs through 2, 1 and 0, where 0 is the
  // root.
  for (uint32_t depth = param_.numLayer(); first; first = first->parent, --depth) {
    for (_GruvaCluster* group = first; group; group = GruvaClusterUtilGetNextOverTree(group)) {
      if (const _nib_Result status = selectTypicalContent(*group, depth)) return status;
    }
  }
  return kNibOk;
}

_nib_Result GruvaIdc::selectTypicalContent(_GruvaCluster& group, uint32_t depth) {
  _GruvaCluster* typical = group.firstChild;
  switch (param_.selectingMode()) {
    case kGruvaIdcSelectFirst: break;
    case kGruvaIdcSelectRandom: typical = randomChild(group); break;
    case kGruvaIdcSelectByImage:
      // Row 0 of the weights belongs to depth 1. The root has no row and keeps its first child.
      if (depth > 0) typical = bestLookingChild(group, param_.repRows()[depth - 1]);
      if (!typical) return report(kNibUnsupported, "(pTypicalChild == NULL)\n");
      break;
    default: return kNibUnsupported;
  }
  return GruvaClusterUtilSetTypicalChild(&group, typical);
}

}  // namespace tessaro::clustering

// Any bytes are either refused with a reason, or are state that clusters and can be saved again.

#include <algorithm>

#include "FuzzTarget.h"
#include "support/Clusterer.h"

namespace tessaro::fuzz {
namespace {

using test::Clusterer;

// Every leaf lies below one cluster per layer, and they are in time order.
void checkResult(_GruvaCluster* root, uint32_t layers) {
  uint32_t leaves = 0;
  uint32_t latest = 0;
  for (auto* leaf = GruvaClusterUtilGetFirstLeaf(root); leaf;
       leaf = GruvaClusterUtilGetNextOverTree(leaf)) {
    const uint32_t time = *static_cast<const uint32_t*>(leaf->data);
    require(!leaf->firstChild && time >= latest);
    latest = time;
    ++leaves;
  }
  require(leaves == GruvaClusterGetNumberOfLeaf(root));
  const _GruvaCluster* node = root;
  for (uint32_t depth = 0; depth <= layers; ++depth) node = node->firstChild;
  require(node == GruvaClusterUtilGetFirstLeaf(root));
}

void cluster(const Clusterer& clusterer) {
  const auto* param = static_cast<const GruvaTecParam*>(GruvaGetParam(clusterer.handle()));
  const _nib_Result status = clusterer.run();
  if (_GruvaCluster* root = clusterer.result()) {
    require(status == kNibOk);
    checkResult(root, GruvaTecParamGetNumOfLayers(param));
  }
}

}  // namespace

std::vector<Bytes> seeds() {
  std::vector<Bytes> states;
  for (const auto mode : {kGruvaTecBatch, kGruvaTecIncremental}) {
    for (const test::TimeLayers& layers :
         {test::kEventLayers, test::TimeLayers{{0, 900, 2, 0, 3}, {0, 20, 1, 4, 2}}}) {
      Clusterer clusterer = Clusterer::byTime(layers, mode);
      clusterer.add({0, 10, 20, 30, 40, 4000, 4060, 90000, 90030, 200000, 120, 120, 500000});
      states.push_back(clusterer.save());
    }
  }
  return states;
}

void run(ByteSpan input) {
  const Clusterer clusterer = Clusterer::byTime({});
  if (clusterer.restore(input) != kNibOk) {
    require(GruvaGetLastError(clusterer.handle()) && clusterer.run() == kNibNoData);
    return;
  }
  if (const Bytes saved = clusterer.save(); !saved.empty()) {
    constexpr size_t kHeaderSize = 52;
    require(saved.size() <= input.size() &&
            std::equal(saved.begin() + kHeaderSize, saved.end(), input.begin() + kHeaderSize));
  }
  cluster(clusterer);
  // The same contents again, most of them earlier than what the first run kept.
  require(clusterer.restore(input) == kNibOk);
  cluster(clusterer);
}

}  // namespace tessaro::fuzz

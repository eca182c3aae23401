/*
 * Translates between labels, node ids and trained nodes, and assembles the cascades into a draft
 * of the dictionary. Ids are indices into kShape, which lists parents before their children and is
 * sorted by level. A mirrored node has no cascade of its own, so draftOf() takes the one of its
 * trained counterpart and mirrors the pairs.
 */
#include "faces/PoseTree.h"

#include <algorithm>

#include "faces/Window.h"

namespace tessaro::faces {
namespace {

using kvintcore_VA::PixDifTreeType;

// Only leaves share their records; a mirrored inner node has a mirrored copy.
PixDifTreeType typeOf(int32_t id) {
  if (kShape[id].level != Level::Leaf) return PixDifTreeType::Plain;
  if (!kShape[id].isTrained()) return PixDifTreeType::MirrorOn;
  // Leaf 15 mirrors leaf 14, so 15 is MirrorOn and 14 is MirrorOff, while leaf 13, which no node
  // mirrors, is Plain.
  const bool shared = std::ranges::count(kShape, id, &NodeShape::mirrorOf) > 0;
  return shared ? PixDifTreeType::MirrorOff : PixDifTreeType::Plain;
}

}  // namespace

std::vector<int32_t> trainedNodes(Level level) {
  std::vector<int32_t> nodes;
  for (int32_t id = 0; id < std::ssize(kShape); ++id) {
    if (kShape[id].level == level && kShape[id].isTrained()) nodes.push_back(id);
  }
  return nodes;
}

int32_t nodeWithLabel(Level level, int32_t label) {
  const auto matches = [&](const NodeShape& node) {
    return node.level == level && node.label == label;
  };
  // Labels repeat between levels, so both must match. Without a match the result is kShape.size(),
  // which is not a node, so callers must pass a label that the level has.
  return static_cast<int32_t>(std::ranges::find_if(kShape, matches) - kShape.begin());
}

int32_t trainedNodeOf(int32_t node) {
  // One step is enough, since every mirrorOf in kShape names a trained node.
  return kShape[node].isTrained() ? node : kShape[node].mirrorOf;
}

DictionaryDraft draftOf(const Cascades& cascades, Level deepest) {
  DictionaryDraft draft{.scoreScale = kScoreScale,
                        .defaultBias = kDefaultBias,
                        .multiScale = true,
                        .windowWidth = kWindowSide,
                        .windowHeight = kWindowSide};
  // Stopping at the first deeper level relies on the order of kShape and keeps positions in the
  // draft equal to node ids, which parent and mirrorOf refer to. For Level::Yaw the draft holds
  // nodes 0 to 3.
  for (int32_t id = 0; id < std::ssize(kShape) && kShape[id].level <= deepest; ++id) {
    const NodeShape& shape = kShape[id];
    const Cascade& cascade = cascades[trainedNodeOf(id)];
    draft.nodes.push_back({.label = shape.label,
                           .parent = shape.parent,
                           .startFresh = shape.level == Level::Leaf,
                           .type = typeOf(id),
                           .mirrorOf = shape.mirrorOf,
                           .records = cascade.records,
                           .endThreshold = cascade.endThreshold});
    if (shape.isTrained()) continue;
    // Changes the draft's own copy, so the trained cascade keeps its pairs.
    for (kvintcore_VA::LearnerRecord& record : draft.nodes.back().records) {
      record.pair = kvintcore_VA::mirrorPair(record.pair, kWindowSide, draft.multiScale);
    }
  }
  return draft;
}

}  // namespace tessaro::faces

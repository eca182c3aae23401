// The way of one window through the dictionary's tree.

#include <algorithm>
#include <array>

#include "imagecore/face/MultiScaleWindow.h"
#include "imagecore/face/PixDifTreeDetector.h"

namespace kvintcore_VA {
namespace {

using Child = PixDifTreeNode::Child;
using NodeScores = std::array<int32_t, kMaxNodes>;

// The tree's end threshold goes in as the cascade's bias, so an accepted score already contains
// it.
int32_t evaluate(const PixDifTree& tree, const uint8_t* window, int32_t startScore) {
  return tree.learners->EvalPixDif(tree.learnerCount, tree.endThreshold, window, startScore);
}

// A child is followed when it was accepted and leads each accepted sibling by at least its own
// margin; a negative margin lets it trail. With a margin of -50 and a score of 100, a sibling at
// 140 leaves it in, as -50 is not above -40, while one at 160 drops it. Several children may pass.
bool isFollowed(const Child& child, const PixDifTreeNode& parent, const NodeScores& scores) {
  const auto beats = [&](const Child& sibling) {
    // The difference is taken in 64 bits because two 32-bit scores can lie further apart than 32
    // bits hold.
    return sibling.id != child.id && scores[sibling.id] != kRejected &&
           child.margin > int64_t{scores[child.id]} - scores[sibling.id];
  };
  return scores[child.id] != kRejected && std::ranges::none_of(parent.children, beats);
}

// The nodes that accepted the window and wait to be expanded, by falling score.
class PendingNodes {
 public:
  explicit PendingNodes(const NodeScores& scores) : scores_(scores) {}

  bool empty() const { return count_ == 0; }
  int32_t takeLowest() { return ids_[--count_]; }

  // Among equal scores the newcomer is taken last.
  void insert(int32_t id) {
    // Shifts entries that score no higher one place back: 60 put into 90, 60, 40 gives 90, new 60,
    // old 60, 40.
    size_t place = count_++;
    for (; place > 0 && scores_[ids_[place - 1]] <= scores_[id]; --place) {
      ids_[place] = ids_[place - 1];
    }
    ids_[place] = id;
  }

 private:
  const NodeScores& scores_;
  std::array<int32_t, kMaxNodes> ids_;
  size_t count_ = 0;
};

}  // namespace

PixDifTreeDetector::Verdict PixDifTreeDetector::EvalPixDifTree(const uint8_t* window) const {
  const int32_t rootScore = evaluate(data_->trees[kRootNode], window, 0);
  return rootScore == kRejected ? Verdict{} : searchBelowRoot(window, rootScore);
}

PixDifTreeDetector::Verdict PixDifTreeDetector::searchBelowRoot(const uint8_t* window,
                                                                int32_t rootScore) const {
  // Left uninitialised: a node's entry is written before the node is inserted or compared with its
  // siblings.
  NodeScores scores;
  scores[kRootNode] = rootScore;
  PendingNodes pending(scores);
  pending.insert(kRootNode);
  while (!pending.empty()) {
    const int32_t id = pending.takeLowest();
    const PixDifTreeNode& node = data_->nodes[id];
    if (node.children.empty()) return {scores[id], node.label};

    // Every child needs its score before isFollowed compares siblings, hence two passes.
    for (const Child& child : node.children) {
      const int32_t startScore = data_->nodes[child.id].startFresh ? 0 : scores[id];
      scores[child.id] = evaluate(data_->trees[child.id], window, startScore);
    }
    for (const Child& child : node.children) {
      if (isFollowed(child, node, scores)) pending.insert(child.id);
    }
  }
  return {};
}

PixDifTreeDetector::Verdict PixDifTreeDetector::EvalPixDifTreeVector(const uint8_t* pixels) const {
  if (!data_->multiScale) return EvalPixDifTree(pixels);
  const int32_t width = windowWidth();
  const int32_t pitch = width * kBlockLevels;
  std::vector<uint8_t> window(static_cast<size_t>(pitch) * windowHeight());
  MakeMultiScaleWindow(pixels, width, windowHeight(), width, window.data(), pitch, width);
  return EvalPixDifTree(window.data());
}

// Inner nodes are passed over, and the first leaf wins if two share a label.
int32_t PixDifTreeDetector::Label2NodeID(int32_t label) const {
  for (const PixDifTreeNode& node : data_->nodes) {
    if (node.children.empty() && node.label == label) return node.id;
  }
  return kNoNode;
}

// For a tree with learners, the lowest score an accepted window can leave it with, clamping aside:
// a last reject of -30 and an end threshold of 12 give -18. `nodeId` must be the index of a tree,
// so callers sort out kNoNode first.
int64_t PixDifTreeDetector::GetEndThreshold(int32_t nodeId) const {
  const PixDifTree& tree = data_->trees[nodeId];
  const int64_t lastReject =
      tree.learnerCount > 0 ? tree.learners->GetRT(tree.learnerCount - 1) : 0;
  return lastReject + tree.endThreshold;
}

}  // namespace kvintcore_VA

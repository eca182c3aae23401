// The gap tree: contents in time order, split at their widest gap, and each side again.
#pragma once

#include <span>
#include <vector>

#include "tessaro/Gruva.h"

namespace tessaro::clustering {

struct GruvaTecLeaf {
  uint32_t contentId;
  uint32_t time;  // seconds
};

// An inner node as it is stored. Item i is the gap between leaf i and leaf i + 1.
struct GruvaTecNodeItem {
  // The widest gaps on either side. That of a side with a single leaf means nothing.
  uint32_t left;
  uint32_t right;
  // The squares of all gaps up to this one. They fit, because the gaps add up to less than 2^32.
  uint64_t sqsumSoFar;
};

class GruvaTecBtree;

// A view of one subtree, that is of a run of consecutive leaves, until the tree next changes.
// Everything about a run follows from its two ends, so no operation walks it, even where equal gaps
// make the tree a chain.
class GruvaTecNode {
 public:
  std::span<const GruvaTecLeaf> leaves() const;
  uint32_t n() const { return last_ - first_ + 1; }
  bool isLeaf() const { return first_ == last_; }
  const GruvaTecLeaf& getLeftMost() const { return leaves().front(); }
  const GruvaTecLeaf& getRightMost() const { return leaves().back(); }

  // Of an inner node.
  GruvaTecNode left() const;
  GruvaTecNode right() const;

  // The gap between the two sides, which is the widest of the run; 0 for a leaf.
  uint32_t diameter() const;
  // The total of the run's gaps, and of their squares.
  uint64_t getSum() const { return getRightMost().time - getLeftMost().time; }
  uint64_t getSqsum() const;
  // By how many standard deviations the diameter exceeds the mean of the run's other gaps; 0 when
  // those are too few or too even to say.
  float calcStdDeviation() const;

  bool check_split_node(const _GruvaTecLayerParam& layer) const;

 private:
  friend class GruvaTecBtree;

  GruvaTecNode(const GruvaTecBtree& tree, uint32_t first, uint32_t last, uint32_t gap)
      : tree_(&tree), first_(first), last_(last), gap_(gap) {}

  const GruvaTecBtree* tree_;
  uint32_t first_;
  uint32_t last_;
  uint32_t gap_;
};

class GruvaTecBtree {
 public:
  bool empty() const { return leaves_.empty(); }
  std::span<const GruvaTecLeaf> leaves() const { return leaves_; }
  // Of a tree that is not empty.
  GruvaTecNode root() const;

  // The one after a leaf of this tree in time order; null after the last.
  const GruvaTecLeaf* getNextLeaf(const GruvaTecLeaf& leaf) const;
  bool endsAfter(uint32_t time) const { return !empty() && leaves_.back().time > time; }

  // Appends leaves that are in time order and no earlier than the last one here. Changes nothing
  // when an allocation fails.
  void insertLeaves(std::span<const GruvaTecLeaf> sorted);

  // The node below `node` whose gap contains `time`, or the leaf at the end that `time` is beyond.
  static GruvaTecNode find_branch_node(GruvaTecNode node, uint32_t time);

 private:
  friend class GruvaTecNode;

  void insertLeaf(const GruvaTecLeaf& leaf);
  // For the newest item.
  void linkIntoSpine(uint32_t item);
  void calcTdSumSqsum(uint32_t item);
  uint32_t gapAfter(uint32_t leaf) const { return leaves_[leaf + 1].time - leaves_[leaf].time; }
  uint64_t sqsumBefore(uint32_t leaf) const { return leaf == 0 ? 0 : items_[leaf - 1].sqsumSoFar; }

  std::vector<GruvaTecLeaf> leaves_;
  std::vector<GruvaTecNodeItem> items_;
  std::vector<uint32_t> spine_;  // the items from the root down to the last leaf
};

// Equal times keep their order.
void sortByTime(std::vector<GruvaTecLeaf>& leaves);
// Of two lists in time order. Among equal times, those of `first` come first.
std::vector<GruvaTecLeaf> mergeByTime(std::span<const GruvaTecLeaf> first,
                                      std::span<const GruvaTecLeaf> second);

}  // namespace tessaro::clustering

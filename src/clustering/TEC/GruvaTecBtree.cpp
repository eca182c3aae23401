/*
 * Holds contents in time order together with a tree that splits them at their widest gaps, and
 * grows both by appending. Each leaf after the first adds one item, which takes its place on
 * spine_, a stack of the items on the path from the root to the last leaf. A node is no more than
 * a range of leaves and the index of its gap, and gets its totals by subtracting running totals at
 * its two ends.
 */
#include "clustering/TEC/GruvaTecBtree.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "tessaro/Qel.h"

namespace tessaro::clustering {
namespace {

constexpr uint32_t kMinGapsForDeviation = 2;

constexpr auto isEarlier = [](const GruvaTecLeaf& a, const GruvaTecLeaf& b) {
  return a.time < b.time;
};

// The root of a variance as a whole number, of which a large one keeps only the leading digits.
uint32_t truncatedRoot(double variance) {
  // The first match wins, so the largest comes first. A unit takes over where the variance divided
  // by the square of the next smaller unit would exceed 32 bits. A variance of 6000000000 gets
  // unit 10: 60000000 has the root 7745, which gives 77450 instead of 77459.
  constexpr struct {
    double above;
    uint32_t unit;
  } kScales[] = {
      {4294967295000000, 10000}, {42949672950000, 1000}, {429496729500, 100}, {4294967295, 10}};
  for (const auto& [above, unit] : kScales) {
    if (variance > above) return isqrt(truncateTo<uint32_t>(variance / (unit * unit))) * unit;
  }
  return isqrt(truncateTo<uint32_t>(variance));
}

}  // namespace

std::span<const GruvaTecLeaf> GruvaTecNode::leaves() const {
  return tree_->leaves().subspan(first_, n());
}

GruvaTecNode GruvaTecNode::left() const { return {*tree_, first_, gap_, tree_->items_[gap_].left}; }

GruvaTecNode GruvaTecNode::right() const {
  return {*tree_, gap_ + 1, last_, tree_->items_[gap_].right};
}

uint32_t GruvaTecNode::diameter() const { return isLeaf() ? 0 : tree_->gapAfter(gap_); }

uint64_t GruvaTecNode::getSqsum() const {
  // The gaps of a run are the items from first_ to last_ - 1. For leaves 2 to 5 this is the total
  // up to item 4 less the total up to item 1.
  return tree_->sqsumBefore(last_) - tree_->sqsumBefore(first_);
}

float GruvaTecNode::calcStdDeviation() const {
  // A run of n leaves has n - 2 gaps besides its widest. At least two are needed, or the division
  // by gaps - 1 below would be by zero.
  if (n() < kMinGapsForDeviation + 2) return 0;
  const uint32_t gaps = n() - 2;
  const uint64_t sum = left().getSum() + right().getSum();
  const auto squares = static_cast<double>(left().getSqsum() + right().getSqsum());
  // The sample variance from the sum and the squares; abs catches a rounding error below zero.
  // Other gaps of 10, 20 and 30 have the sum 60 and the squares 1400, so the variance is (1400 -
  // 1200) / 2 = 100. With a diameter of 100 the result is (100 - 20) / 10 = 8.
  const double variance = std::abs((squares - static_cast<double>(sum * sum) / gaps) / (gaps - 1));
  const uint32_t deviation = truncatedRoot(variance);
  if (deviation == 0) return 0;
  const uint64_t mean = sum / gaps;
  return static_cast<float>(static_cast<double>(diameter() - mean) / deviation);
}

bool GruvaTecNode::check_split_node(const _GruvaTecLayerParam& layer) const {
  if (isLeaf()) return false;
  // The order decides: too many leaves force a split even at a gap below minInterval, and a gap
  // below minInterval is not cut for its deviation. A 0 switches off the leaf, maxInterval and k
  // rules.
  if (layer.maximum_leaf_num != 0 && n() > layer.maximum_leaf_num) return true;
  if (diameter() < layer.minInterval) return false;
  if (layer.maxInterval != 0 && diameter() > layer.maxInterval) return true;
  return layer.k != 0 && layer.k < calcStdDeviation();
}

GruvaTecNode GruvaTecBtree::root() const {
  // There is one item fewer than leaves, so the number of items is the index of the last leaf.
  return {*this, 0, static_cast<uint32_t>(items_.size()), spine_.empty() ? 0 : spine_.front()};
}

const GruvaTecLeaf* GruvaTecBtree::getNextLeaf(const GruvaTecLeaf& leaf) const {
  // Compares addresses, so `leaf` must be the element itself and not a copy.
  return &leaf == &leaves_.back() ? nullptr : &leaf + 1;
}

void GruvaTecBtree::insertLeaves(std::span<const GruvaTecLeaf> sorted) {
  const size_t leafCount = leaves_.size() + sorted.size();
  // With all room made here, the insertions below cannot fail halfway. The spine may need a place
  // for each item, as when the gaps keep narrowing.
  leaves_.reserve(leafCount);
  items_.reserve(leafCount);
  spine_.reserve(leafCount);
  for (const GruvaTecLeaf& leaf : sorted) insertLeaf(leaf);
}

void GruvaTecBtree::insertLeaf(const GruvaTecLeaf& leaf) {
  leaves_.push_back(leaf);
  if (leaves_.size() == 1) return;
  const auto item = static_cast<uint32_t>(items_.size());
  items_.emplace_back();
  linkIntoSpine(item);
  calcTdSumSqsum(item);
}

void GruvaTecBtree::linkIntoSpine(uint32_t item) {
  const uint32_t gap = gapAfter(item);
  // A gap as wide as the root's goes above it, but below any other of its width. Which of two equal
  // gaps is cut first depends on it.
  const bool isRoot = spine_.empty() || gap >= gapAfter(spine_.front());
  // Each popped item is wider than or equal to the one popped before, and the last one stays as
  // the left side. With gaps 5, 3, 4 the 4 pops the 3 and becomes the right side of the 5; another
  // 5 would then pop everything and be the new root.
  while (!spine_.empty() && (isRoot || gapAfter(spine_.back()) < gap)) {
    items_[item].left = spine_.back();
    spine_.pop_back();
  }
  if (!isRoot) items_[spine_.back()].right = item;
  spine_.push_back(item);
}

// The gaps themselves need no running total: the times of the leaves are one.
void GruvaTecBtree::calcTdSumSqsum(uint32_t item) {
  const uint64_t gap = gapAfter(item);
  items_[item].sqsumSoFar = sqsumBefore(item) + gap * gap;
}

GruvaTecNode GruvaTecBtree::find_branch_node(GruvaTecNode node, uint32_t time) {
  while (!node.isLeaf()) {
    // Times at either edge of the gap count as inside it. With leaves at 10, 20 and 50, time 30
    // stops at the root and time 5 ends at the leaf 10.
    if (time < node.left().getRightMost().time) {
      node = node.left();
    } else if (time > node.right().getLeftMost().time) {
      node = node.right();
    } else {
      break;
    }
  }
  return node;
}

void sortByTime(std::vector<GruvaTecLeaf>& leaves) {
  if (std::is_sorted(leaves.begin(), leaves.end(), isEarlier)) return;
  std::stable_sort(leaves.begin(), leaves.end(), isEarlier);
}

std::vector<GruvaTecLeaf> mergeByTime(std::span<const GruvaTecLeaf> first,
                                      std::span<const GruvaTecLeaf> second) {
  std::vector<GruvaTecLeaf> all(first.size() + second.size());
  std::merge(first.begin(), first.end(), second.begin(), second.end(), all.begin(), isEarlier);
  return all;
}

}  // namespace tessaro::clustering

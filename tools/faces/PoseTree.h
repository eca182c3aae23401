// The shape of the built-in dictionary, and its cascades while they grow.
#pragma once

#include <array>
#include <vector>

#include "faces/DictionaryWriter.h"

namespace tessaro::faces {

constexpr int32_t kDefaultBias = 45056;

// The root takes every face. Below it the tree forks by yaw, then by roll, and each of these nine
// poses ends in a long cascade of its own.
enum class Level { Root, Yaw, Roll, Leaf };

struct NodeShape {
  Level level;
  int32_t label;
  int32_t parent;
  size_t learners;
  int32_t mirrorOf = kvintcore_VA::kNoNode;  // is not trained but copied from that node

  bool isTrained() const { return mirrorOf == kvintcore_VA::kNoNode; }
};

inline constexpr auto kShape = std::to_array<NodeShape>({
    {Level::Root, 1, kvintcore_VA::kNoNode, 64},
    {Level::Yaw, 1, 0, 64},
    {Level::Yaw, 2, 0, 64},
    {Level::Yaw, 3, 0, 64, 2},
    {Level::Roll, 1, 1, 64},
    {Level::Roll, 16, 1, 64},
    {Level::Roll, 31, 1, 64, 5},
    {Level::Roll, 2, 2, 64},
    {Level::Roll, 17, 2, 64},
    {Level::Roll, 32, 2, 64},
    {Level::Roll, 3, 3, 64, 7},
    {Level::Roll, 18, 3, 64, 9},
    {Level::Roll, 33, 3, 64, 8},
    {Level::Leaf, 1, 4, 1828},
    {Level::Leaf, 16, 5, 1777},
    {Level::Leaf, 31, 6, 1777, 14},
    {Level::Leaf, 2, 7, 1547},
    {Level::Leaf, 17, 8, 1463},
    {Level::Leaf, 32, 9, 1547},
    {Level::Leaf, 3, 10, 1547, 16},
    {Level::Leaf, 18, 11, 1547, 18},
    {Level::Leaf, 33, 12, 1463, 17},
});

struct Cascade {
  std::vector<kvintcore_VA::LearnerRecord> records;
  int32_t endThreshold = 0;
};

// By node id; those of mirrored nodes stay empty.
using Cascades = std::array<Cascade, kShape.size()>;

std::vector<int32_t> trainedNodes(Level level);
int32_t nodeWithLabel(Level level, int32_t label);
// The node itself, or the one whose mirror image it is.
int32_t trainedNodeOf(int32_t node);

// The dictionary whose leaves are the nodes of level `deepest`.
DictionaryDraft draftOf(const Cascades& cascades, Level deepest = Level::Leaf);

}  // namespace tessaro::faces

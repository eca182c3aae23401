// The face detector's model: a tree of nodes, each with a cascade. docs/face-dictionary.md
// describes it and its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imagecore/face/WeakLearners.h"
#include "tessaro/FaceDetection.h"

namespace kvintcore_VA {

inline constexpr int32_t kMaxNodes = 91;
inline constexpr int32_t kRootNode = 0;
inline constexpr int32_t kNoNode = -1;

struct PixDifTreeNode {
  struct Child {
    int32_t id = kNoNode;
    int32_t margin = 0;  // the least lead over each sibling with which the child is followed
  };

  int32_t id = kRootNode;
  int32_t label = 0;
  int32_t parentId = kNoNode;
  std::vector<Child> children;
  bool startFresh = false;  // the cascade starts from 0 rather than from the parent's score
};

enum class PixDifTreeType : int32_t {
  Plain = 8,
  MirrorOff = 11,  // has records that a later tree may share
  MirrorOn = 12,   // runs the records of an earlier tree on mirrored pixels
};

struct PixDifTree {
  PixDifTreeType type = PixDifTreeType::Plain;
  int32_t windowHeight = 0;
  int32_t windowWidth = 0;
  int32_t learnerCount = 0;
  std::unique_ptr<WL> learners;
  int32_t endThreshold = 0;  // added to the score of a window that passes every learner
};

// Nodes and trees are both indexed by node id.
struct PixDifTreeData {
  std::vector<PixDifTreeNode> nodes;
  std::vector<PixDifTree> trees;
  int32_t scoreScale = 0;  // score units per 1.0
  int32_t defaultBias = 0;
  bool multiScale = false;  // windows have the form of MultiScaleWindow.h
};

// The built-in dictionary: frontal faces and faces turned either way, each upright or rolled by 20
// degrees either way. Made when the library is loaded and read-only from then on.
extern const PixDifTreeData KD07_R2T_Z5;

// The largest dictionary file that is read; a larger one is refused as one that cannot be read
// (docs/face-dictionary.md). The built-in dictionary's file takes 142 KiB; this holds a hundred
// times its learners.
inline constexpr size_t kMaxDictionaryFileSize = size_t{16} << 20;

// False, with a line on standard error and `data` unchanged, when the file cannot be read, holds
// more than kMaxDictionaryFileSize bytes or is no sound dictionary.
bool PixDifTreeData_LoadFromFile(PixDifTreeData* data, const char* path);

// Releases the nodes and trees.
void PixDifTreeData_Delete(PixDifTreeData* data);

// Where a pixel of a window, or a block of a multi-scale window, lies in the mirror image.
uint16_t MirrorIndex(uint16_t index, int32_t width);
uint16_t MirrorIndexMS(uint16_t index, int32_t width);
PixelPair mirrorPair(PixelPair pair, int32_t width, bool multiScale);

}  // namespace kvintcore_VA

#pragma once

#include <vector>

#include "base/ByteWriter.h"
#include "imagecore/face/PixDifTreeData.h"

namespace tessaro::faces {

// A dictionary as its file has it. Nothing here is checked.
struct DictionaryDraft {
  struct Node {
    int32_t label = 1;
    int32_t parent = kvintcore_VA::kNoNode;
    int32_t margin = 0;
    bool startFresh = false;
    kvintcore_VA::PixDifTreeType type = kvintcore_VA::PixDifTreeType::Plain;
    int32_t mirrorOf = kvintcore_VA::kNoNode;               // whose records a MirrorOn tree runs
    std::vector<kvintcore_VA::LearnerRecord> records = {};  // of a MirrorOn tree only their number
    int32_t endThreshold = 0;
  };

  int32_t scoreScale = 0;
  int32_t defaultBias = 0;
  bool multiScale = false;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  std::vector<Node> nodes = {};
};

Bytes dictionaryFileOf(const DictionaryDraft& draft);

// What the library's reader makes of that file. Throws std::runtime_error when it is refused.
kvintcore_VA::PixDifTreeData dictionaryOf(const DictionaryDraft& draft);

}  // namespace tessaro::faces

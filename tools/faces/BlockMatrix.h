#pragma once

#include <span>
#include <vector>

#include "faces/Window.h"

namespace tessaro::faces {

// A square of a multi-scale window.
struct Block {
  int32_t x = 0;
  int32_t y = 0;
  int32_t level = 0;

  static Block at(uint16_t index) {
    const int32_t pixel = index / kvintcore_VA::kBlockLevels;
    return {pixel % kWindowSide, pixel / kWindowSide, index % kvintcore_VA::kBlockLevels};
  }
  uint16_t index() const {
    return static_cast<uint16_t>((y * kWindowSide + x) * kvintcore_VA::kBlockLevels + level);
  }
  int32_t lastPosition() const { return kWindowSide - kvintcore_VA::blockSide(level); }
  bool inWindow() const { return std::max(x, y) <= lastPosition(); }
};

// Multi-scale windows turned sideways: a row holds one block of every sample, so that trying a
// learner on all samples reads two runs of bytes.
class BlockMatrix {
 public:
  BlockMatrix() = default;
  explicit BlockMatrix(std::span<const Sample> samples);

  BlockMatrix subset(std::span<const uint32_t> samples) const;
  std::span<const uint8_t> row(uint16_t block) const { return rows_[block]; }

 private:
  std::vector<std::vector<uint8_t>> rows_;  // empty for blocks that leave the window
};

}  // namespace tessaro::faces

/*
 * Turns multi-scale windows sideways, so that the values of one block for all samples lie side by
 * side. The constructor first sizes the rows of blocks that fit the window, then fills them one
 * batch of samples at a time. Rows of other blocks stay empty, which is also how subset knows to
 * pass them over.
 */
#include "faces/BlockMatrix.h"

namespace tessaro::faces {
namespace {

constexpr size_t kBlocks = std::tuple_size_v<MultiScaleWindow>;
// So many windows fill one cache line of each row.
constexpr size_t kWindowsAtOnce = 64;

}  // namespace

BlockMatrix::BlockMatrix(std::span<const Sample> samples) : rows_(kBlocks) {
  for (size_t block = 0; block < kBlocks; ++block) {
    if (Block::at(block).inWindow()) rows_[block].resize(samples.size());
  }
  std::vector<MultiScaleWindow> windows(kWindowsAtOnce);
  for (size_t first = 0; first < samples.size(); first += kWindowsAtOnce) {
    const size_t count = std::min(kWindowsAtOnce, samples.size() - first);
    for (size_t i = 0; i < count; ++i) windows[i] = multiScaleOf(samples[first + i].window);
    for (size_t block = 0; block < kBlocks; ++block) {
      if (rows_[block].empty()) continue;
      const std::span out = std::span(rows_[block]).subspan(first, count);
      // The last batch may be short, and windows past its count still hold the batch before, so
      // the copy stops at the size of the output.
      std::transform(windows.begin(), windows.begin() + std::ssize(out), out.begin(),
                     [block](const MultiScaleWindow& window) { return window[block]; });
    }
  }
}

BlockMatrix BlockMatrix::subset(std::span<const uint32_t> samples) const {
  BlockMatrix part;
  part.rows_.resize(kBlocks);
  for (size_t block = 0; block < kBlocks; ++block) {
    if (rows_[block].empty()) continue;
    part.rows_[block].resize(samples.size());
    std::ranges::transform(samples, part.rows_[block].begin(),
                           [all = row(block)](uint32_t sample) { return all[sample]; });
  }
  return part;
}

}  // namespace tessaro::faces

// Choosing a palette from the colour octree.
#include <algorithm>
#include <vector>

#include "base/Allocation.h"
#include "qel/Color.h"
#include "qel/Error.h"
#include "qel/Octree.h"

using namespace tessaro;
using namespace tessaro::qel;

namespace {

// A node's place in its layer, kept beside its count so that sorting does not lose it.
struct node_index_s {
  uint32_t index;
  uint32_t count;
};

struct Entry {
  Color rgb;
  uint32_t count;
};

// The node must have pixels, or this divides by zero. The means are truncated.
Entry meanOf(const octnode_s& node) {
  const auto mean = [&](uint64_t sum) { return static_cast<int>(sum / node.count); };
  return {{mean(node.redSum), mean(node.greenSum), mean(node.blueSum)}, node.count};
}

// The deepest layer, short of the leaves, whose colours all fit.
int deepestFittingLayer(const _octree& tree, uint32_t maxColors) {
  // Stops at layer 3 at the latest, because chooseSplits and collectColors may replace a node by
  // its children one layer down. With 32 colours and 1, 6, 20 and 45 used nodes, the result is
  // layer 2. Layer 0 is taken without a check.
  int depth = 0;
  while (depth < kOctreeLayers - 2 && tree.layers[depth + 1].usedNodes <= maxColors) ++depth;
  return depth;
}

// Which nodes give way to their children: the most populous, until one does not fit.
std::vector<bool> chooseSplits(const octlayer_s& layer, uint32_t maxColors) {
  std::vector<node_index_s> used;
  for (uint32_t i = 0; i < layer.nodeCount; ++i) {
    if (layer.nodes[i].count > 0) used.push_back({i, layer.nodes[i].count});
  }
  // The index settles equal counts, as std::sort is not stable and the palette would otherwise
  // depend on the library.
  std::sort(used.begin(), used.end(), [](node_index_s a, node_index_s b) {
    return a.count != b.count ? a.count > b.count : a.index < b.index;
  });

  std::vector<bool> isSplit(layer.nodeCount);
  size_t total = used.size();
  for (const node_index_s node : used) {
    // A split trades one colour for its used children. With 20 used nodes and a limit of 32,
    // splits into 8 and 6 children give 27 and 32, and a further one into 2 would give 33 and ends
    // the loop.
    total += layer.nodes[node.index].usedChildren - 1;
    if (total > maxColors) break;
    isSplit[node.index] = true;
  }
  return isSplit;
}

std::vector<Entry> collectColors(const _octree& tree, uint32_t maxColors) {
  const int depth = deepestFittingLayer(tree, maxColors);
  const octlayer_s& layer = tree.layers[depth];
  const std::vector<bool> isSplit = chooseSplits(layer, maxColors);

  std::vector<Entry> entries;
  const auto collect = [&](const octnode_s& node) {
    // The size check matters when maxColors is 0: layer 0 is chosen even then, and the result must
    // stay empty.
    if (node.count > 0 && entries.size() < maxColors) entries.push_back(meanOf(node));
  };
  for (uint32_t i = 0; i < layer.nodeCount; ++i) {
    if (isSplit[i]) {
      // The children of node i are the eight nodes from 8 * i on, the same layout that sumUp uses.
      std::for_each_n(tree.layers[depth + 1].nodes + i * kOctreeChildren, kOctreeChildren, collect);
    } else {
      collect(layer.nodes[i]);
    }
  }
  return entries;
}

// The first of the nearest among the entries of more than `minPixels`, or null.
Entry* nearestCommon(std::vector<Entry>& entries, const Color& rgb, uint32_t minPixels) {
  Entry* nearest = nullptr;
  for (Entry& entry : entries) {
    // A rare colour has fewer than minPixels, so it cannot be chosen as its own target. An entry
    // of exactly minPixels is neither merged nor merged into.
    if (entry.count <= minPixels) continue;
    if (!nearest || squaredDistance(entry.rgb, rgb) < squaredDistance(nearest->rgb, rgb)) {
      nearest = &entry;
    }
  }
  return nearest;
}

// Works in place, so a target's mean and count have already moved when the next rare colour looks
// for its nearest. If no entry is common, the rare ones stay as they are. Nothing is erased inside
// the loop, which keeps the target pointers valid.
void mergeRareColors(std::vector<Entry>& entries, uint32_t minPixels) {
  for (Entry& rare : entries) {
    Entry* target = rare.count < minPixels ? nearestCommon(entries, rare.rgb, minPixels) : nullptr;
    if (!target) continue;
    const uint32_t count = target->count + rare.count;
    for (size_t c = 0; c < rare.rgb.size(); ++c) {
      // The mean is weighted by pixels: 90 pixels at 100 and 10 at 50 give 9500 / 100 = 95. The
      // products need 64 bits because a count times a component can exceed 32.
      target->rgb[c] = static_cast<int>(
          (int64_t{target->count} * target->rgb[c] + int64_t{rare.count} * rare.rgb[c]) / count);
    }
    target->count = count;
    // Zero marks the entry for erasing below.
    rare.count = 0;
  }
  std::erase_if(entries, [](const Entry& entry) { return entry.count == 0; });
}

// The conversion to Lab comes last, after the averaging and merging in RGB.
colhist_s inLab(const Entry& entry) {
  Color lab{};
  srgb2lab(entry.rgb[0], entry.rgb[1], entry.rgb[2], &lab[0], &lab[1], &lab[2]);
  return {packColor(lab), entry.count};
}

// Keeps a record's n within the bounds of its hist array, whatever value it holds.
uint32_t entriesInUse(const cemd_s& record) {
  return std::clamp<int32_t>(record.n, 0, kQelPaletteSize);
}

}  // namespace

// The palette must have room for maxColors entries. When allocation fails, the result is 0 and the
// palette is left untouched.
uint32_t octree_get_lab_palette(const _octree* tree, colhist_s* palette, uint32_t maxColors,
                                uint32_t minPixels) {
  std::vector<Entry> entries;
  if (!tryAllocating([&] { entries = collectColors(*tree, maxColors); })) {
    QEL_FAIL("node_index_s malloc failed.\n");
    QEL_FAIL("node_index_create() failed.\n");
    return 0;
  }
  mergeRareColors(entries, minPixels);
  colhist_s* unused = std::transform(entries.begin(), entries.end(), palette, inLab);
  // Zeroes the places behind the last colour, so that no entries of an earlier picture remain
  // there.
  std::fill(unused, palette + maxColors, colhist_s{});
  return static_cast<uint32_t>(entries.size());
}

int cemd_init(cemd_s* record) {
  // A full n, since cemd_histogram_c takes it as the most colours it may find.
  record->n = kQelPaletteSize;
  std::fill_n(record->hist, kQelPaletteSize, colhist_s{});
  return kOk;
}

int cemd_clear(cemd_s* record) {
  for (uint32_t i = 0; i < entriesInUse(*record); ++i) record->hist[i].count = 0;
  return kOk;
}

int cemd_histogram_c(cemd_s* record, const image_s* image) {
  cemd_clear(record);
  record->width = image->width;
  record->height = image->height;
  const OctreePtr tree(octree_create());
  if (!tree) return QEL_FAIL("octree_create() failed.\n");
  octree_build(tree.get(), image);
  // The old n goes in as the limit and the number found comes out, so a record used again is held
  // to its last number unless cemd_init resets it.
  record->n = static_cast<int32_t>(octree_get_lab_palette(
      tree.get(), record->hist, entriesInUse(*record), minPixelsPerColor(*image)));
  // An image without pixels yields no colours and therefore fails.
  return record->n > 0 ? kOk : kFailed;
}

// Counting the pixels of an image into the colour octree.
#include "qel/Octree.h"

#include "base/Allocation.h"
#include "qel/Color.h"
#include "qel/Error.h"

using namespace tessaro;
using namespace tessaro::qel;

namespace {

// Dropping the lower four bits leaves 16 levels per component, so 16 * 16 * 16 = 4096 leaves.
constexpr int kIgnoredBits = 4;

// The upper four bits of each component, three places apart, so that those of red, green and blue
// interleave.
constexpr auto kSpreadBits = [] {
  std::array<uint16_t, UINT8_MAX + 1> table{};
  for (int value = 0; value <= UINT8_MAX; ++value) {
    for (int bit = 0; bit < kOctreeLayers - 1; ++bit) {
      // For 0xA0 the upper bits are 1010, so bits 1 and 3 land at places 3 and 9 and the entry is
      // 8 + 512 = 520.
      table[value] |= (value >> (kIgnoredBits + bit) & 1) << (3 * bit);
    }
  }
  return table;
}();

uint32_t leafIndex(uint8_t red, uint8_t green, uint8_t blue) {
  // Each group of three index bits holds one bit of red, green and blue, the most significant
  // group first. Dividing an index by eight therefore gives the node's parent, which sumUp relies
  // on. White gives 7 * 585 = 4095, the last leaf.
  return 4 * kSpreadBits[red] + 2 * kSpreadBits[green] + kSpreadBits[blue];
}

// Leaves usedChildren alone, since that belongs to the node and not to its pixels.
void add(octnode_s& node, const octnode_s& pixels) {
  node.redSum += pixels.redSum;
  node.greenSum += pixels.greenSum;
  node.blueSum += pixels.blueSum;
  node.count += pixels.count;
}

// The children's sums must be complete before the call. The parents' own usedNodes is counted only
// when they are the children of the next call.
void sumUp(octlayer_s& children, octlayer_s& parents) {
  for (uint32_t i = 0; i < children.nodeCount; ++i) {
    if (children.nodes[i].count == 0) continue;
    octnode_s& parent = parents.nodes[i / kOctreeChildren];
    add(parent, children.nodes[i]);
    ++parent.usedChildren;
    ++children.usedNodes;
  }
}

std::nullptr_t outOfMemory(const char* message) {
  QEL_FAIL(message);
  return nullptr;
}

}  // namespace

_octree* octree_create() {
  // From here on an early return frees the partly built tree through octree_kill.
  OctreePtr tree(make<_octree>().release());
  if (!tree) return outOfMemory("octree_s malloc failed.\n");
  tree->layers = makeArray<octlayer_s>(kOctreeLayers).release();
  if (!tree->layers) return outOfMemory("octlayer_s malloc failed.\n");
  // Set only once the array exists, because octree_kill walks this many layers.
  tree->layerCount = kOctreeLayers;

  uint32_t nodeCount = 1;
  // The layers get 1, 8, 64, 512 and 4096 nodes.
  for (int depth = 0; depth < kOctreeLayers; ++depth, nodeCount *= kOctreeChildren) {
    tree->layers[depth] = {nodeCount, 0, makeArray<octnode_s>(nodeCount).release()};
    if (!tree->layers[depth].nodes) {
      QEL_FAIL("octnode_s malloc failed.\n");
      return outOfMemory("octlayer_init() failed.\n");
    }
  }
  return tree.release();
}

int octree_kill(_octree** tree) {
  // Killing twice through the same pointer is harmless, as the first call sets it to null.
  if (!tree || !*tree) return kOk;
  for (int depth = 0; depth < (*tree)->layerCount; ++depth) delete[](*tree)->layers[depth].nodes;
  delete[](*tree)->layers;
  delete *tree;
  *tree = nullptr;
  return kOk;
}

uint32_t octree_get_five_layer_index(uint32_t red, uint32_t green, uint32_t blue) {
  // The arguments narrow to bytes here, so 256 counts as 0.
  return leafIndex(red, green, blue);
}

// Adds to what the nodes already hold, so a tree serves for one image.
int octree_build(_octree* tree, const image_s* image) {
  octnode_s* leaves = tree->layers[kOctreeLayers - 1].nodes;
  const uint8_t* pixel = image->pixels;
  for (size_t left = cellCount(*image); left > 0; --left, pixel += kBytesPerPixel) {
    add(leaves[leafIndex(pixel[0], pixel[1], pixel[2])], {pixel[0], pixel[1], pixel[2], 1, 0});
  }
  // Runs from the leaves up, since each layer is summed from the finished one below.
  for (int depth = kOctreeLayers - 1; depth > 0; --depth) {
    sumUp(tree->layers[depth], tree->layers[depth - 1]);
  }
  // The root is nobody's child, so no call of sumUp counts it.
  tree->layers[0].usedNodes = 1;
  return kOk;
}

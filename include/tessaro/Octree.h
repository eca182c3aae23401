// Reduces the colours of an image to a small palette of 8-bit Lab colours with pixel counts.
//
// Nothing is shared between trees, so any thread may work on one of its own. Pointers must be valid
// unless said otherwise.
#pragma once

#include "tessaro/Qel.h"

TESSARO_BEGIN_C

// The pixels whose colours lie in one cube of RGB values. The sums are 64-bit, which makes the
// record 32 bytes rather than 20, so that a large picture cannot wrap them: 32-bit sums would wrap
// on a white picture of more than 16.8 million pixels and make its main colour nearly black.
typedef struct octnode_s {
  uint64_t redSum;
  uint64_t greenSum;
  uint64_t blueSum;
  uint32_t count;
  uint32_t usedChildren;  // those that hold pixels
} octnode_s;

// Node i of a layer has the children 8i .. 8i + 7 in the next.
typedef struct octlayer_s {
  uint32_t nodeCount;
  uint32_t usedNodes;
  octnode_s* nodes;
} octlayer_s;

// Five layers over the upper four bits of red, green and blue.
typedef struct _octree {
  int32_t layerCount;
  octlayer_s* layers;
} _octree;

// An empty tree, to be released with octree_kill, or null when memory runs out.
TESSARO_API _octree* octree_create(void);

// Frees the tree, which may be null, and sets *tree to null. Returns 0.
TESSARO_API int octree_kill(_octree** tree);

// The node of the last layer that a colour falls into.
TESSARO_API uint32_t octree_get_five_layer_index(uint32_t red, uint32_t green, uint32_t blue);

// Counts the pixels of an image into an empty tree. Returns 0.
TESSARO_API int octree_build(_octree* tree, const image_s* image);

// Writes `maxColors` entries, of which the unused are zero, and returns the number in use. A colour
// of fewer than `minPixels` pixels joins the nearest colour of more, if there is one. When memory
// runs out, nothing is written and the result is 0.
TESSARO_API uint32_t octree_get_lab_palette(const _octree* tree, colhist_s* palette,
                                            uint32_t maxColors, uint32_t minPixels);

// Gives the record kQelPaletteSize zeroed entries. Returns 0.
TESSARO_API int cemd_init(cemd_s* record);

// Zeroes the counts of the entries in use. Returns 0.
TESSARO_API int cemd_clear(cemd_s* record);

// Fills the record with the image's size and at most record->n of its colours. Returns 0, or -1
// when no colour was found or memory ran out.
TESSARO_API int cemd_histogram_c(cemd_s* record, const image_s* image);

TESSARO_END_C

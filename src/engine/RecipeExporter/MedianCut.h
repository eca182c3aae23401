// A median-cut quantiser: sorts RGB pixels into a few boxes of similar colours.
#pragma once

#include <memory>
#include <span>

#include "qel/Color.h"
#include "tessaro/Qel.h"

namespace tessaro {

struct medcut_tree_s;

void medcut_kill(medcut_tree_s* tree);

struct MedianCutKiller {
  void operator()(medcut_tree_s* tree) const { medcut_kill(tree); }
};
using MedianCut = std::unique_ptr<medcut_tree_s, MedianCutKiller>;

// One box around all pixels, with room for `n` boxes. Null without pixels or room, and when memory
// runs out.
MedianCut medcut_init(const image_s* image, int n);
// The same for pixels that are given as packed RGB colours with their counts.
MedianCut medcut_init(std::span<const colhist_s> colors, int n);

// Splits the box with the most distinct colours until there are `n` boxes or it holds just one.
// Returns 0, or -1 without a tree or when it has no room for another box.
int medcut_devide(medcut_tree_s* tree, int n);

// The mean Lab colour and pixel count of each box, as `n` entries of which those beyond the boxes
// are zero. Returns 0, or -1 for a null argument or no entries.
int medcut_get_lab_palette(const medcut_tree_s* tree, colhist_s* palette, int n);

// The mean RGB colour of the box with the most pixels.
qel::Color medcut_get_dominant_color(const medcut_tree_s& tree);

}  // namespace tessaro

/*
 * Reduces an image or a list of counted colours to a few mean colours. medcut_init collects the
 * pixels in a coarse histogram and keeps its occupied cells in one array, which medcut_devide
 * partitions in place, each box being a span over part of it. The palette and the dominant colour
 * average the boxes as they stand, so dividing comes before reading. As the boxes point into the
 * tree's cells, that vector must not change size once the first box exists.
 */
#include "engine/RecipeExporter/MedianCut.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/Allocation.h"

namespace tessaro {
namespace {

using qel::Color;

constexpr int kFailed = -1;
constexpr size_t kChannels = 3;
constexpr int kCellBits = 4;  // of each channel, from the top
constexpr size_t kCellCount = 1 << (kChannels * kCellBits);

// A number of pixels, as far as their mean colour needs them.
struct PixelSum {
  void add(const Color& color, uint64_t pixels) {
    for (size_t channel = 0; channel < kChannels; ++channel) {
      sums[channel] += color[channel] * pixels;
    }
    count += pixels;
  }

  // Of at least one pixel.
  Color mean() const {
    Color color;
    for (size_t channel = 0; channel < kChannels; ++channel) {
      // Rounding down keeps the mean of a histogram cell inside that cell, so different cells keep
      // different means.
      color[channel] = static_cast<int>(sums[channel] / count);
    }
    return color;
  }

  std::array<uint64_t, kChannels> sums{};
  uint64_t count = 0;
};

class Histogram {
 public:
  void add(const Color& color, uint32_t pixels) {
    size_t cell = 0;
    // Joins the top four bits of each channel: {200, 100, 50} gives 12, 6 and 3, hence cell 12 *
    // 256 + 6 * 16 + 3 = 3171. Components outside 0 to 255 would break the index.
    for (const int component : color) cell = cell << kCellBits | component >> (8 - kCellBits);
    cells_[cell].add(color, pixels);
  }

  const std::vector<PixelSum>& cells() const { return cells_; }

 private:
  // A number does not convert to PixelSum, so the braces give the element count, not a single
  // element.
  std::vector<PixelSum> cells_{kCellCount};
};

// An occupied cell of the histogram.
struct Cell {
  Color mean;
  uint64_t count;
};

using Box = std::span<Cell>;

PixelSum pixelsOf(Box box) {
  PixelSum pixels;
  // Uses the rounded cell means, so the result can lie slightly below the mean of the original
  // pixels.
  for (const Cell& cell : box) pixels.add(cell.mean, cell.count);
  return pixels;
}

// The later channel wins a tie.
size_t widestChannel(Box box) {
  size_t widest = 0;
  int widestRange = 0;
  for (size_t channel = 0; channel < kChannels; ++channel) {
    // The box must not be empty, since both iterators are dereferenced.
    const auto [low, high] = std::minmax_element(
        box.begin(), box.end(),
        [channel](const Cell& a, const Cell& b) { return a.mean[channel] < b.mean[channel]; });
    const int range = high->mean[channel] - low->mean[channel];
    if (range >= widestRange) {
      widest = channel;
      widestRange = range;
    }
  }
  return widest;
}

// Leaves the lower part in `box` and returns the upper one. Two cells never have the same mean, so
// neither part of a box of several is empty.
Box split(Box& box) {
  const size_t axis = widestChannel(box);
  // The cut is at the mean weighted by pixels. Cells at 10 with three pixels and at 50 with one
  // give 80 / 4 = 20, so they part. The lowest cell is never above this mean and the highest never
  // at or below it, as their values differ.
  const int threshold = pixelsOf(box).mean()[axis];
  const auto middle = std::partition(
      box.begin(), box.end(), [&](const Cell& cell) { return cell.mean[axis] <= threshold; });
  // Taken before `box` shrinks, because it needs the old end.
  const Box upper(middle, box.end());
  box = Box(box.begin(), middle);
  return upper;
}

}  // namespace

struct medcut_tree_s {
  std::vector<Cell> cells;
  std::vector<Box> boxes;  // they share out `cells`
  size_t capacity;
};

namespace {

template <typename Fill>
MedianCut treeOf(int capacity, Fill fill) {
  if (capacity < 1) return nullptr;
  return guarded(nullptr, [&]() -> MedianCut {
    Histogram histogram;
    fill(histogram);
    MedianCut tree(new medcut_tree_s{{}, {}, static_cast<size_t>(capacity)});
    for (const PixelSum& cell : histogram.cells()) {
      if (cell.count > 0) tree->cells.push_back({cell.mean(), cell.count});
    }
    if (tree->cells.empty()) return nullptr;
    // So that dividing needs no memory.
    tree->boxes.reserve(std::min(tree->capacity, tree->cells.size()));
    tree->boxes.emplace_back(tree->cells);
    return tree;
  });
}

}  // namespace

void medcut_kill(medcut_tree_s* tree) { delete tree; }

MedianCut medcut_init(const image_s* image, int n) {
  if (!image || !image->pixels || image->width < 1 || image->height < 1) return nullptr;
  return treeOf(n, [image](Histogram& histogram) {
    // Widening before the multiplication avoids int overflow. Rows are read as following each
    // other without padding.
    const size_t size = static_cast<size_t>(image->width) * image->height * qel::kBytesPerPixel;
    for (size_t offset = 0; offset < size; offset += qel::kBytesPerPixel) {
      const uint8_t* pixel = image->pixels + offset;
      histogram.add({pixel[0], pixel[1], pixel[2]}, 1);
    }
  });
}

MedianCut medcut_init(std::span<const colhist_s> colors, int n) {
  return treeOf(n, [colors](Histogram& histogram) {
    for (const colhist_s& entry : colors) histogram.add(qel::unpackColor(entry.color), entry.count);
  });
}

int medcut_devide(medcut_tree_s* tree, int n) {
  if (!tree) return kFailed;
  std::vector<Box>& boxes = tree->boxes;
  while (static_cast<int>(boxes.size()) < n) {
    Box& largest = *std::max_element(boxes.begin(), boxes.end(),
                                     [](Box a, Box b) { return a.size() < b.size(); });
    // If the largest box has one cell, so do all the others. Checked before the capacity, so
    // running out of colours counts as success: three cells with room for three and n = 5 give
    // three boxes and 0. With room for two, the result is -1 and the two boxes remain.
    if (largest.size() == 1) break;
    if (boxes.size() == tree->capacity) return kFailed;
    boxes.push_back(split(largest));
  }
  return 0;
}

int medcut_get_lab_palette(const medcut_tree_s* tree, colhist_s* palette, int n) {
  if (!tree || !palette || n < 1) return kFailed;
  std::fill_n(palette, n, colhist_s{});
  for (size_t i = 0; i < std::min<size_t>(n, tree->boxes.size()); ++i) {
    const PixelSum pixels = pixelsOf(tree->boxes[i]);
    const Color rgb = pixels.mean();
    Color lab;
    // The average is taken in RGB and converted afterwards, so it is not the average of the
    // pixels' Lab values.
    srgb2lab(rgb[0], rgb[1], rgb[2], &lab[0], &lab[1], &lab[2]);
    palette[i] = {qel::packColor(lab),
                  static_cast<uint32_t>(std::min<uint64_t>(pixels.count, UINT32_MAX))};
  }
  return 0;
}

qel::Color medcut_get_dominant_color(const medcut_tree_s& tree) {
  PixelSum dominant;
  for (const Box box : tree.boxes) {
    // On a tie the earlier box stays. The first box has pixels and beats the initial count of 0,
    // so mean() does not divide by zero.
    if (const PixelSum pixels = pixelsOf(box); pixels.count > dominant.count) dominant = pixels;
  }
  return dominant.mean();
}

}  // namespace tessaro

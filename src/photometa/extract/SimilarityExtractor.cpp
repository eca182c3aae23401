// The palette, texture and edges that two photos are compared by.
#include <cstring>

#include "base/Allocation.h"
#include "photometa/extract/Inputs.h"
#include "qel/Color.h"
#include "qel/EdgeFeature.h"
#include "qel/Octree.h"
#include "qel/TextureFeature.h"

using namespace tessaro;

namespace {

_ZymLab labOf(const colhist_s& entry) {
  const auto [l, a, b] = qel::unpackColor(entry.color);
  return {0, static_cast<uint8_t>(l), static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
}

// Both histograms come from a single pass over the image; hist1 becomes verHist and hist2 becomes
// horHist.
void extractTexture(const image_s& image, _ZymMetaSimilarity& record) {
  texture_s texture{};
  qel::texture_init(&texture);
  qel::texture_histogram_t2(&texture, &image);
  std::copy_n(texture.hist1, kZymTextureBins, record.verHist);
  std::copy_n(texture.hist2, kZymTextureBins, record.horHist);
}

void extractEdges(const image_s& image, _ZymMetaSimilarity& record) {
  edge_s edges;
  qel::edge_feature(&edges, &image);
  // Identical array types guarantee that the byte copy below fills the target exactly, level by
  // level.
  static_assert(std::is_same_v<decltype(edges.energies), decltype(record.edge.energy)>);
  std::memcpy(record.edge.energy, edges.energies, sizeof edges.energies);
}

// Builds the tree once and queries it twice with the same pixel minimum. False means that the
// record must not be used, though it may be partly filled.
bool extractColors(const image_s& image, _ZymMetaSimilarity& record) {
  const qel::OctreePtr tree(octree_create());
  if (!tree) return false;
  octree_build(tree.get(), &image);
  const uint32_t minPixels = qel::minPixelsPerColor(image);

  std::array<colhist_s, kZymPaletteSize> palette{};
  record.ncol32 = octree_get_lab_palette(tree.get(), palette.data(), palette.size(), minPixels);
  // Copies every slot, also those past ncol32, so readers must stop at that count.
  for (size_t i = 0; i < palette.size(); ++i) {
    record.colHist32[i] = {labOf(palette[i]), palette[i].count};
  }

  colhist_s mainColor{};
  // The main colour comes from a separate query limited to one colour, not from an entry of the
  // palette above.
  const uint32_t mainColors = octree_get_lab_palette(tree.get(), &mainColor, 1, minPixels);
  record.mainColor = labOf(mainColor);
  // An image for which either query yields no colour counts as failed.
  return record.ncol32 > 0 && mainColors > 0;
}

_ZymMetaSimilarity* extractSimilarity(const _nib_Image& photo) {
  const ImagePtr rgbx(BrixCreate(photo.width, photo.height, kNibRgba));
  if (BrixConvertColorSpace(&photo, rgbx.get()) != kNibOk) return nullptr;
  // Borrows the buffer of rgbx, which must therefore outlive the three extraction steps. All of
  // them work on this converted copy.
  const image_s image{photo.width, photo.height, rgbx->buffer};

  auto record = std::make_unique<_ZymMetaSimilarity>();
  record->width = image.width;
  record->height = image.height;
  extractTexture(image, *record);
  extractEdges(image, *record);
  // Ownership leaves the pointer only on success; otherwise the record is freed here.
  return extractColors(image, *record) ? record.release() : nullptr;
}

}  // namespace

// Returns a new record that the caller must delete, or null when the arguments describe no image
// or extraction fails.
_ZymMetaSimilarity* ZymSimlExtract(const uint8_t* pixels, uint32_t width, uint32_t height,
                                   uint32_t stride, uint32_t format) {
  const std::optional<_nib_Image> photo = imageOf(pixels, width, height, stride, format);
  return photo ? guarded(nullptr, [&] { return extractSimilarity(*photo); }) : nullptr;
}

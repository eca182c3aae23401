/*
 * Holds one colour and the time it applies from, and writes them as an XML element. The colour is
 * either given or worked out from photos by pooling their palettes and splitting them by median
 * cut; if that fails it stays unset, and Serialize refuses the record.
 */
#include "engine/RecipeExporter/DaxRecipeAmbientColor.h"

#include <algorithm>

#include "engine/RecipeExporter/MedianCut.h"
#include "engine/RecipeExporter/XmlText.h"
#include "engine/common/Status.h"
#include "photometa/Palette.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

constexpr int kBoxCount = 4;

// Null photos and photos without metadata are skipped. Each entry keeps its count, so a colour
// that fills much of a photo weighs more in the pool.
std::vector<colhist_s> pooledRgbPalettes(const std::vector<const DaxImageMeta*>& photos) {
  std::vector<colhist_s> colors;
  for (const DaxImageMeta* photo : photos) {
    const _VemoMeta* meta = photo ? photo->GetVemoMeta() : nullptr;
    if (!meta) continue;
    for (const _ZymColHist& entry : paletteOf(meta->similarity)) {
      qel::Color rgb;
      lab2srgb(entry.color.l, entry.color.a, entry.color.b, &rgb[0], &rgb[1], &rgb[2]);
      colors.push_back({qel::packColor(rgb), entry.count});
    }
  }
  return colors;
}

}  // namespace

DaxRecipeAmbientColor::DaxRecipeAmbientColor(float time, uint8_t red, uint8_t green, uint8_t blue)
    : time_(time), color_(qel::Color{red, green, blue}) {}

DaxRecipeAmbientColor::DaxRecipeAmbientColor(float time,
                                             const std::vector<const DaxImageMeta*>& photos)
    : time_(time) {
  const MedianCut tree = medcut_init(pooledRgbPalettes(photos), kBoxCount);
  // The dominant colour is read only after a successful split.
  if (medcut_devide(tree.get(), kBoxCount) == 0) color_ = medcut_get_dominant_color(*tree);
}

int DaxRecipeAmbientColor::Serialize(std::string& out, int level) const {
  if (!color_) return kStatusFailed;
  // Widens the channel so that it is written as a number and not taken for a character.
  const auto channel = [this](size_t i) { return static_cast<uint32_t>((*color_)[i]); };
  xml::line(out, level, "<ambient_color time='", time_, "' red='", channel(0), "' green='",
            channel(1), "' blue='", channel(2), "'/>");
  return kStatusOk;
}

}  // namespace tessaro

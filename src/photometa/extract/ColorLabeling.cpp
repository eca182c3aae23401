/*
 * Judges what percentage of a photo's pixels goes by each of six colour names, using only the
 * palette of its similarity record. The palette is copied into a ColorHistogram, and one module
 * per name then accepts or rejects each colour while ColorLabeling adds up the pixel counts. The
 * names are judged separately and a middling gray fits none, so the six results need not add up to
 * 100.
 */
#include "photometa/extract/ColorLabeling.h"

#include <cmath>
#include <numbers>

#include "base/Allocation.h"
#include "base/Numeric.h"
#include "photometa/Palette.h"
#include "tessaro/ZymExtract.h"

namespace tessaro {
namespace {

// One below the a and b of gray; stored labels were judged from here.
constexpr int kNeutral = 127;

constexpr achromaticModuleParam kWhite{5, 12, 100};
constexpr achromaticModuleParam kBlack{30, 25, 0};
constexpr chromaticModuleParam kRed{100, 25, 25, -35, 55};
constexpr chromaticModuleParam kYellow{100, 75, 25, 75, 110};
constexpr chromaticModuleParam kGreen{100, 15, 25, 110, 170};
constexpr chromaticModuleParam kBlue{100, 15, 25, 200, 300};

int squaredChroma(int a, int b) { return square(a - kNeutral) + square(b - kNeutral); }

_ZymMetaColorLabel labelsOf(std::span<const _ZymColHist> palette) {
  ColorHistogram histogram(palette.size());
  for (uint32_t i = 0; i < palette.size(); ++i) {
    const _ZymLab& color = palette[i].color;
    histogram.GetCompornent(i) = {color.l, color.a, color.b, palette[i].count};
  }
  const auto percentage = [&](const ColorLabelingModule& module) {
    ColorLabeling labeling;
    labeling.SetModule(&module);
    // The result lies between 0 and 100, so the cast loses nothing.
    return static_cast<uint8_t>(labeling.JudgeImage(&histogram));
  };
  // The temporary module lives until its percentage has been computed, so the pointer given to
  // SetModule stays valid.
  return {.white = percentage(ColorLabelingModuleAchromatic(&kWhite)),
          .black = percentage(ColorLabelingModuleAchromatic(&kBlack)),
          .red = percentage(ColorLabelingModuleChromatic(&kRed)),
          .yellow = percentage(ColorLabelingModuleChromatic(&kYellow)),
          .green = percentage(ColorLabelingModuleChromatic(&kGreen)),
          .blue = percentage(ColorLabelingModuleChromatic(&kBlue)),
          .reserved = {}};
}

}  // namespace

int ColorLabelingModuleAchromatic::JudgeColor(int l, int a, int b) const {
  const int chromaLimit = square(param_.chromaRadius);
  // The ellipsoid equation multiplied by both squared radii, which keeps it in integers. With
  // kWhite and l = 97, a neutral colour passes as 144 * 9 <= 25 * 144, but a squared chroma of 100
  // fails as 1296 > 25 * 44. Beyond the chroma radius the right side is negative, so nothing
  // passes.
  return chromaLimit * square(l - param_.lightnessCentre) <=
         square(param_.lightnessRadius) * (chromaLimit - squaredChroma(a, b));
}

ColorLabelingModuleChromatic::ColorLabelingModuleChromatic(const chromaticModuleParam* param)
    : param_(*param), from_(SetParam(param->hueFrom, 1)), to_(SetParam(param->hueTo, -1)) {}

ColorLabelingModuleChromatic::Boundary ColorLabelingModuleChromatic::SetParam(int hue, int side) {
  constexpr int kFullTurn = 360;
  constexpr int kUp = 90;
  constexpr int kDown = 270;
  constexpr double kVerticalSlope = 255;

  // Brings negative hues into 0 to 359, so -35 becomes 325.
  hue = (hue % kFullTurn + kFullTurn) % kFullTurn;
  const bool vertical = hue == kUp || hue == kDown;
  // Left of the vertical axis the same side of the line lies in the opposite turning direction, so
  // the sign flips. For kRed's start, 325 degrees gives sign -1 and a slope near -0.7: the offset
  // (10, -30) yields 23 and is excluded, (30, 0) yields -21 and stays.
  return {.sign = hue > kUp && hue <= kDown ? side : -side,
          .slope = vertical ? kVerticalSlope : std::tan(hue * 2 * std::numbers::pi / kFullTurn)};
}

int ColorLabelingModuleChromatic::JudgeColor(int l, int a, int b) const {
  return l <= param_.maxLightness && l >= param_.minLightness &&
         squaredChroma(a, b) >= square(param_.minChroma) &&
         !from_.excludes(a - kNeutral, b - kNeutral) && !to_.excludes(a - kNeutral, b - kNeutral);
}

int ColorLabeling::JudgeImage(const ColorHistogram* histogram) const {
  if (!module_) return 0;
  uint64_t all = 0;
  uint64_t accepted = 0;
  for (uint32_t i = 0; i < histogram->GetTotalColors(); ++i) {
    const ColorCompornent& color = histogram->GetCompornent(i);
    all += color.count;
    if (module_->JudgeColor(color.l, color.a, color.b) != 0) accepted += color.count;
  }
  // Multiplying before dividing keeps the fraction until the end, where it is cut off: 2 of 3
  // pixels give 66.
  return all == 0 ? 0 : static_cast<int>(accepted * 100 / all);
}

}  // namespace tessaro

using namespace tessaro;

_ZymMetaColorLabel* ZymClblExtract(const _ZymMetaSimilarity* similarity) {
  if (!similarity) return nullptr;
  return guarded(nullptr, [&] { return new _ZymMetaColorLabel(labelsOf(paletteOf(*similarity))); });
}

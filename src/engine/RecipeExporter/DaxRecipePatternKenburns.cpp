/*
 * Gives each resource two target rectangles, the crop and a smaller one aimed at the attention
 * area with the best score, ordered for zooming in or out. closeUp takes its centre from subjectOf
 * and then keeps the smaller rectangle inside the crop. Without attention areas it aims at the
 * centre of the photo.
 */
#include "engine/RecipeExporter/DaxRecipePatternKenburns.h"

#include <algorithm>
#include <cmath>

#include "engine/common/Status.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

// These divide the crop's sides: 1.08 leaves about 93 % of each, 1.12 about 89 %.
constexpr float kZoom = 1.08f;
constexpr float kFaceZoom = 1.12f;

constexpr float kReach = 0.49497473f;  // 70 % of the way from the centre to a corner
constexpr float kMinCentrality = 0.1f;
constexpr float kFullSizeFactor = 64;  // an eighth of each side is as good as any size
constexpr float kMaxSaliency = 255;

struct Point {
  float x;
  float y;
};

constexpr Point kPhotoCentre{0.5f, 0.5f};

Point centreOf(const _VogAttentionArea& area) {
  return {area.nx + area.nw * 0.5f, area.ny + area.nh * 0.5f};
}

float scoreOf(const _VogAttentionArea& area, bool isFace) {
  const Point centre = centreOf(area);
  const float dx = centre.x - kPhotoCentre.x;
  const float dy = centre.y - kPhotoCentre.y;
  // Falls linearly with the distance from the centre. An area centred at (0.75, 0.5) is 0.25 away
  // and gets about 0.495; the floor keeps distant ones from reaching zero or below.
  const float centrality = std::max(kMinCentrality, 1 - std::sqrt(dx * dx + dy * dy) / kReach);
  // An area of 0.0625 by 0.125 gets 64 * 0.0078125 = 0.5.
  const float size = std::clamp(kFullSizeFactor * area.nw * area.nh, 0.0f, 1.0f);
  const float saliency = isFace ? 1 : std::min(static_cast<float>(area.value) / kMaxSaliency, 1.0f);
  return centrality * size * saliency;
}

Point subjectOf(const _VogAttentionAreaArray& areas) {
  Point subject = kPhotoCentre;
  float bestScore = 0;
  for (const _VogAttentionArea& area : std::span(areas.areas, areas.numAreas)) {
    const float score = scoreOf(area, areas.faceFlag != 0);
    // Later areas win ties.
    if (score >= bestScore) {
      bestScore = score;
      subject = centreOf(area);
    }
  }
  return subject;
}

// Where a stretch of `size` around `centre` begins once it is pushed inside the outer one.
float startWithin(float outerStart, float outerSize, float centre, float size) {
  const float start = std::max(outerStart, centre - size * 0.5f);
  // Needs `size` no larger than `outerSize`, which a zoom above 1 ensures. With an outer stretch
  // from 0.2 to 0.8, size 0.5 and centre 0.75, the start of 0.5 would end at 1.0, so it moves back
  // to 0.3.
  return start + size >= outerStart + outerSize ? outerStart + outerSize - size : start;
}

DaxRecipeFloatRect closeUp(const DaxRecipeFloatRect& crop, const _VemoMeta* meta) {
  const bool hasAreas = meta && meta->attentionAreas.numAreas > 0 && meta->attentionAreas.areas;
  const Point centre = hasAreas ? subjectOf(meta->attentionAreas) : kPhotoCentre;
  const float zoom = hasAreas && meta->attentionAreas.faceFlag ? kFaceZoom : kZoom;
  // One divisor for both sides keeps the crop's shape.
  const float width = crop.w / zoom;
  const float height = crop.h / zoom;
  return {startWithin(crop.x, crop.w, centre.x, width),
          startWithin(crop.y, crop.h, centre.y, height), width, height};
}

}  // namespace

int DaxRecipePatternKenburns::serializeResourceOptions(std::string& out, int level,
                                                       const DaxRecipeTexture& texture,
                                                       const DaxRecipeFloatRect& crop) const {
  // Framing has already failed for a texture without `meta`, so it can be followed here. The
  // result of GetVemoMeta may be null, which closeUp handles.
  const DaxRecipeFloatRect inner = closeUp(crop, texture.meta->GetVemoMeta());
  xml::line(out, level, "<target_rect ", zoomIn ? crop : inner, "/>");
  xml::line(out, level, "<target_rect ", zoomIn ? inner : crop, "/>");
  return kStatusOk;
}

}  // namespace tessaro

/*
 * Chooses the part of a photo that fills a slot. searchFraming first sets the plain centre crop,
 * then replaces it if the photo has attention areas and the composition search succeeds. In
 * between, chooseComposition turns the request into search parameters: a subject fixes the area to
 * aim at, and otherwise a duplicate index varies area and mode, so that repeats of a photo differ.
 */
#include "engine/RecipeExporter/SlotFraming.h"

#include <algorithm>

#include "engine/common/RandomDraw.h"
#include "engine/common/Status.h"
#include "tessaro/Vemo.h"

namespace tessaro {
namespace {

constexpr float kMinSearchAspect = 0.1f;
constexpr float kMaxSearchAspect = 10;
constexpr float kDuplicateMagnificationLimit = 2.5f;

// An aspect of 0 or less fails the range test, so such a slot keeps the whole photo that
// centreCrop gives it. The test for areas also protects the later divisions by their number.
bool canSearch(const _VemoMeta* meta, float aspect) {
  return meta && meta->imageWidth >= kVogMinImageSide && meta->imageHeight >= kVogMinImageSide &&
         aspect >= kMinSearchAspect && aspect <= kMaxSearchAspect &&
         meta->attentionAreas.numAreas > 0 && meta->attentionAreas.areas;
}

// The search knows only the first areas of a long array, and a photo can have more faces than
// areas.
int32_t withinAreas(uint32_t index, uint32_t areaCount) {
  // Subject 5 of a photo with 3 areas gives 5 % 3 = 2. `areaCount` must not be 0.
  return static_cast<int32_t>(index % std::min<uint32_t>(areaCount, kVogMaxAreas));
}

// Duplicates aim at the areas in turn, and each round through them follows another rule.
void varyByRounds(int duplicate, uint32_t areaCount, _VogParam& param) {
  constexpr _VogMode kModeOfRound[] = {kVogModeTarget, kVogModeCentre, kVogModeDiagonal};
  // Duplicate 0 wraps around to the largest 32-bit number; seeded recipes depend on it.
  const uint32_t turn = static_cast<uint32_t>(duplicate) - 1;
  // With 3 areas, duplicates 1 to 3 aim at areas 0 to 2 in target mode, 4 to 6 do so in centre
  // mode, 7 to 9 in diagonal mode, and 10 starts over.
  param.targetIndex = withinAreas(turn % areaCount, areaCount);
  param.mode = kModeOfRound[turn / areaCount % std::size(kModeOfRound)];
}

void varyFaces(int duplicate, uint32_t areaCount, _VogParam& param) {
  const auto turn = static_cast<uint32_t>(duplicate);
  param.targetIndex = withinAreas(turn % areaCount, areaCount);
  // Even rounds keep the mode that the caller has already set. With 2 faces, duplicates 0 and 1
  // keep it, 2 and 3 centre, and 4 and 5 keep it again.
  if (turn / areaCount % 2 == 1) param.mode = kVogModeCentre;
}

void chooseComposition(const FramingRequest& request, const _VogAttentionAreaArray& areas,
                       _VogParam& param) {
  const bool hasSubject = request.subject >= 0;
  // A subject outranks the duplicate index, which would otherwise overwrite the target.
  const bool isDuplicate = !hasSubject && request.duplicate != kNoDuplicate;
  param.aspectRatio = request.aspect;
  if (hasSubject) param.targetIndex = withinAreas(request.subject, areas.numAreas);

  if (request.people && areas.faceFlag) {
    param.magnificationLimit = request.faceMagnificationLimit;
    param.mode = request.singleSubject ? kVogModeCentre : kVogModeTarget;
    if (isDuplicate) varyFaces(request.duplicate, areas.numAreas, param);
    return;
  }
  if (request.people) {
    param.magnificationLimit = request.noFaceMagnificationLimit;
  } else {
    param.magnificationLimit = isDuplicate ? kDuplicateMagnificationLimit : 1;
  }
  param.mode = kVogModeAllAreas;
  // Comes after the mode is set, because the rounds replace it.
  if (isDuplicate) varyByRounds(request.duplicate, areas.numAreas, param);
}

}  // namespace

DaxRecipeFloatRect centreCrop(double photoAspect, float slotAspect) {
  if (slotAspect <= 0) return {0, 0, 1, 1};
  if (photoAspect > slotAspect) {
    // A photo of aspect 1.5 in a slot of 0.75 keeps 0.75 / 1.5 = 0.5 of its height, starting at
    // 0.25.
    const auto height = static_cast<float>(slotAspect / photoAspect);
    return {0, (1 - height) * 0.5f, 1, height};
  }
  const float width = static_cast<float>(photoAspect) / slotAspect;
  return {(1 - width) * 0.5f, 0, width, 1};
}

int searchFraming(const DaxImageMeta& photo, const FramingRequest& request,
                  DaxRecipeFloatRect& crop) {
  // Set before anything can fail, so the caller has a usable crop even with kStatusFailed.
  crop = centreCrop(photo.inverseAspect, request.aspect);
  const _VemoMeta* meta = photo.GetVemoMeta();
  if (!canSearch(meta, request.aspect)) return kStatusOk;

  _VogParam param;
  if (VogGetDefaultParam(&param) != kNibOk) return kStatusFailed;
  // A copy of the count and the pointer only, so narrowing it below leaves the photo's own record
  // alone.
  _VogAttentionAreaArray areas = meta->attentionAreas;
  chooseComposition(request, areas, param);

  // Centring shows one area, not the region that holds them all.
  if (param.mode == kVogModeCentre && areas.numAreas > 1) {
    // Without a subject, the draw replaces the target that a duplicate chose. With one, no number
    // is drawn, and the random sequence stays where it was.
    areas.areas += request.subject >= 0 ? param.targetIndex : drawBelow(areas.numAreas);
    areas.numAreas = 1;
    // The index now counts from the moved start of the array.
    param.targetIndex = 0;
  }

  _VogResult found;
  if (VogSearchFraming(meta->imageWidth, meta->imageHeight, &param, &areas, &found) != kNibOk) {
    return kStatusFailed;
  }
  crop = {found.x, found.y, found.width, found.height};
  return kStatusOk;
}

}  // namespace tessaro

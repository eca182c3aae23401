// The exported functions of the composition library.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/Allocation.h"
#include "composition/Cells.h"
#include "composition/ErrorLine.h"
#include "composition/FramingSearch.h"
#include "composition/Voginterface.h"
#include "tessaro/Vog.h"

using namespace tessaro;

namespace {

constexpr float kMinAspectRatio = 0.1f;
constexpr float kMaxAspectRatio = 10.0f;
constexpr float kMaxMagnificationLimit = 100.0f;

// The longer side of the copy of a photo in which its subject is sought.
constexpr int kAnalysisSide = 640;
constexpr int64_t kBytesPerPixel = 3;

// The upper bound is there because the sides are later cast to int.
bool isValidSide(unsigned int pixels) { return pixels >= kVogMinImageSide && pixels <= INT32_MAX; }

// A ratio or limit that is not a number fails these comparisons and is refused. The index is
// tested against the areas that the table will take, at most kVogMaxAreas, rather than against
// numAreas.
bool isValidRequest(const _VogParam& param, const _VogAttentionAreaArray& areas) {
  const uint32_t slots = std::min<uint32_t>(areas.numAreas, kVogMaxAreas);
  return param.aspectRatio >= kMinAspectRatio && param.aspectRatio <= kMaxAspectRatio &&
         param.magnificationLimit >= 1 && param.magnificationLimit <= kMaxMagnificationLimit &&
         (param.targetIndex == kVogNoTarget || static_cast<uint32_t>(param.targetIndex) < slots) &&
         (areas.areas || slots == 0);
}

// Shrinking a large photo begins with the same exact halvings for both copies, and those take most
// of a detection's time. Returns the longer side after them.
int sharedSide(int width, int height) {
  // A photo of 5120 by 3840 is halved to 2560 by 1920 and then 1280 by 960, which gives 1280. One
  // of 4001 by 3000 stays at 4001, since an odd side has no exact half.
  while (std::max(width, height) > 2 * kAnalysisSide && width % 2 == 0 && height % 2 == 0) {
    width /= 2;
    height /= 2;
  }
  return std::max(width, height);
}

// Works on two copies of the photo: the subject is detected on the one of kAnalysisSide, and its
// areas are arranged on the grid copy. They leave as fractions of the grid, so they hold for the
// photo at its own size. `out` is written only in the last step, so a failure before it leaves the
// caller's array as it was.
int detectSubject(const _nib_Image& photo, const _VogFaceInfoArray* faces,
                  _VogAttentionAreaArray* out) {
  const auto detector = make<Voginterface>();
  if (!detector) return stepFailed("VOG_NEW", kNibOutOfMemory);

  // Each large copy goes as soon as it has served, so that the next can have its memory.
  ImagePtr halved = Voginterface::CreateShrinkImage(&photo, sharedSide(photo.width, photo.height));
  if (!halved) return stepFailed("CreateShrinkImage", kNibBindFailed);
  const ImagePtr grid = Voginterface::CreateShrinkImage(halved.get(), kGridSide);
  ImagePtr analyzed = Voginterface::CreateShrinkImage(halved.get(), kAnalysisSide);
  if (!grid || !analyzed) return stepFailed("CreateShrinkImage", kNibBindFailed);
  // A halved copy is larger than both, so neither of them merely wraps it.
  halved.reset();
  std::unique_ptr<MIPlane> plane = Voginterface::CreateMIPlane(analyzed.get());
  if (!plane) return stepFailed("CreateMIPlane", kNibBindFailed);
  analyzed.reset();

  VAArrange areas;
  if (const int status = detector->Detect(plane.get(), faces, &areas); status != kNibOk) {
    return stepFailed("Detect", status);
  }
  Voginterface::DisposeMIPlane(&plane);

  if (const int status = detector->ArrangeVa(grid.get(), &areas); status != kNibOk) {
    return stepFailed("ArrangeVa", status);
  }
  const int status = areas.CreateAttentionAreaArray(grid->width, grid->height, out);
  return status == kNibOk ? kNibOk : stepFailed("CreateAttentionAreaArray", status);
}

}  // namespace

_VogLibVersion VogGetLibVersion() { return {"1.1.7.0727"}; }

// With kVogNoTarget, VAMarge keeps slot 0 as its target, which is the heaviest area after sorting.
int VogGetDefaultParam(_VogParam* param) {
  if (!param) return rejected("Invalid params", kNibInvalidArgument);
  *param = {.mode = kVogModeAllAreas,
            .aspectRatio = 1.0f,
            .magnificationLimit = 10.0f,
            .coef = 0.1f,
            .targetIndex = kVogNoTarget};
  return kNibOk;
}

int VogDetectSubject(const unsigned char* pixels, unsigned int width, unsigned int height,
                     int stride, _VogColorOrder order, const _VogFaceInfoArray* faces,
                     _VogAttentionAreaArray* out) {
  // The stride may be negative, so its magnitude is compared, and in 64 bits, where neither the
  // product nor the absolute value overflows. A width of 1000 needs at least 3000 bytes either
  // way.
  if (!pixels || !isValidSide(width) || !isValidSide(height) ||
      kBytesPerPixel * width > std::abs(int64_t{stride}) ||
      (faces && faces->num != 0 && !faces->faces) || !out) {
    return rejected("Invalid params", kNibInvalidArgument);
  }
  // Before anything reads the pixels: those of another order may be wider than the stride allows.
  if (order != kVogRgb && order != kVogBgr) return rejected("not implementation", kNibBindFailed);

  const ImagePtr photo(BrixCreateAttatchData(const_cast<uint8_t*>(pixels), static_cast<int>(width),
                                             static_cast<int>(height), stride,
                                             order == kVogRgb ? kNibRgb : kNibBgr));
  if (!photo) return stepFailed("BrixCreateAttatchData", kNibBindFailed);
  // nullopt stands for memory running out inside the call, so it cannot be mistaken for a status
  // that detectSubject returned.
  const std::optional<int> status =
      guarded(std::nullopt, [&] { return std::optional(detectSubject(*photo, faces, out)); });
  return status ? *status : stepFailed("VOG_NEW", kNibOutOfMemory);
}

int VogSearchFraming(unsigned int width, unsigned int height, const _VogParam* param,
                     const _VogAttentionAreaArray* areas, _VogResult* result) {
  if (!isValidSide(width) || !isValidSide(height) || !param || !areas || !result ||
      !isValidRequest(*param, *areas)) {
    return rejected("Invalid params", kNibInvalidArgument);
  }
  // A fresh table has zero weights, so slots beyond the given areas do not count.
  const auto subject = make<VAMarge>(param);
  if (!subject) return stepFailed("VOG_NEW", kNibOutOfMemory);

  const FramingSearch search = FramingSearch::forPhoto(width, height);
  subject->SetAttentionAreaArray(search.gridW, search.gridH, *areas);
  // The index picks from the areas by falling weight, not from the caller's order: 0 is the
  // heaviest one wherever it stood in the array.
  subject->ReAdjust(search.gridW, search.gridH, param->targetIndex);
  subject->Marge(search.gridW, search.gridH);
  const int status = search.Search(*param, *subject, *result);
  return status == kNibOk ? kNibOk : stepFailed("Search()", status);
}

int VogDisposeAttentionAreaArray(_VogAttentionAreaArray* array) {
  if (!array) return rejected("VogAttentionAreaArray is NULL", kNibInvalidArgument);
  if (array->areas) {
    // Clearing the struct turns a second call into a no-op. A copy of the struct would still hold
    // the freed pointer, so only one holder may dispose of the array.
    delete[] array->areas;
    *array = {};
  }
  return kNibOk;
}

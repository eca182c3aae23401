// The exported function of the subject detector.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/Allocation.h"
#include "composition/ErrorLine.h"
#include "composition/Voginterface.h"

namespace tessaro {
namespace {

// The longer side of the copy that is analysed, and of the one on which the areas are arranged.
constexpr int kAnalysisSide = 640;
constexpr int kGridSide = 40;

constexpr int64_t kBytesPerPixel = 3;

// Shrinking a large photo begins with the same exact halvings for both copies, and those take most
// of a detection's time. Returns the longer side after them.
int sharedSide(int width, int height) {
  while (std::max(width, height) > 2 * kAnalysisSide && width % 2 == 0 && height % 2 == 0) {
    width /= 2;
    height /= 2;
  }
  return std::max(width, height);
}

int detectSubject(const _nib_Image& photo, const _VogFaceInfoArray* faces,
                  _VogAttentionAreaArray* out) {
  const auto detector = make<Voginterface>();
  if (!detector) return stepFailed("VOG_NEW", kNibOutOfMemory);

  // Each large copy goes as soon as it has served, so that the next can have its memory.
  ImagePtr halved = Voginterface::CreateShrinkImage(&photo, sharedSide(photo.width, photo.height));
  if (!halved) return stepFailed("CreateShrinkImage", kNibBindFailed);
  const ImagePtr grid = Voginterface::CreateShrinkImage(halved.get(), kGridSide);
  ImagePtr analysed = Voginterface::CreateShrinkImage(halved.get(), kAnalysisSide);
  if (!grid || !analysed) return stepFailed("CreateShrinkImage", kNibBindFailed);
  // A halved copy is larger than both, so neither of them merely wraps it.
  halved.reset();
  std::unique_ptr<MIPlane> plane = Voginterface::CreateMIPlane(analysed.get());
  if (!plane) return stepFailed("CreateMIPlane", kNibBindFailed);
  analysed.reset();

  VAArrange areas;
  if (const int status = detector->Detect(plane.get(), faces, &areas)) {
    return stepFailed("Detect", status);
  }
  Voginterface::DisposeMIPlane(&plane);

  if (const int status = detector->ArrangeVa(grid.get(), &areas)) {
    return stepFailed("ArrangeVa", status);
  }
  const int status = areas.CreateAttentionAreaArray(grid->width, grid->height, out);
  return status == kNibOk ? kNibOk : stepFailed("CreateAttentionAreaArray", status);
}

}  // namespace
}  // namespace tessaro

using namespace tessaro;

int VogDetectSubject(const unsigned char* pixels, unsigned int width, unsigned int height,
                     int stride, _VogColorOrder order, const _VogFaceInfoArray* faces,
                     _VogAttentionAreaArray* out) {
  if (!pixels || std::min(width, height) < kVogMinImageSide || height > INT32_MAX ||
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
  const std::optional<int> status =
      guarded(std::nullopt, [&] { return std::optional(detectSubject(*photo, faces, out)); });
  return status ? *status : stepFailed("VOG_NEW", kNibOutOfMemory);
}

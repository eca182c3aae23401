// The exported functions of the composition library.

#include <algorithm>
#include <cstdint>

#include "base/Allocation.h"
#include "composition/ErrorLine.h"
#include "composition/FramingSearch.h"
#include "tessaro/Vog.h"

using namespace tessaro;

namespace {

constexpr float kMinAspectRatio = 0.1f;
constexpr float kMaxAspectRatio = 10.0f;
constexpr float kMaxMagnificationLimit = 100.0f;

bool isValidSide(unsigned int pixels) { return pixels >= kVogMinImageSide && pixels <= INT32_MAX; }

bool isValidRequest(const _VogParam& param, const _VogAttentionAreaArray& areas) {
  const uint32_t slots = std::min<uint32_t>(areas.numAreas, kVogMaxAreas);
  return param.aspectRatio >= kMinAspectRatio && param.aspectRatio <= kMaxAspectRatio &&
         param.magnificationLimit >= 1 && param.magnificationLimit <= kMaxMagnificationLimit &&
         (param.targetIndex == kVogNoTarget || static_cast<uint32_t>(param.targetIndex) < slots) &&
         (areas.areas || slots == 0);
}

}  // namespace

_VogLibVersion VogGetLibVersion() { return {"1.1.7.0727"}; }

int VogGetDefaultParam(_VogParam* param) {
  if (!param) return rejected("Invalid params", kNibInvalidArgument);
  *param = {.mode = kVogModeAllAreas,
            .aspectRatio = 1.0f,
            .magnificationLimit = 10.0f,
            .coef = 0.1f,
            .targetIndex = kVogNoTarget};
  return kNibOk;
}

int VogSearchFraming(unsigned int width, unsigned int height, const _VogParam* param,
                     const _VogAttentionAreaArray* areas, _VogResult* result) {
  if (!isValidSide(width) || !isValidSide(height) || !param || !areas || !result ||
      !isValidRequest(*param, *areas)) {
    return rejected("Invalid params", kNibInvalidArgument);
  }
  const auto subject = make<VAMarge>(param);
  if (!subject) return stepFailed("VOG_NEW", kNibOutOfMemory);

  const FramingSearch search = FramingSearch::forPhoto(width, height);
  subject->SetAttentionAreaArray(search.gridW, search.gridH, *areas);
  subject->ReAdjust(search.gridW, search.gridH, param->targetIndex);
  subject->Marge(search.gridW, search.gridH);
  const int status = search.Search(*param, *subject, *result);
  return status == kNibOk ? kNibOk : stepFailed("Search()", status);
}

int VogDisposeAttentionAreaArray(_VogAttentionAreaArray* array) {
  if (!array) return rejected("VogAttentionAreaArray is NULL", kNibInvalidArgument);
  if (array->areas) {
    delete[] array->areas;
    *array = {};
  }
  return kNibOk;
}

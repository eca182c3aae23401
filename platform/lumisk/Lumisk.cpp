// The exported functions of the stand-in analyser.
#include <Lumisk.h>

#include <algorithm>
#include <memory>

#include "base/Allocation.h"
#include "lumisk/PhotoAnalysis.h"
#include "lumisk/WorkingCopy.h"
#include "tessaro/Vemo.h"

namespace {

// Carries a request over to the framing search and its result back. `rect` is assigned only in the
// success case, so a failed search leaves the caller's rectangle as it was.
_jov_status_t searchFraming(const _VemoMeta& photo, const _jov_voglib_param_t& request,
                            _jov_frame_rect_t& rect) {
  _VogParam param;
  VogGetDefaultParam(&param);
  param.mode = request.mode;
  param.aspectRatio = request.fAspectRatio;
  param.magnificationLimit = request.fMagnificationLimit;

  _VogResult crop;
  switch (
      VogSearchFraming(photo.imageWidth, photo.imageHeight, &param, &photo.attentionAreas, &crop)) {
    case kNibOk: rect = {crop.x, crop.y, crop.width, crop.height}; return kJovStatusOk;
    case kNibInvalidArgument: return kJovStatusInvalidArgument;
    case kNibOutOfMemory: return kJovStatusOutOfMemory;
    default: return kJovStatusFailed;
  }
}

}  // namespace

int JovInitializeLumisk(const char* pConfigPath) {
  return pConfigPath ? kJovStatusOk : kJovStatusInvalidArgument;
}

int JovFinalizeLumisk() { return kJovStatusOk; }

int JovAnalyzePhoto(const _jov_image_t* image, int /*analyses*/, int /*flags*/,
                    _jov_photo_meta_t* meta) {
  // Has to come before the copy is made: makeWorkingCopy divides by both sides and uses the order
  // as a table index without checking either.
  if (!image || !meta || !lumisk::canBeAnalyzed(*image)) return kJovStatusInvalidArgument;
  // The vectors and the `new` below throw when memory runs out; the guard turns that into a
  // status, so no exception leaves this exported function.
  return tessaro::guarded(kJovStatusOutOfMemory, [&] {
    const tessaro::ImagePtr rgb = lumisk::makeWorkingCopy(*image);
    if (!rgb) return kJovStatusOutOfMemory;
    const std::optional<tessaro::Bytes> blob = lumisk::analyze(*rgb);
    if (!blob) return kJovStatusFailed;
    *meta = {static_cast<int32_t>(blob->size()), new int8_t[blob->size()]};
    // The record was assigned only after `new` had returned, so a failed allocation leaves `meta`
    // untouched. From here on the caller owes a JovDisposePhotoMeta, whose delete[] matches that
    // `new`.
    std::copy(blob->begin(), blob->end(), meta->pBuffer);
    return kJovStatusOk;
  });
}

int JovDisposePhotoMeta(_jov_photo_meta_t* meta) {
  if (!meta) return kJovStatusInvalidArgument;
  // delete[] ignores null, and the record is zeroed afterwards, so disposing of the same record
  // twice does no harm.
  delete[] meta->pBuffer;
  *meta = {};
  return kJovStatusOk;
}

int JovSearchFraming(const _jov_photo_meta_t* meta, const _jov_voglib_param_t* param,
                     _jov_frame_rect_t* rect) {
  if (!meta || meta->nBufferSize < 0 || !param || !rect) return kJovStatusInvalidArgument;
  _VemoMeta photo;
  const int32_t code =
      VemoParseMeta(meta->nBufferSize, reinterpret_cast<const uint8_t*>(meta->pBuffer), &photo)
          .code;
  // Apart from a lack of memory, whatever stops the parser is put down to the caller's blob.
  if (code != kVemoOk) {
    return code == kVemoOutOfMemory ? kJovStatusOutOfMemory : kJovStatusInvalidArgument;
  }
  // Kept in a variable so that the parsed record is released whether or not the search succeeds.
  const _jov_status_t status = searchFraming(photo, *param, *rect);
  VemoDisposeMeta(&photo);
  return status;
}

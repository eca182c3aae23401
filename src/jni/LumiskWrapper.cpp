#include "jni/LumiskWrapper.h"

#include <algorithm>

#include "jni/JniUtility.h"

namespace slideshow {
namespace {

constexpr char kLogTag[] = "LumiskWrapper";
constexpr int kAllAnalyses = -1;
constexpr int kNoFlags = 0;

// Does `work` inside one cycle of the library, which is closed even when it could not be opened.
template <typename Work>
bool inCycle(const char* configPath, Work work) {
  bool succeeded = false;
  if (const int status = JovInitializeLumisk(configPath); status != kJovStatusOk) {
    BRIDGE_ERROR("JovInitializeLumisk() failed. 0x%x\n", status);
    BRIDGE_ERROR("JovInitializeLumisk() failed. mJovConfigFile = %s\n", configPath);
  } else {
    succeeded = work();
  }
  if (const int status = JovFinalizeLumisk(); status != kJovStatusOk) {
    BRIDGE_ERROR("JovFinalizeLumisk() failed. 0x%x\n", status);
  }
  return succeeded;
}

// Analyses the image in one cycle and lends the blob to `use`.
template <typename Use>
bool withBlobOf(const _jov_image_t* image, const char* configPath, Use use) {
  return inCycle(configPath, [&] {
    _jov_photo_meta_t meta{};
    bool succeeded = false;
    if (JovAnalyzePhoto(image, kAllAnalyses, kNoFlags, &meta) != kJovStatusOk) {
      BRIDGE_ERROR("JovAnalyzePhoto() failed\n");
    } else {
      succeeded = use(meta);
    }
    if (JovDisposePhotoMeta(&meta) != kJovStatusOk) BRIDGE_ERROR("JovDisposePhotoMeta() failed\n");
    return succeeded;
  });
}

}  // namespace

bool LumiskWrapper::analyzePhoto(const _jov_image_t* image, MetaData* out) const {
  return withBlobOf(image, mJovConfigFile.c_str(), [out](const _jov_photo_meta_t& meta) {
    if (meta.nBufferSize < 0 || meta.nBufferSize > MetaData::kCapacity) {
      BRIDGE_ERROR("photoMeta.nBufferSize =%d", meta.nBufferSize);
    } else {
      std::copy_n(meta.pBuffer, meta.nBufferSize, out->buffer);
      out->size = meta.nBufferSize;
    }
    return true;
  });
}

bool LumiskWrapper::searchFraming(const _jov_image_t* image, const _jov_voglib_param_t* param,
                                  _jov_frame_rect_t* rect) const {
  return withBlobOf(image, mJovConfigFile.c_str(), [&](const _jov_photo_meta_t& meta) {
    return JovSearchFraming(&meta, param, rect) == kJovStatusOk;
  });
}

bool LumiskWrapper::searchFraming(const _jov_photo_meta_t* meta, const _jov_voglib_param_t* param,
                                  _jov_frame_rect_t* rect) const {
  return inCycle(mJovConfigFile.c_str(),
                 [&] { return JovSearchFraming(meta, param, rect) == kJovStatusOk; });
}

}  // namespace slideshow

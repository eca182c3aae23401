#pragma once

#include <Lumisk.h>

#include <cstdint>

#include "jni/StoredPath.h"

namespace slideshow {

// Receives a photo-analysis blob.
struct MetaData {
  static constexpr int32_t kCapacity = 16384;

  int32_t size;    // set to 0 by the caller
  int8_t* buffer;  // the caller's, of kCapacity bytes
};

// The native side of one Java Lumisk object. Each request is one whole cycle of libLumisk, and
// tells whether the library's decisive call succeeded.
class LumiskWrapper {
 public:
  void setJovConfigFile(const char* path) { mJovConfigFile.set(path); }

  // A blob that does not fit `out` leaves it empty, and still counts as success.
  bool analyzePhoto(const _jov_image_t* image, MetaData* out) const;

  bool searchFraming(const _jov_image_t* image, const _jov_voglib_param_t* param,
                     _jov_frame_rect_t* rect) const;
  bool searchFraming(const _jov_photo_meta_t* meta, const _jov_voglib_param_t* param,
                     _jov_frame_rect_t* rect) const;

 private:
  StoredPath mJovConfigFile;
};

}  // namespace slideshow

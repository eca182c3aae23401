#pragma once

#include "tessaro/Tessaro.h"

namespace tessaro {

// What a creation call makes of a photo whose aspect ratio is 0.
enum class ZeroAspect { Accepted, Refused };

// Whether there is at least one photo and every record is one that the engine can work with. The
// blobs are not looked at.
bool arePhotoRecordsValid(int count, const _jov_photo_info_t* photos, ZeroAspect zeroAspect);

// The capture time in whole seconds, truncated toward zero.
inline int64_t captureSeconds(const _jov_photo_info_t& photo) {
  constexpr int64_t kMillisecondsPerSecond = 1000;
  return photo.nTime / kMillisecondsPerSecond;
}

}  // namespace tessaro

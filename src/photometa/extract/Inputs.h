// The extractors' picture arguments, in a form that is safe to walk.
#pragma once

#include <optional>

#include "imagecore/Image.h"
#include "tessaro/ZymExtract.h"

namespace tessaro {

// The pixel order of a _ZymPixelFormat, if it is one.
inline std::optional<_nib_PixelOrder> orderOf(uint32_t format) {
  constexpr std::array kOrderOfFormat{kNibRgb, kNibBgr, kNibRgba, kNibBgra};
  if (format >= kOrderOfFormat.size()) return std::nullopt;
  return kOrderOfFormat[format];
}

// A record over the caller's pixels, only to be read, if the arguments describe an image.
inline std::optional<_nib_Image> imageOf(const uint8_t* pixels, uint32_t width, uint32_t height,
                                         uint32_t stride, uint32_t format) {
  const std::optional<_nib_PixelOrder> order = orderOf(format);
  if (!pixels || !order) return std::nullopt;
  return describeImage(const_cast<uint8_t*>(pixels), static_cast<int32_t>(width),
                       static_cast<int32_t>(height), stride, *order);
}

}  // namespace tessaro

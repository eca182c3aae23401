// VisualAttention's conversions between colour spaces and sizes.

#include <algorithm>

#include "base/ColorMath.h"
#include "base/Numeric.h"
#include "composition/saliency/VisualAttention.h"
#include "tessaro/IIScaleImage.h"

namespace tessaro {
namespace {

constexpr int kUnit = 1000;  // the coefficients below are thousandths
constexpr int kMaxOverlaySide = 1024;

// Also false for a null picture, so callers can test the pointer and the format in one step.
bool hasFormat(const MIPlane* picture, ChromaFormat format) {
  return picture && picture->iGetCrmFormat() == format;
}

// Either format will do where planes are handled by index and their colour meaning does not
// matter.
bool hasFullChroma(const MIPlane* picture) {
  return hasFormat(picture, kChromaRgb) || hasFormat(picture, kChroma444);
}

// Fills `out` with convert(plane 0, plane 1, plane 2) of each pixel. One plane at a time is what
// lets the compiler use vector instructions.
template <typename Convert>
int convertPlane(const MIPlane& picture, ImagePlane* out, Convert convert) {
  // Tested before the first write, so a mismatch leaves `out` untouched.
  if (!out || !out->writable() || !sameSize(*picture.pGetConstImagePlane(0), *out)) {
    return kPictureMismatch;
  }
  const int width = out->width();
  for (int y = 0; y < out->height(); ++y) {
    const uint8_t* first = picture.pGetConstImagePlane(0)->row(y);
    const uint8_t* second = picture.pGetConstImagePlane(1)->row(y);
    const uint8_t* third = picture.pGetConstImagePlane(2)->row(y);
    uint8_t* row = out->row(y);
    for (int x = 0; x < width; ++x) row[x] = convert(first[x], second[x], third[x]);
  }
  return kSaliencyOk;
}

// The differences reach 127.5 either way, so that the result is within 1..255.
constexpr int chromaOf(int difference) { return difference / kUnit + kNeutralChroma; }
// Clamps because a luma and chroma pair may lie outside the RGB range: luma 255 with Cr 255 gives
// a red of 433, stored as 255.
constexpr int primaryOf(int sum) { return clampToByte(sum / kUnit); }

// The parameters follow the plane order green, blue, red. The weights add up to 1000, so a grey of
// 200 stays 200 and the result needs no clamp.
constexpr auto kLuma = [](int g, int b, int r) { return (299 * r + 587 * g + 114 * b) / kUnit; };
// The weights of each chroma formula add up to 0, so that any grey gives exactly kNeutralChroma.
constexpr auto kCb = [](int g, int b, int r) { return chromaOf(-169 * r - 331 * g + 500 * b); };
constexpr auto kCr = [](int g, int b, int r) { return chromaOf(500 * r - 419 * g - 81 * b); };

// Chroma is centred on zero before weighting; luma 100 with Cr 10 above neutral gives 114020 /
// 1000 = 114.
constexpr auto kRed = [](int luma, int, int cr) {
  return primaryOf(kUnit * luma + 1402 * (cr - kNeutralChroma));
};
constexpr auto kGreen = [](int luma, int cb, int cr) {
  return primaryOf(kUnit * luma - 344 * (cb - kNeutralChroma) - 714 * (cr - kNeutralChroma));
};
constexpr auto kBlue = [](int luma, int cb, int) {
  return primaryOf(kUnit * luma + 1772 * (cb - kNeutralChroma));
};

}  // namespace

// Stops at the first plane that fails and returns its status; planes converted before it keep
// their new contents.
int VisualAttention::iRGB2YCbCr(const MIPlane* rgb, MIPlane* ycc) {
  if (!hasFormat(rgb, kChromaRgb) || !hasFormat(ycc, kChroma444)) return kPictureMismatch;
  if (const int status = iRGB2Gray(rgb, ycc->pGetImagePlane(kLumaPlane))) return status;
  if (const int status = convertPlane(*rgb, ycc->pGetImagePlane(kCbPlane), kCb)) return status;
  return convertPlane(*rgb, ycc->pGetImagePlane(kCrPlane), kCr);
}

int VisualAttention::iYCbCr2RGB(const MIPlane* ycc, MIPlane* rgb) {
  if (!hasFormat(ycc, kChroma444) || !hasFormat(rgb, kChromaRgb)) return kPictureMismatch;
  if (const int status = convertPlane(*ycc, rgb->pGetImagePlane(kRedPlane), kRed)) return status;
  if (const int status = convertPlane(*ycc, rgb->pGetImagePlane(kBluePlane), kBlue)) return status;
  return convertPlane(*ycc, rgb->pGetImagePlane(kGreenPlane), kGreen);
}

int VisualAttention::iRGB2Gray(const MIPlane* rgb, ImagePlane* gray) {
  return hasFormat(rgb, kChromaRgb) ? convertPlane(*rgb, gray, kLuma) : kPictureMismatch;
}

// `packed` must hold 3 * width * height bytes, as the rows follow each other without padding.
int VisualAttention::iRGB2Interleav(const MIPlane* rgb, uint8_t* packed) {
  if (!hasFullChroma(rgb) || !packed) return kPictureMismatch;
  for (int y = 0; y < rgb->iGetImgHeight(); ++y) {
    // Starting the product with ptrdiff_t keeps it from being computed in int.
    rgb->packRow(y, packed + ptrdiff_t{MIPlane::kPlaneCount} * rgb->iGetImgWidth() * y);
  }
  return kSaliencyOk;
}

// Hands over each plane's own pitch, so the two may differ in row padding as well as in size.
void VisualAttention::scale(const ImagePlane& src, ImagePlane& dst) {
  IIScaleImage(dst.row(0), dst.width(), dst.height(), dst.pitch(), src.row(0), src.width(),
               src.height(), src.pitch());
}

int VisualAttention::iResizeRGB(MIPlane* dst, const MIPlane* src) {
  if (!hasFullChroma(dst) || !hasFullChroma(src) || !dst->pGetImagePlane(0)->writable()) {
    return kPictureMismatch;
  }
  // Planes are paired by index and no colours are converted.
  for (int i = 0; i < MIPlane::kPlaneCount; ++i) {
    scale(*src->pGetConstImagePlane(i), *dst->pGetImagePlane(i));
  }
  return kSaliencyOk;
}

// Blends the map into the red plane and overwrites `picture` with the result. It needs a model
// that is set up, that is, with levels.
int VisualAttention::iCreateOverlayImg(MIPlane* picture, const ImagePlane* map, float alpha) const {
  if (levels_.empty()) return kModelSetupFailed;
  if (!hasFullChroma(picture) || !map || map->empty()) return kPictureMismatch;
  // Halved until the longer side fits: 4000x3000 becomes 2000x1500, then 1000x750. The blend runs
  // at this size.
  Size size{picture->iGetImgWidth(), picture->iGetImgHeight()};
  while (std::max(size.width, size.height) > kMaxOverlaySide) size = size.half();

  MIPlane overlay;
  ImagePlane tint;
  if (const int status = overlay.iInit(size.width, size.height, kChromaRgb)) return status;
  if (const int status = tint.iInit(size.width, size.height)) return status;
  iResizeRGB(&overlay, picture);
  scale(*map, tint);
  for (int i = 0; i < MIPlane::kPlaneCount; ++i) {
    for (int y = 0; y < size.height; ++y) {
      uint8_t* row = overlay.pGetImagePlane(i)->row(y);
      for (int x = 0; x < size.width; ++x) {
        const float added = i == kRedPlane ? tint.row(y)[x] * alpha : 0;
        // A weighted mean, which for an alpha of 0 or more stays within a byte. With alpha 1, a
        // sample of 100 under a tint of 200 becomes 150 in the red plane and 50 in the others,
        // which darken as nothing is added.
        row[x] = truncateTo<uint8_t>((row[x] + added) / (alpha + 1));
      }
    }
  }
  // Scales the blend back to the picture's own size, so a picture that was reduced loses fine
  // detail.
  return iResizeRGB(picture, &overlay);
}

}  // namespace tessaro

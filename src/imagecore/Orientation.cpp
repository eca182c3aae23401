// The eight ways to lay a picture on its grid: the copy, the mirrors and the turns.
#include <cstring>

#include "imagecore/Image.h"

using namespace tessaro;

namespace {

// Rows and columns are exchanged first; the mirrors apply to the result.
struct Orientation {
  bool transposed = false;
  bool leftToRight = false;
  bool topToBottom = false;
};

constexpr Orientation kSame{};
constexpr Orientation kFlop{.leftToRight = true};
constexpr Orientation kFlip{.topToBottom = true};
constexpr Orientation kHalfTurn{.leftToRight = true, .topToBottom = true};
constexpr Orientation kTranspose{.transposed = true};
// Transposing takes (x, y) to (y, x), and the mirror then takes that to (height - 1 - y, x). In a
// 3 x 2 source, (0, 0) lands at (1, 0), the top right corner, and (2, 0) at (1, 2) below it.
constexpr Orientation kRightTurn{.transposed = true, .leftToRight = true};
constexpr Orientation kLeftTurn{.transposed = true, .topToBottom = true};
constexpr Orientation kTransverse{.transposed = true, .leftToRight = true, .topToBottom = true};

// What sets a picture of each EXIF orientation upright.
constexpr int kExifUpright = 1;
// The position is the EXIF value less one, so the order matters: value 6 reads entry 5,
// kRightTurn.
constexpr std::array kExifCorrections{kSame,      kFlop,      kHalfTurn,   kFlip,
                                      kTranspose, kRightTurn, kTransverse, kLeftTurn};

// Writes one source row along a line of the destination. The step is in bytes: negative for a
// mirror, a whole pitch when the row becomes a column.
template <int kPixelSize>
void scatterRow(const uint8_t* from, int width, uint8_t* to, ptrdiff_t step) {
  if (step == kPixelSize) {
    // reorient compares records, not buffers, so two images may wrap the same pixels; memmove
    // stays defined there, unlike memcpy.
    std::memmove(to, from, static_cast<size_t>(width) * kPixelSize);
    return;
  }
  for (int x = 0; x < width; ++x) std::memmove(to + x * step, from + x * kPixelSize, kPixelSize);
}

_nib_Result reorient(const _nib_Image* src, _nib_Image* dst, Orientation how) {
  if (!areDistinctOfOneOrder(src, dst)) return kNibInvalidArgument;
  // The destination must already have the final size, with the sides exchanged for a turn by a
  // quarter.
  if (dst->width != (how.transposed ? src->height : src->width) ||
      dst->height != (how.transposed ? src->width : src->height)) {
    return kNibInvalidArgument;
  }
  // An empty source that matches its destination is a success. This comes before isValidImage,
  // which would refuse it.
  if (src->height < 1) return kNibOk;
  if (!isValidImage(src) || !isValidImage(dst)) return kNibInvalidArgument;

  // The address where source pixel (0, 0) lands; a mirrored axis starts at its far end and is
  // walked backwards.
  uint8_t* origin =
      pixelOf(*dst, how.leftToRight ? dst->width - 1 : 0, how.topToBottom ? dst->height - 1 : 0);
  const ptrdiff_t across = how.leftToRight ? -dst->channels : dst->channels;
  const ptrdiff_t down = how.topToBottom ? -dst->pitch : dst->pitch;
  // For a right turn of a 3 x 2 picture with three-byte pixels and a destination pitch of 6, the
  // origin is byte 3, pixelStep 6 and rowStep -3. Source row 0 goes to bytes 3, 9 and 15, row 1 to
  // 0, 6 and 12.
  const ptrdiff_t pixelStep = how.transposed ? down : across;
  const ptrdiff_t rowStep = how.transposed ? across : down;
  withPixelSize(src->channels, [&](auto size) {
    for (int y = 0; y < src->height; ++y) {
      scatterRow<size>(rowOf(*src, y), src->width, origin + y * rowStep, pixelStep);
    }
  });
  return kNibOk;
}

}  // namespace

_nib_Result BrixCopy(const _nib_Image* src, _nib_Image* dst) { return reorient(src, dst, kSame); }

_nib_Result BrixFlip(const _nib_Image* src, _nib_Image* dst) { return reorient(src, dst, kFlip); }

_nib_Result BrixFlop(const _nib_Image* src, _nib_Image* dst) { return reorient(src, dst, kFlop); }

_nib_Result BrixRotate180(const _nib_Image* src, _nib_Image* dst) {
  return reorient(src, dst, kHalfTurn);
}

_nib_Result BrixRotateLeft(const _nib_Image* src, _nib_Image* dst) {
  return reorient(src, dst, kLeftTurn);
}

_nib_Result BrixRotateRight(const _nib_Image* src, _nib_Image* dst) {
  return reorient(src, dst, kRightTurn);
}

_nib_Result BrixAdjustToExifOrientation(_nib_Image** image, int orientation) {
  if (orientation < kExifUpright || orientation > std::ssize(kExifCorrections)) {
    return kNibUnsupported;
  }
  // An upright picture succeeds before the image is looked at, so even a null one passes here.
  if (orientation == kExifUpright) return kNibOk;
  if (!image || !isValidImage(*image)) return kNibInvalidArgument;

  const _nib_Image& stored = **image;
  const Orientation how = kExifCorrections[orientation - kExifUpright];
  _nib_Image* upright = how.transposed ? BrixCreate(stored.height, stored.width, stored.order)
                                       : BrixCreate(stored.width, stored.height, stored.order);
  // The stored image is still untouched, and the caller keeps it.
  if (!upright) return kNibOutOfMemory;
  reorient(&stored, upright, how);
  // `stored` refers to the old record, so disposal has to wait until its pixels are copied. The
  // replacement owns its buffer even if the old image only wrapped one.
  BrixDispose(image);
  *image = upright;
  return kNibOk;
}
